# Makes the corresponding sources of the Windows release, a zip beside the program's: the project
# at the commit the program was built from (as git archives it), the project's patches of Qt, and
# the Debian source package of Qt it was built from (its .dsc and the files that lists, checked
# against it), each entry dated the release day, so that the same commit gives the same zip
# (ReproducibleZip.cmake).
# Usage: cmake -DSOURCE_DIR=. -DQT_DSC=/path/qt6-base_6.4.2+dfsg-10.dsc -DNAME=morandel-2.0.0.7
#              -DDATE=2026-12-30 -DZIP=out.zip -P WindowsSources.cmake
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/ReproducibleZip.cmake")

find_program(GIT git REQUIRED)
cmake_path(GET ZIP PARENT_PATH folder)
set(stage "${folder}/sources-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")

# Committed sources only: a change not yet committed is in no version a user can name.
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changed RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${SOURCE_DIR} is no git checkout: the release's sources are a commit's")
endif()
if(changed)
    message(WARNING "uncommitted changes in ${SOURCE_DIR}: the release's sources are the last commit's")
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" archive --format=tar.gz "--prefix=${NAME}/"
                        -o "${stage}/${NAME}.tar.gz" HEAD
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "git archive of ${SOURCE_DIR} failed")
endif()

file(GLOB patches "${SOURCE_DIR}/scripts/qt-windows-*.patch")
file(COPY ${patches} DESTINATION "${stage}")

# The .dsc's "Files:" lines: " MD5 SIZE NAME", up to the first line that doesn't start with a blank.
if(NOT EXISTS "${QT_DSC}")
    message(FATAL_ERROR "no ${QT_DSC}, the Debian source package Qt was built from")
endif()
file(STRINGS "${QT_DSC}" lines)
cmake_path(GET QT_DSC PARENT_PATH dsc_folder)
file(COPY "${QT_DSC}" DESTINATION "${stage}")
set(in_files FALSE)
foreach(line IN LISTS lines)
    if(line STREQUAL "Files:")
        set(in_files TRUE)
    elseif(in_files AND line MATCHES "^ ([0-9a-f]+) [0-9]+ (.+)$")
        set(md5 "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        file(MD5 "${dsc_folder}/${name}" actual)
        if(NOT actual STREQUAL md5)
            message(FATAL_ERROR "${dsc_folder}/${name} is not the file ${QT_DSC} names")
        endif()
        file(COPY "${dsc_folder}/${name}" DESTINATION "${stage}")
    else()
        set(in_files FALSE)
    endif()
endforeach()

file(GLOB files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
list(SORT files)
morandel_zip("${ZIP}" "${stage}" "${DATE}" ${files})
