# Makes the Windows release zip from what `cmake --install` puts in place (the program in bin/,
# the licences in LICENSES/): the program at the top, beside the licences and LIESMICH.txt, each
# entry dated the release day, so that the same build gives the same zip (ReproducibleZip.cmake).
# Usage: cmake -DBUILD_DIR=build/windows -DPROGRAM=morandel.exe -DLIESMICH=LIESMICH.txt
#              -DDATE=2026-12-30 -DZIP=out.zip -P WindowsZip.cmake
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/ReproducibleZip.cmake")

cmake_path(GET ZIP PARENT_PATH folder)
set(stage "${folder}/stage")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${stage}"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed")
endif()
file(RENAME "${stage}/bin/${PROGRAM}" "${stage}/${PROGRAM}")
file(GLOB left "${stage}/bin/*")
if(left)
    message(FATAL_ERROR "more than the program installed in bin/: ${left}")
endif()
file(REMOVE_RECURSE "${stage}/bin")
file(COPY_FILE "${LIESMICH}" "${stage}/LIESMICH.txt")

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
list(SORT files)
morandel_zip("${ZIP}" "${stage}" "${DATE}" ${files})
