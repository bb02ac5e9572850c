# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build in BUILD_DIR under PREFIX and checks that the program, its launcher entries,
# its file type, its icons, the file managers' menus, its metainfo, its manual page and its
# completions arrive in the standard places; that a desktop types a first part by its name and
# opens it with the join entry, and no other file with File Quarvel; that the manual page
# describes every option of --help; and that the uninstall target takes it all away again.
# MODULE_DIR, MANDIR and DOCDIR are the build's install folders under the prefix.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path bin/quarvel ${MODULE_DIR}/quarvel_window.so share/applications/quarvel.desktop
        share/applications/quarvel-join.desktop share/mime/packages/quarvel.xml
        share/icons/hicolor/16x16/apps/quarvel.png share/icons/hicolor/32x32/apps/quarvel.png
        share/icons/hicolor/48x48/apps/quarvel.png share/icons/hicolor/64x64/apps/quarvel.png
        share/icons/hicolor/96x96/apps/quarvel.png share/icons/hicolor/scalable/apps/quarvel.svg
        share/icons/hicolor/scalable/mimetypes/application-x-split-file-part.svg
        share/kio/servicemenus/quarvel-divide.desktop share/kio/servicemenus/quarvel-join.desktop
        share/nemo/actions/quarvel-divide.nemo_action share/nemo/actions/quarvel-join.nemo_action
        "share/quarvel/nautilus-scripts/Divide with File Quarvel"
        "share/quarvel/nautilus-scripts/Join with File Quarvel"
        share/metainfo/${APP_ID}.metainfo.xml ${MANDIR}/man1/quarvel.1.gz
        ${DOCDIR}/copyright share/bash-completion/completions/quarvel
        share/zsh/site-functions/_quarvel share/fish/vendor_completions.d/quarvel.fish)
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

# The entries pass every file as one argument after "--": one window for all of them, and a
# file named like a switch is still a file.
file(READ ${PREFIX}/share/applications/quarvel.desktop entry)
foreach(line "Exec=quarvel -- %F" "Icon=quarvel" "Type=Application")
    string(FIND "${entry}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the launcher entry has no line '${line}'")
    endif()
endforeach()

# desktop-file-validate and appstreamcli say nothing against the entries and the metainfo.
foreach(tool desktop-file-validate appstreamcli update-mime-database update-desktop-database
        xdg-mime gio)
    string(MAKE_C_IDENTIFIER ${tool} name)
    find_program(${name} ${tool})
    if(NOT ${name})
        message(FATAL_ERROR "${tool} is missing: run scripts/setup")
    endif()
endforeach()
foreach(name quarvel.desktop quarvel-join.desktop)
    execute_process(COMMAND ${desktop_file_validate} ${PREFIX}/share/applications/${name}
        RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT result EQUAL 0 OR NOT said STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate on ${name}: ${said}")
    endif()
endforeach()
execute_process(COMMAND ${appstreamcli} validate --no-net --pedantic
        ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR NOT said MATCHES "^[^\n]*Validation was successful")
    message(FATAL_ERROR "appstreamcli validate: ${said}")
endif()

# A desktop of its own over the prefix: its MIME database and its entries' cache made as a
# package's triggers make them, nobody's choices, the GNOME way of typing files (by GIO).
execute_process(COMMAND ${update_mime_database} ${PREFIX}/share/mime RESULT_VARIABLE result)
execute_process(COMMAND ${update_desktop_database} ${PREFIX}/share/applications
    RESULT_VARIABLE result2)
if(NOT result EQUAL 0 OR NOT result2 EQUAL 0)
    message(FATAL_ERROR "update-mime-database or update-desktop-database failed")
endif()
file(MAKE_DIRECTORY ${PREFIX}/desktop/config ${PREFIX}/desktop/data)
set(desktop ${CMAKE_COMMAND} -E env "PATH=${PREFIX}/bin:$ENV{PATH}"
    "XDG_DATA_DIRS=${PREFIX}/share:/usr/share" XDG_DATA_HOME=${PREFIX}/desktop/data
    XDG_CONFIG_HOME=${PREFIX}/desktop/config XDG_CONFIG_DIRS=${PREFIX}/desktop/config
    XDG_CURRENT_DESKTOP=GNOME)
# Parts whose content is a video and a ZIP archive: the first parts go by their name, a later
# part by its content as before.
file(MAKE_DIRECTORY ${PREFIX}/parts)
string(ASCII 3 4 zip_magic)
foreach(name film.avi.001 film.avi.002 film.avi.003)
    file(WRITE ${PREFIX}/parts/${name} "RIFF1234AVI LIST${name}")
endforeach()
file(WRITE ${PREFIX}/parts/photos.zip.000 "PK${zip_magic}0123456789abcdefghij")
foreach(case "film.avi.001=application/x-split-file-part"
        "photos.zip.000=application/x-split-file-part" "film.avi.002=video/x-msvideo")
    string(REPLACE "=" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 expected)
    execute_process(COMMAND ${desktop} ${xdg_mime} query filetype ${PREFIX}/parts/${name}
        OUTPUT_VARIABLE type OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT type STREQUAL expected)
        message(FATAL_ERROR "xdg-mime types ${name} as '${type}', not ${expected}")
    endif()
endforeach()
# A first part opens with the join entry; an unknown file no longer opens with File Quarvel.
foreach(case "application/x-split-file-part=quarvel-join.desktop" "application/octet-stream=")
    string(REGEX REPLACE "=.*" "" type "${case}")
    string(REGEX REPLACE ".*=" "" expected "${case}")
    execute_process(COMMAND ${desktop} ${xdg_mime} query default ${type}
        OUTPUT_VARIABLE default OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(expected STREQUAL "" AND default MATCHES "quarvel")
        message(FATAL_ERROR "${default} is the default for ${type}")
    elseif(NOT expected STREQUAL "" AND NOT default STREQUAL expected)
        message(FATAL_ERROR "xdg-mime's default for ${type} is '${default}', not ${expected}")
    endif()
    execute_process(COMMAND ${desktop} ${gio} mime ${type} OUTPUT_VARIABLE said)
    if(expected STREQUAL "" AND said MATCHES "quarvel")
        message(FATAL_ERROR "gio mime ${type}: ${said}")
    elseif(NOT expected STREQUAL "" AND NOT said MATCHES "Default application[^\n]*${expected}")
        message(FATAL_ERROR "gio mime ${type}: ${said}")
    endif()
endforeach()
# The join entry's "Join at Once", as a file manager runs it on the first part: the progress
# window alone joins the set.
file(STRINGS ${PREFIX}/share/applications/quarvel-join.desktop exec REGEX "^Exec=.* -c ")
string(REGEX REPLACE "^Exec=quarvel " "" exec "${exec}")
string(REPLACE " " ";" exec "${exec}")
list(TRANSFORM exec REPLACE "^%F$" "${PREFIX}/parts/film.avi.001")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:4711 "QT_QPA_PLATFORM=xcb\;offscreen"
        ${PREFIX}/bin/quarvel ${exec}
    RESULT_VARIABLE result ERROR_VARIABLE err INPUT_FILE /dev/null)
file(READ ${PREFIX}/parts/film.avi joined)
if(NOT result EQUAL 0
   OR NOT joined STREQUAL "RIFF1234AVI LISTfilm.avi.001RIFF1234AVI LISTfilm.avi.002RIFF1234AVI LISTfilm.avi.003")
    message(FATAL_ERROR "Join at Once did not join the set: ${result} ${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
        ${PREFIX}/bin/quarvel --help
    OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "quarvel --help failed: ${result}")
endif()
execute_process(COMMAND gzip -dc ${PREFIX}/${MANDIR}/man1/quarvel.1.gz OUTPUT_VARIABLE manpage)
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

# The uninstall target removes every installed file and the program's own folders.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target uninstall
    RESULT_VARIABLE result OUTPUT_QUIET)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${PREFIX} ${PREFIX}/bin/* ${PREFIX}/lib/* ${PREFIX}/libexec/*
    ${PREFIX}/share/*)
list(FILTER left INCLUDE REGEX "quarvel|Quarvel|\\.(desktop|xml|png|svg|gz|fish)$")
# What the desktop's database tools made from the installed files is theirs.
list(FILTER left EXCLUDE REGEX "^share/mime/[^p]")
if(NOT result EQUAL 0 OR left)
    message(FATAL_ERROR "uninstall (${result}) left ${left}")
endif()

file(REMOVE_RECURSE ${PREFIX})
