# Cross-builds for 64-bit Windows with Debian's mingw-w64 toolchain; CTest runs what it builds
# under wine. A Qt for Windows is given as CMAKE_PREFIX_PATH (scripts/qt-windows.sh provides one);
# without one, -DQUORELLE_CORE_ONLY=ON builds the plain logic and its tests alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Programs use the toolchain's runtime DLLs (libstdc++-6, libgcc_s_seh-1, libwinpthread-1), as Qt's
# DLLs do: one C++ runtime in the process, not a static copy beside Qt's shared one.

# The prefixes given are searched as roots too: a package's files are found only under a root.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QUORELLE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QUORELLE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORELLE_WINE})
endif()
