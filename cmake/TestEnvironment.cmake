# The environment of the Qt test suites. Under Wine (the Windows build's tests) a Windows program
# sees QT_* variables only given as WINEQT_*; its Qt logs to the debugger unless told to use
# stderr, and its offscreen platform finds fonts only in a folder it is given, the Liberation fonts.
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
    set(MORANDEL_UNDER_WINE ON)
    find_path(MORANDEL_FONT_DIR LiberationSans-Regular.ttf NO_CMAKE_FIND_ROOT_PATH
              PATHS /usr/share/fonts/truetype/liberation)
    if(NOT MORANDEL_FONT_DIR)
        message(WARNING "No Liberation fonts (fonts-liberation): the offscreen suites under Wine draw no text")
    endif()
endif()

# Usage: morandel_test_environment(TEST [OFFSCREEN] [NAME=VALUE...]); OFFSCREEN runs the test on
# the offscreen platform.
function(morandel_test_environment test)
    set(env ${ARGN})
    list(TRANSFORM env REPLACE "^OFFSCREEN$" "QT_QPA_PLATFORM=offscreen")
    if(MORANDEL_UNDER_WINE)
        list(APPEND env QT_FORCE_STDERR_LOGGING=1)
        if(MORANDEL_FONT_DIR)
            list(APPEND env "QT_QPA_FONTDIR=Z:${MORANDEL_FONT_DIR}")
        endif()
        list(TRANSFORM env PREPEND WINE REGEX "^QT_")
    endif()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${env})
endfunction()

# A test this build can't run: ctest lists it as not run (Disabled), and the configure says why.
# Usage: morandel_skipped_test(TEST REASON)
function(morandel_skipped_test test reason)
    add_test(NAME ${test} COMMAND "${CMAKE_COMMAND}" -E false)
    set_tests_properties(${test} PROPERTIES DISABLED TRUE)
    message(STATUS "${test} skipped: ${reason}")
endfunction()
