// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/BatchEscape.h"

#include <cstring>

// Both functions copy the text byte by byte and double each %, so 50% becomes 50%%; the echo one
// also tracks open quotes to place its carets.
std::string EscapeQuotedForBatch(const std::string& strText) {
    std::string strOut;
    strOut.reserve(strText.size());
    for (const char c : strText) {
        strOut += c;
        if (c == '%')
            strOut += '%';
    }
    return strOut;
}

std::string EscapeEchoForBatch(const std::string& strText) {
    std::string strOut;
    bool bQuoted = false;
    for (const char c : strText) {
        const auto u = static_cast<unsigned char>(c);
        // This also drops a NUL before strchr below, which would match its own terminator and add
        // a caret.
        if (u < 0x20 || u == 0x7F)
            continue;
        if (c == '"')
            bQuoted = !bQuoted;
        // Between quotes a caret would be printed as it stands.
        else if (!bQuoted && std::strchr("&|<>^", c))
            strOut += '^';
        strOut += c;
        if (c == '%')
            strOut += '%';
    }
    return strOut;
}
