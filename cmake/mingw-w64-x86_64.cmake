# 64-bit Windows with Debian's MinGW-w64, the tests run under Wine.
# Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix-threads variant by name: where the win32-threads one is installed as well, the plain
# names can point to it, and GoogleTest does not build with that one.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Linked statically, so that an executable runs with no MinGW runtime DLLs beside it. Each function
# and datum in a section of its own, so that the linker's garbage collection (Qt links with
# --gc-sections) keeps only what a program reaches. Source file names that the code keeps (for
# messages) are written relative to the source and build folders: a program names no folder of the
# machine that built it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/= -fmacro-prefix-map=${CMAKE_BINARY_DIR}/=")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")

# Debian keeps the 64-bit loader out of PATH, as /usr/lib/wine/wine64.
find_program(MORANDEL_WINE64 wine64 PATHS /usr/lib/wine)
if(MORANDEL_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${MORANDEL_WINE64}")
endif()
