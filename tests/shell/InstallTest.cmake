# Installs the build into a fresh prefix and checks what the platform needs: the program, and on
# a Linux desktop its desktop entry, the icon the entry names at every size of the icon theme, the
# manual page (German and English) and the AppStream data.
# On Windows the icon is in the executable, nothing there reads a desktop entry, and the licences
# of what the program links in go with it.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -DSYSTEM=<CMAKE_SYSTEM_NAME> -DSUFFIX=<.exe or empty>
#        -DAPPSTREAM_ID=<the AppStream identifier>
#        -P InstallTest.cmake
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

if(NOT EXISTS "${PREFIX}/bin/morandel${SUFFIX}")
    message(FATAL_ERROR "not installed: bin/morandel${SUFFIX}")
endif()
set(desktop share/applications/morandel.desktop share/icons/hicolor/scalable/apps/morandel.svg
            share/man/man1/morandel.1 share/man/en/man1/morandel.1 share/metainfo/${APPSTREAM_ID}.metainfo.xml)
foreach(size 16 32 64 128 256)
    list(APPEND desktop share/icons/hicolor/${size}x${size}/apps/morandel.png)
endforeach()
if(SYSTEM STREQUAL "Windows")
    foreach(path ${desktop})
        if(EXISTS "${PREFIX}/${path}")
            message(FATAL_ERROR "installed on Windows, where nothing reads it: ${path}")
        endif()
    endforeach()
    # The licences of the parts linked into the program go with it.
    foreach(path Morandel-MIT.txt README.md Qt-LGPL-3.0-only.txt GPL-3.0-only.txt Qt-third-party.txt Abseil-Apache-2.0.txt
                 MinGW-w64-runtime.txt GCC-runtime-exception.txt)
        if(NOT EXISTS "${PREFIX}/LICENSES/${path}")
            message(FATAL_ERROR "not installed: LICENSES/${path}")
        endif()
    endforeach()
    message(STATUS "installed and complete")
    return()
endif()

foreach(path ${desktop})
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/morandel.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Morandel" "Name[de]=Morandel" "Exec=morandel" "Icon=morandel")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "desktop entry lacks: ${line}")
    endif()
endforeach()
foreach(key "Comment\\[de\\]" "Categories")
    set(found ${entry})
    list(FILTER found INCLUDE REGEX "^${key}=.+")
    if(NOT found)
        message(FATAL_ERROR "desktop entry lacks a value for ${key}")
    endif()
endforeach()
message(STATUS "installed and complete")
