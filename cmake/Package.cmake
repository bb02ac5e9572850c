# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of the build (cmake --build BUILD --target package): what an install puts
# under /usr, stripped, with the dependencies that dpkg-shlibdeps finds in the program and its
# window module, and those it cannot find because they are loaded at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvel)
set(CPACK_PACKAGE_VENDOR "The File Quarvel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${QUARVEL_MAIL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The File Quarvel developers <${QUARVEL_MAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUARVEL_WEB_SITE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "divide a file into numbered parts and join them back")
set(CPACK_PACKAGE_DESCRIPTION
    "File Quarvel divides one file into numbered parts (film.avi.001,
film.avi.002, ...) of a chosen size or into a number of parts, and joins
the parts back into the file, byte for byte. Beside the parts it can write
a SHA-256 list, a shell script and a Windows batch file with which a
recipient checks and rejoins them without it.

It works in a window or in the terminal; a double click on a first part
opens it ready to join, and the file managers' menus offer to divide and
to join.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# libcrypto is loaded when the first hash is made, so that no linked library names it: its
# package is looked up here, with the version its shlibs file asks for, and declared. Qt's
# platform plugins are loaded at run time too: without them no window opens.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
set(depends)
get_filename_component(crypto_library "${OPENSSL_CRYPTO_LIBRARY}" REALPATH)
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY)
    execute_process(COMMAND ${DPKG_QUERY} -S "${crypto_library}"
        OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE ":.*" "" crypto_package "${owner}")
    string(REGEX MATCH "^[^:]+(:[^:]+)?" crypto_package_arch "${owner}")
    if(crypto_package)
        set(crypto_depends ${crypto_package})
        execute_process(COMMAND ${DPKG_QUERY} --control-show ${crypto_package_arch} shlibs
            OUTPUT_VARIABLE shlibs ERROR_QUIET)
        if(shlibs MATCHES "(^|\n)libcrypto ${OPENSSL_VERSION_MAJOR} ([^\n]+)")
            set(crypto_depends "${CMAKE_MATCH_2}")
        endif()
        list(APPEND depends "${crypto_depends}")
    endif()
    execute_process(COMMAND ${DPKG_QUERY} -W -f=\${Status} qt6-qpa-plugins
        OUTPUT_VARIABLE qpa_status ERROR_QUIET)
    if(qpa_status MATCHES "installed")
        list(APPEND depends qt6-qpa-plugins)
    endif()
endif()
if(NOT crypto_depends)
    message(STATUS "The package of ${crypto_library} is unknown: the package will not declare it")
endif()
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
