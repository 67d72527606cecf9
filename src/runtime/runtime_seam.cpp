#include "runtime/runtime_seam.h"

RuntimeSeam plainRuntimeSeam() {
    // Read when called: the simulator points the plugin's imports of the clock
    // and the key state elsewhere after loading it, and a life starts after
    // that (recording.cpp fills the table again then).
    return RuntimeSeam{scriptWait,   nativeInit,   nativePush64, nativePush64,     nativePush64,
                       nativeCall,   nativeCall,   nativeCall,   nativeCall,       GetTickCount,
                       GetAsyncKeyState};
}

RuntimeSeam runtimeSeam = plainRuntimeSeam();
