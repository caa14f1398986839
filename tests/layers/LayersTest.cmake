# The check of the layers (cmake/Layers.cmake) on a project of two layers: it passes what a layer
# may use, and stops the configure, naming the library, at a link it may not use, whether linked
# plainly or privately.
# Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P LayersTest.cmake
function(configure name links expect)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/layers/fixture" -B "${BUILD_DIR}/${name}"
                            "-DLAYERS_CMAKE=${SOURCE_DIR}/cmake/Layers.cmake" "-DLOWER_LINKS=${links}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expect STREQUAL "passes" AND NOT result EQUAL 0)
        message(FATAL_ERROR "${name}: the check stopped a layer that uses what it may:\n${output}")
    elseif(NOT expect STREQUAL "passes" AND (result EQUAL 0 OR NOT output MATCHES "${expect}"))
        message(FATAL_ERROR "${name}: the check did not stop with \"${expect}\":\n${output}")
    endif()
endfunction()

file(REMOVE_RECURSE "${BUILD_DIR}")
configure(allowed "Allowed::one" passes)
configure(none "" passes)
configure(upward "upper" "layer lower links upper, but may use only: Allowed::one")
configure(private_upward "$<LINK_ONLY:upper>" "layer lower links upper")
configure(foreign "Allowed::one;Other::lib" "layer lower links Other::lib, but")
