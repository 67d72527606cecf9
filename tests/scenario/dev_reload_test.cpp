// The developer's reload as the runner plays it: the library's detach must
// leave nothing registered, and loading it again registers anew. A plugin
// whose detach unregisters nothing is caught twice: by the check after the
// detach, and by the runtime when the new load registers over the old.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sim/host/sim_runtime.h"
#include "sim/scenario/runner.h"
#include "tests/support/read_stream.h"

namespace {

void idleScript() {
    for (;;) sim::Runtime::current()->doScriptWait(0);
}
void ignoreKeys(std::uint32_t, std::uint16_t, std::uint8_t, std::int32_t, std::int32_t, std::int32_t,
                std::int32_t) {}

void registerBoth() {
    sim::Runtime::current()->doScriptRegister(nullptr, idleScript);
    sim::Runtime::current()->doKeyboardHandlerRegister(ignoreKeys);
}

int playDevReload(const sim::PluginLoader& loader, std::string& errors) {
    sim::Scenario scenario;
    std::string error;
    EXPECT_TRUE(sim::parseScenario("frames 1\ndev-reload\nframes 1\n", "dev.scn", scenario, error)) << error;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = sim::runScenario(scenario, sim::RunOptions{}, loader, out, err);
    errors = testing_support::readAll(err);
    std::fclose(out);
    std::fclose(err);
    return status;
}

TEST(DevReload, ADetachThatUnregistersBothLoadsAgainCleanly) {
    const sim::PluginLoader loader{[](std::string&) {
                                       registerBoth();
                                       return true;
                                   },
                                   [] {
                                       sim::Runtime::current()->doScriptUnregister(idleScript);
                                       sim::Runtime::current()->doKeyboardHandlerUnregister(ignoreKeys);
                                   }};
    std::string errors;
    EXPECT_EQ(playDevReload(loader, errors), sim::exitPassed) << errors;
}

TEST(DevReload, ADetachThatLeavesThemRegisteredIsAFault) {
    const sim::PluginLoader loader{[](std::string&) {
                                       registerBoth();
                                       return true;
                                   },
                                   [] {}};
    std::string errors;
    EXPECT_EQ(playDevReload(loader, errors), sim::exitFailed);
    EXPECT_NE(errors.find("the library's detach left its script registered"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the library's detach left its keyboard handler registered"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("scriptRegister while a script is registered"), std::string::npos) << errors;
}

}  // namespace
