# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of the build in BUILD_DIR into OUT_DIR, as the package target does,
# and checks it as a distribution would: lintian finds no error and no warning, the
# dependencies include the package of libcrypto (loaded at run time, so that no linked library
# names it) and Qt's, and the desktop's files lie where the desktop looks under /usr.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message("SKIPPED: lintian is missing (scripts/setup installs it)")
    return()
endif()
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(GLOB deb ${OUT_DIR}/quarvel_*.deb)
if(NOT result EQUAL 0 OR NOT deb)
    message(FATAL_ERROR "cpack failed (${result}): ${said}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
foreach(package "libssl[0-9]|libcrypto" "libqt6widgets6" "libqt6gui6" "qt6-qpa-plugins")
    if(NOT depends MATCHES "(^|, )(${package})[ ,(\n]")
        message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents)
foreach(path usr/bin/quarvel usr/libexec/quarvel/quarvel_window.so
        usr/share/applications/quarvel-join.desktop usr/share/mime/packages/quarvel.xml
        usr/share/metainfo/ usr/share/man/man1/quarvel.1.gz
        usr/share/zsh/vendor-completions/_quarvel usr/share/doc/quarvel/copyright)
    string(FIND "${contents}" " ./${path}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package holds no ${path}:\n${contents}")
    endif()
endforeach()

# Unpacked anywhere, the packaged program finds its window module beside it: /c on a display
# that cannot be reached falls back to drawing offscreen, and the progress window divides.
set(root ${OUT_DIR}/root)
execute_process(COMMAND dpkg-deb --extract ${deb} ${root} RESULT_VARIABLE result)
file(WRITE ${OUT_DIR}/a.bin "0123456789abcdefghij")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:4711 "QT_QPA_PLATFORM=xcb\;offscreen"
        ${root}/usr/bin/quarvel /c /s10 ${OUT_DIR}/a.bin
    RESULT_VARIABLE result ERROR_VARIABLE err INPUT_FILE /dev/null)
if(NOT result EQUAL 0 OR NOT EXISTS ${OUT_DIR}/a.bin.002)
    message(FATAL_ERROR "the packaged program did not divide in its window: ${result} ${err}")
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb}
    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE err)
message("lintian ${deb}:\n${said}")
if(NOT result EQUAL 0 OR said MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian (${result}) does not accept the package")
endif()
file(REMOVE_RECURSE ${OUT_DIR})
