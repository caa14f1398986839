# Each layer is a library named after its folder, and what it may link is declared once, here:
# a library that links anything else stops the configure. Its sources find the headers of what it
# links and no others, so a wrong include fails to build instead of waiting for a review.

# The entries of a target's link lists that name targets or libraries: a private link of a static
# library stands in its interface as $<LINK_ONLY:...>; other generator expressions are left out,
# as a configure can't tell what they will be.
function(morandel_linked_of target out)
    set(linked "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(entries ${target} ${property})
        if(NOT entries)
            continue()
        endif()
        foreach(entry IN LISTS entries)
            if(entry MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
                set(entry "${CMAKE_MATCH_1}")
            elseif(entry MATCHES "\\$<")
                continue()
            endif()
            list(APPEND linked "${entry}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES linked)
    set(${out} "${linked}" PARENT_SCOPE)
endfunction()

# Usage: morandel_layer(LIBRARY USES [DEPENDENCY...]): LIBRARY links these and nothing else.
function(morandel_layer library)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
    if(NOT TARGET ${library})
        message(FATAL_ERROR "layer ${library}: no such library")
    endif()
    morandel_linked_of(${library} linked)
    list(REMOVE_ITEM linked ${arg_USES})
    if(linked)
        list(JOIN linked ", " names)
        list(JOIN arg_USES ", " allowed)
        message(FATAL_ERROR "layer ${library} links ${names}, but may use only: ${allowed} (cmake/Layers.cmake)")
    endif()
endfunction()
