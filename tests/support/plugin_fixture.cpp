#include "tests/support/plugin_fixture.h"

namespace testing_support {

namespace {
std::function<void()> pendingBody;
}

void setScriptBody(std::function<void()> body) { pendingBody = std::move(body); }

void scriptBodyRunner() {
    for (;;) {
        if (pendingBody) {
            auto body = std::move(pendingBody);
            pendingBody = nullptr;
            body();
        }
        scriptWait(0);
    }
}

void RuntimeTest::scriptRegisterForTest() { ::scriptRegister(nullptr, scriptBodyRunner); }

}  // namespace testing_support
