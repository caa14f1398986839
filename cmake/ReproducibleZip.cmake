# Included by the scripts that pack the Windows release: a zip whose bytes depend only on its
# files' names, contents and permissions and on the date given. Info-ZIP's zip with -X writes no
# extra fields (CMake's own zip writer records each file's access and change times in one), its
# DOS times are taken in UTC, and every file is dated `date` first.
find_program(MORANDEL_ZIP_TOOL zip)
find_program(MORANDEL_TOUCH touch)

# Packs the files (paths relative to `folder`, in the order given) into `zip`, each dated `date`
# (YYYY-MM-DD) at midnight UTC.
function(morandel_zip zip folder date)
    if(NOT MORANDEL_ZIP_TOOL OR NOT MORANDEL_TOUCH)
        message(FATAL_ERROR "no zip or touch to pack ${zip} with (Debian's zip, coreutils)")
    endif()
    set(files ${ARGN})
    execute_process(COMMAND "${MORANDEL_TOUCH}" -d "${date} 00:00:00 UTC" -- ${files}
                    WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot date the files of ${zip}")
    endif()
    file(REMOVE "${zip}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${MORANDEL_ZIP_TOOL}" -X -D -q "${zip}" -- ${files}
                    WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot write ${zip}")
    endif()
endfunction()
