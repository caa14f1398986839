# What a static Qt (the Windows build's) asks of the project.
get_target_property(MORANDEL_QT_TYPE Qt6::Core TYPE)

# Qt's project setup puts every Windows program in the top build folder, beside the Qt DLLs they
# would need; with a static Qt there are none, and each program stays in its own folder.
if(WIN32 AND MORANDEL_QT_TYPE STREQUAL "STATIC_LIBRARY")
    unset(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
endif()

# A static Qt links into a program only the platform plugin of its own platform; what runs on the
# offscreen platform (the widget tests, box_bench) needs that one too.
function(morandel_link_offscreen target)
    if(MORANDEL_QT_TYPE STREQUAL "STATIC_LIBRARY")
        qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
endfunction()
