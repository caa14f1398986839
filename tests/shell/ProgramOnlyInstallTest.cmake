# The README's order: scripts/run.sh builds the program alone, then `cmake --install` installs it.
# Configures a fresh build as run.sh does, builds only the program and checks the install as
# InstallTest.cmake does. No build type: the targets' dependencies are the same in every one, and
# an unoptimised build is the quickest.
# Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DGENERATOR=... -DCOMPILER=... -DPREFIX=...
#        -DSYSTEM=... -DSUFFIX=... -DAPPSTREAM_ID=... -P ProgramOnlyInstallTest.cmake
# It builds with MORANDEL_JOBS jobs, 4 if that is unset.
cmake_minimum_required(VERSION 3.21)
set(jobs "$ENV{MORANDEL_JOBS}")
if(NOT jobs)
    set(jobs 4)
endif()
file(REMOVE_RECURSE "${BUILD_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G "${GENERATOR}"
                        "-DCMAKE_CXX_COMPILER=${COMPILER}" -DBUILD_TESTING=OFF
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "configuring the program-only build failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target morandel -j "${jobs}"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "building the program alone failed")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/InstallTest.cmake")
