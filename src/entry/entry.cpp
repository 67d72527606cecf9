#include "runtime/keyboard.h"
#include "entry/script.h"

namespace {
constexpr DWORD processDetach = 0;
constexpr DWORD processAttach = 1;
}  // namespace

// Registration only: no allocation, no file access and no native call may
// happen under the platform's loader lock.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    switch (reason) {
        case processAttach:
            scriptRegister(module, scriptMain);
            keyboardHandlerRegister(onKeyboardEvent);
            break;
        case processDetach:
            scriptUnregister(scriptMain);
            keyboardHandlerUnregister(onKeyboardEvent);
            break;
        default:
            break;
    }
    return 1;
}
