# The Windows program as shipped, one file: it imports only DLLs that every Windows has (Qt, the
# C++ runtime and winpthreads are linked in), carries its resources (icon, manifest, version
# record), has no symbols left, names no folder of the machine that built it, and says how large
# it is.
# Usage: cmake -DEXE=morandel.exe -DOBJDUMP=x86_64-w64-mingw32-objdump -DSTRINGS=x86_64-w64-mingw32-strings
#              "-DBUILD_PATHS=/checkout|/checkout/build|/home/user" -P ExecutableTest.cmake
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

# Folders of the build machine, in the program's 8-bit texts or its UTF-16 ones; Qt's own prefix
# stays empty, the program's folder.
string(REPLACE "|" ";" paths "${BUILD_PATHS}")
list(APPEND paths "/home/")
foreach(encoding s l)
    execute_process(COMMAND "${STRINGS}" -a -n 6 -e ${encoding} "${EXE}" OUTPUT_VARIABLE texts RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${STRINGS} -e ${encoding} ${EXE} failed")
    endif()
    foreach(path ${paths})
        string(FIND "${texts}" "${path}" at)
        if(NOT at EQUAL -1)
            string(SUBSTRING "${texts}" ${at} 200 found)
            string(REGEX REPLACE "\n.*" "" found "${found}")
            message(FATAL_ERROR "the program names a folder of the build machine: ${found}")
        endif()
    endforeach()
    if(texts MATCHES "qt_prfxpath=([^\n]+)")
        message(FATAL_ERROR "Qt's prefix compiled in: ${CMAKE_MATCH_1}")
    endif()
endforeach()

file(SIZE "${EXE}" size)
math(EXPR tenths "${size} * 10 / 1048576")
string(REGEX REPLACE "([0-9])$" ".\\1" mib "${tenths}")
message(STATUS "${EXE}: ${size} bytes (${mib} MiB)")
