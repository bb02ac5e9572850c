// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File names that whatever writes names into another format (a list, a script) must carry as
// they are: blanks, quotes, what shells expand, a leading dash, bytes that are no UTF-8, control
// characters; the last ones need sha256sum's escaped form.
inline const char* const AWKWARD_NAMES[] = {
    "film.avi",      "my film.avi", "it's.bin",         "say \"hi\"", "$HOME $(id) `x`",
    "-n dash first", "*?[a].bin",   "caf\xe9 \xff.bin", "tab\there",  "back\\slash",
    "line\nend.bin", "cr\rname",    "\\n both\\\n\r",
};
