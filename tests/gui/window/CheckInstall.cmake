# Installs the build in BUILD_DIR under PREFIX and checks that the program, its launcher entry,
# its icon, its manual page and its bash completion arrive in the standard places, that the
# entry opens the chosen file, and that the manual page describes every option of --help.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path bin/quarvel lib/quarvel/quarvel_window.so share/applications/quarvel.desktop
        share/icons/hicolor/16x16/apps/quarvel.png share/icons/hicolor/32x32/apps/quarvel.png
        share/icons/hicolor/48x48/apps/quarvel.png share/icons/hicolor/64x64/apps/quarvel.png
        share/icons/hicolor/96x96/apps/quarvel.png share/man/man1/quarvel.1
        share/bash-completion/completions/quarvel)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# The installed program opens its window module: /c on a display whose platform cannot be
# reached falls back to drawing offscreen, so the progress window runs the divide and ends.
# The terminal would say which part it divides; the window says nothing there.
file(MAKE_DIRECTORY ${PREFIX}/sample)
file(WRITE ${PREFIX}/sample/a.bin "0123456789abcdefghij")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:4711 "QT_QPA_PLATFORM=xcb\;offscreen"
        ${PREFIX}/bin/quarvel /c /s10 ${PREFIX}/sample/a.bin
    RESULT_VARIABLE result ERROR_VARIABLE err INPUT_FILE /dev/null)
if(NOT result EQUAL 0 OR NOT EXISTS ${PREFIX}/sample/a.bin.002 OR err MATCHES "Dividing part")
    message(FATAL_ERROR "the installed program did not divide in its window: ${result} ${err}")
endif()

file(READ ${PREFIX}/share/applications/quarvel.desktop entry)
foreach(line "Exec=quarvel %f" "Exec=quarvel /c %f" "Icon=quarvel" "Type=Application")
    string(FIND "${entry}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the launcher entry has no line '${line}'")
    endif()
endforeach()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/quarvel.desktop
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate refuses the launcher entry")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
        ${PREFIX}/bin/quarvel --help
    OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "quarvel --help failed: ${result}")
endif()
file(READ ${PREFIX}/share/man/man1/quarvel.1 manpage)
foreach(line "\n.TH QUARVEL \"1\"" "\n.SH NAME\nquarvel \\- " "\n.SH EXAMPLES\n")
    string(FIND "${manpage}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manual page has no '${line}'")
    endif()
endforeach()
# --yes does more than its name says, and the manual page says so as --help does.
string(REPLACE "\n" " " flat "${manpage}")
string(FIND "${flat}" "\\-\\-yes\\fR answer Yes to every replace question, and delete the files of an earlier divide" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the manual page does not say that --yes deletes an earlier divide's files")
endif()
string(REGEX MATCHALL "\n  (-., |    )--[a-z]+" options "${help}")
list(LENGTH options count)
if(count LESS 10)
    message(FATAL_ERROR "--help lists ${count} long options")
endif()
foreach(option ${options})
    string(REGEX REPLACE ".*--" "" name "${option}")
    string(FIND "${manpage}" "\\-\\-${name}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manual page does not describe --${name}")
    endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
