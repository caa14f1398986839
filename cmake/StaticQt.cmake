# What a static Qt (the Windows build's) asks of the project.
get_target_property(MORANDEL_QT_TYPE Qt6::Core TYPE)

# Qt's project setup puts every Windows program in the top build folder, beside the Qt DLLs they
# would need; with a static Qt there are none, and each program stays in its own folder.
if(WIN32 AND MORANDEL_QT_TYPE STREQUAL "STATIC_LIBRARY")
    unset(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
endif()

# Source file names that Qt's headers keep in the code, relative to Qt's folder: a program names
# no folder of the machine that built it.
if(MINGW AND MORANDEL_QT_TYPE STREQUAL "STATIC_LIBRARY")
    add_compile_options("-fmacro-prefix-map=${QT6_INSTALL_PREFIX}/=")
endif()

# A static Qt links into a program only the platform plugin of its own platform; what runs on the
# offscreen platform (the widget tests, box_bench) needs that one too. Such a Qt, built relocatable
# (scripts/qt-windows.sh), takes the program's folder for its own; what runs in the build tree
# finds Qt's files (its German catalogue) in that Qt's folder, named in a qt.conf compiled in.
function(morandel_link_offscreen target)
    if(MORANDEL_QT_TYPE STREQUAL "STATIC_LIBRARY")
        qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
        set(prefix "${QT6_INSTALL_PREFIX}")
        if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
            set(prefix "Z:${prefix}")  # the drive under which Wine shows the Linux folders
        endif()
        file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/qtconf/qt.conf" CONTENT "[Paths]\nPrefix=${prefix}\n")
        qt_add_resources(${target} "qt_conf" PREFIX "/qt/etc" BASE "${PROJECT_BINARY_DIR}/qtconf"
                         FILES "${PROJECT_BINARY_DIR}/qtconf/qt.conf")
    endif()
endfunction()
