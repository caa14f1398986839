# The Windows program as shipped, one file: it imports only DLLs that every Windows has (Qt, the
# C++ runtime and winpthreads are linked in), carries its resources (icon, version record), has no
# symbols left, and says how large it is.
# Usage: cmake -DEXE=morandel.exe -DOBJDUMP=x86_64-w64-mingw32-objdump -P ExecutableTest.cmake
cmake_minimum_required(VERSION 3.21)

# Windows' own DLLs, as a program built with Qt and MinGW-w64 may import them.
set(system_dlls
    advapi32 authz comctl32 comdlg32 crypt32 d2d1 d3d11 d3d9 dwmapi dwrite dxgi gdi32 imm32
    kernel32 mpr msvcrt netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme
    version winmm winspool ws2_32 wtsapi32)

execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "no import table read from ${EXE}")
endif()
set(foreign)
foreach(entry ${imports})
    string(REPLACE "DLL Name: " "" dll "${entry}")
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    # The API sets are Windows' own names for parts of its system DLLs.
    if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-")
        list(APPEND foreign "${dll}")
    endif()
    list(APPEND names "${dll}")
endforeach()
list(JOIN names ", " names)
message(STATUS "imports: ${names}")
if(foreign)
    message(FATAL_ERROR "imports DLLs that are not Windows' own: ${foreign}")
endif()

execute_process(COMMAND "${OBJDUMP}" -h "${EXE}" OUTPUT_VARIABLE sections)
if(NOT sections MATCHES "\\.rsrc")
    message(FATAL_ERROR "no resources (icon, version record) in ${EXE}")
endif()
if(sections MATCHES "\\.debug_")
    message(FATAL_ERROR "debug information left in ${EXE}")
endif()
execute_process(COMMAND "${OBJDUMP}" -t "${EXE}" OUTPUT_VARIABLE symbols)
if(symbols MATCHES "\\[ *[0-9]+\\]")
    message(FATAL_ERROR "symbols left in ${EXE}: not stripped")
endif()

file(SIZE "${EXE}" size)
math(EXPR tenths "${size} * 10 / 1048576")
string(REGEX REPLACE "([0-9])$" ".\\1" mib "${tenths}")
message(STATUS "${EXE}: ${size} bytes (${mib} MiB)")
