# Installs the build into a fresh prefix and checks what a Linux desktop needs: the program,
# its desktop entry and the icon the entry names.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTest.cmake
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

foreach(path bin/morandel share/applications/morandel.desktop share/icons/hicolor/32x32/apps/morandel.png)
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
