# Abseil, GoogleTest and Google Benchmark: the installed packages, or, for a cross build that has
# none for its target, their sources (MORANDEL_<NAME>_SOURCE), compiled here without our warnings.
set(MORANDEL_ABSL_SOURCE "" CACHE PATH "Abseil's source, used instead of an installed Abseil")
set(MORANDEL_GTEST_SOURCE "" CACHE PATH "GoogleTest's source, used instead of an installed GoogleTest")
set(MORANDEL_BENCHMARK_SOURCE "" CACHE PATH "Google Benchmark's source, used instead of an installed one")

if(MORANDEL_ABSL_SOURCE)
    # Of Abseil we use only the 128-bit integers; all they need besides int128.cc is header-only.
    add_library(absl_int128 STATIC "${MORANDEL_ABSL_SOURCE}/absl/numeric/int128.cc")
    target_include_directories(absl_int128 SYSTEM PUBLIC "${MORANDEL_ABSL_SOURCE}")
    add_library(absl::int128 ALIAS absl_int128)
else()
    find_package(absl REQUIRED)
endif()

# A source given here is used as it is, never downloaded; find_package(GTest) and
# find_package(benchmark) then take the targets it defines.
include(FetchContent)
if(BUILD_TESTING AND MORANDEL_GTEST_SOURCE)
    set(BUILD_GMOCK OFF CACHE BOOL "")
    set(INSTALL_GTEST OFF CACHE BOOL "")
    FetchContent_Declare(GTest SOURCE_DIR "${MORANDEL_GTEST_SOURCE}" SYSTEM OVERRIDE_FIND_PACKAGE)
    FetchContent_MakeAvailable(GTest)
endif()
if(MORANDEL_BENCHMARKS AND MORANDEL_BENCHMARK_SOURCE)
    set(BENCHMARK_ENABLE_TESTING OFF CACHE BOOL "")
    set(BENCHMARK_ENABLE_INSTALL OFF CACHE BOOL "")
    set(BENCHMARK_ENABLE_WERROR OFF CACHE BOOL "")
    # Debian's source takes its version from GIT_VERSION, and "0.0.0" means the project's own.
    set(GIT_VERSION "0.0.0")
    # Standard C++ since C++11; a cross build can't run the checks for them, and warns.
    set(HAVE_STD_REGEX ON)
    set(HAVE_STEADY_CLOCK ON)
    FetchContent_Declare(benchmark SOURCE_DIR "${MORANDEL_BENCHMARK_SOURCE}" SYSTEM OVERRIDE_FIND_PACKAGE)
    FetchContent_MakeAvailable(benchmark)
endif()
