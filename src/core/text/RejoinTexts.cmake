# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the header that carries the rejoin script and the batch file's fixed lines into the
# program, as C++ string literals, from the files that hold them:
#   cmake -DSCRIPT=rejoin.sh -DBATCH=rejoin.bat -DWEB_SITE=URL -DOUT=RejoinTexts.h -P RejoinTexts.cmake
# In both files a block from a ">>>" comment line to a "<<<" one stands where the writer puts the
# lines of each file; @QUARVEL_WEB_SITE@ stands for the web site's address. In the script, that
# block is an example (the file runs and is checked as it stands) and the "# shellcheck" lines
# are for the checker only: neither goes into the program. The batch file's lines end in CR LF
# when written; its last line ends at the address, which the program escapes for echo itself.

# The text before the line that starts with open_mark and after the line that starts with
# close_mark, each kept with its line end.
function(split_at_block path text open_mark close_mark before after)
    string(FIND "${text}" "\n${open_mark}" open)
    string(FIND "${text}" "\n${close_mark}" close)
    if(open EQUAL -1 OR close LESS open)
        message(FATAL_ERROR "${path} has no block from '${open_mark}' to '${close_mark}'")
    endif()
    math(EXPR open "${open} + 1")
    string(SUBSTRING "${text}" 0 ${open} head)
    string(SUBSTRING "${text}" ${close} -1 tail)
    string(SUBSTRING "${tail}" 1 -1 tail)
    string(FIND "${tail}" "\n" end)
    if(end EQUAL -1)
        message(FATAL_ERROR "${path} ends on its '${close_mark}' line")
    endif()
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${tail}" ${end} -1 tail)
    set(${before} "${head}" PARENT_SCOPE)
    set(${after} "${tail}" PARENT_SCOPE)
endfunction()

# A C++ string literal of text, one source line for each of its lines. ? is escaped so that no
# two of them and a third character can ever be read as a trigraph.
function(literal text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "?" "\\?" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\n" "\\n\"\n    \"" text "${text}")
    string(REGEX REPLACE "\n    \"\"$" "" text "\n    \"${text}\"")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# file(READ) leaves out every CR: a checkout that ends the lines in CR LF makes the same texts.
file(READ "${SCRIPT}" script)
string(REGEX REPLACE "\n[ \t]*# shellcheck [^\n]*" "" script "${script}")
split_at_block("${SCRIPT}" "${script}" "# >>>" "# <<<" script_head script_body)
string(REPLACE "@QUARVEL_WEB_SITE@" "${WEB_SITE}" script_head "${script_head}")

file(READ "${BATCH}" batch)
split_at_block("${BATCH}" "${batch}" "rem >>>" "rem <<<" batch_head batch_tail)
set(site_line "@QUARVEL_WEB_SITE@\n")
string(LENGTH "${batch_tail}" tail_length)
string(LENGTH "${site_line}" site_length)
math(EXPR site_at "${tail_length} - ${site_length}")
string(FIND "${batch_tail}" "${site_line}" found REVERSE)
if(NOT found EQUAL site_at OR site_at LESS 0)
    message(FATAL_ERROR "${BATCH} must end with the line of the address: @QUARVEL_WEB_SITE@")
endif()
string(SUBSTRING "${batch_tail}" 0 ${site_at} batch_tail)
string(REPLACE "\n" "\r\n" batch_head "${batch_head}")
string(REPLACE "\n" "\r\n" batch_tail "${batch_tail}")

literal("${script_head}" script_head)
literal("${script_body}" script_body)
literal("${batch_head}" batch_head)
literal("${batch_tail}" batch_tail)
file(WRITE "${OUT}.new" "// Made from rejoin.sh and rejoin.bat by RejoinTexts.cmake when File Quarvel is built.
#pragma once

// The rejoin script before and after the lines written for each file.
inline constexpr char REJOIN_SCRIPT_HEAD[] =${script_head};
inline constexpr char REJOIN_SCRIPT_BODY[] =${script_body};

// The rejoin batch file's lines before those written for each file, and after them up to the
// web site's address.
inline constexpr char REJOIN_BATCH_HEAD[] =${batch_head};
inline constexpr char REJOIN_BATCH_TAIL[] =${batch_tail};
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
