# SPDX-License-Identifier: GPL-3.0-or-later
# Removes the files that the install listed in MANIFEST put in place, then those of the
# program's own folders that are left empty. What is missing already is passed over, and so is
# a file that the package manager says is a package's: making the package runs the install
# rules too, and its list names /usr, where the installed package may be.
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (no install from this build)")
endif()
file(STRINGS "${MANIFEST}" files)
find_program(DPKG_QUERY dpkg-query)
set(folders)
foreach(path IN LISTS files)
    if(DPKG_QUERY AND (EXISTS "${path}" OR IS_SYMLINK "${path}"))
        execute_process(COMMAND ${DPKG_QUERY} -S "${path}" RESULT_VARIABLE result
            OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(result EQUAL 0)
            message(STATUS "Leaving ${path}: it belongs to ${owner}")
            continue()
        endif()
    endif()
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
    endif()
    get_filename_component(folder "${path}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()
# Only folders named after the program: the shared ones (bin, share/applications, ...) stay.
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
    # rmdir removes a folder only when it is empty, hidden files included.
    while(folder MATCHES "/quarvel(/|$)" AND IS_DIRECTORY "${folder}")
        execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE result ERROR_QUIET)
        if(NOT result EQUAL 0)
            break()
        endif()
        message(STATUS "Removed ${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
