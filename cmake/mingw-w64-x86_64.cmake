# Cross build for 64-bit Windows with Debian's mingw-w64 toolchain, the posix
# threads variant (x86_64-w64-mingw32-g++-posix): std::thread and std::mutex
# need it, and the plugin's C++ runtime is linked in statically anyway.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VALTRANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VALTRANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VALTRANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VALTRANE_MINGW_TRIPLE}-windres)
# The binutils of the same target: dlltool makes ScriptHookV.dll's import
# library, objdump reads the finished DLL's headers.
set(CMAKE_DLLTOOL ${VALTRANE_MINGW_TRIPLE}-dlltool CACHE FILEPATH "dlltool of the target")
set(CMAKE_OBJDUMP ${VALTRANE_MINGW_TRIPLE}-objdump CACHE FILEPATH "objdump of the target")

# Headers and libraries come from the target's tree only, programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VALTRANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
