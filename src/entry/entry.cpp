#include "runtime/recording.h"
#include "entry/script.h"

namespace {
constexpr DWORD processDetach = 0;
constexpr DWORD processAttach = 1;
}  // namespace

// Registration only: no allocation, no file access and no native call may
// happen under the platform's loader lock. A running recording is ended at
// the detach: its writer thread finishes the file and is waited for
// (recording_files.h says how, under that lock).
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case processAttach:
            scriptRegister(module, scriptMain);
            keyboardHandlerRegister(recordedKeyboardEvent);
            break;
        case processDetach:
            scriptUnregister(scriptMain);
            keyboardHandlerUnregister(recordedKeyboardEvent);
            // A detach with reserved set is the process's end, its other
            // threads already gone (recording.h).
            endRecordingAtDetach(reserved != nullptr);
            break;
        default:
            break;
    }
    return 1;
}
