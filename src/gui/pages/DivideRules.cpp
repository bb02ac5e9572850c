// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DivideRules.h"

#include "text/Numbers.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

// " × " with the multiplication sign in UTF-8.
constexpr const char* TIMES = " \xC3\x97 ";

// A number as the desktop's language writes it: 515,789,987 or 515.789.987.
std::string Dec(std::uint64_t n) {
    return QLocale().toString(static_cast<qulonglong>(n)).toStdString();
}

std::string Times(std::uint64_t nCount, std::uint64_t nSize) {
    return Dec(nCount) + TIMES + Dec(nSize) + " B";
}

} // namespace

bool UnitPartSize(std::uint32_t nValue, int nUnit, std::uint32_t& nSize) {
    // The units of the list, by their suffixes in the command line's unit table.
    static constexpr const char* suffixes[] = {"", "K", "M", "KB", "MB"};
    std::uint64_t nFactor = 0;
    // The range test runs first, so -1 for no selection never indexes the table.
    if (nUnit < 0 || nUnit >= static_cast<int>(std::size(suffixes)) ||
        !SizeSuffixFactor(suffixes[nUnit], nFactor))
        return false;
    // The cap comes before the cast, which would otherwise turn 4,294,967,296 into 0.
    nSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        SaturatingProduct(nValue, nFactor), std::numeric_limits<std::uint32_t>::max()));
    return true;
}

CDivideAttributes DivideAttributes(std::uint64_t nFileSize, bool bByPartCount,
                                   std::uint32_t nPartCount, std::uint32_t nPartSize) {
    CDivideAttributes attributes;
    const std::uint64_t S = nFileSize;
    attributes.m_strFileSize = Dec(S) + " B";
    if (bByPartCount) {
        // The first r parts take one byte more, as the divide makes them.
        const std::uint64_t N = std::max<std::uint32_t>(nPartCount, 1);
        // 10 bytes in 4 parts give q = 2 and r = 2: two parts of 3 bytes, then two of 2.
        const std::uint64_t q = S / N;
        const std::uint64_t r = S % N;
        if (r != 0) {
            attributes.m_strPartsLine = Times(r, q + 1);
            // With 3 bytes in 5 parts q is 0, so no line for empty parts appears.
            if (S > N)
                attributes.m_strRemainderLine = Times(N - r, q);
        } else {
            attributes.m_strPartsLine = Times(N, q);
        }
    } else {
        const std::uint64_t P = std::max<std::uint32_t>(nPartSize, 1);
        // 10 bytes in parts of 4 give 2 full parts and one of 2 bytes.
        attributes.m_strPartsLine = Times(S / P, P);
        if (S % P != 0)
            attributes.m_strRemainderLine = Times(1, S % P);
    }
    return attributes;
}

bool ParsePageNumber(const std::string& strText, std::uint32_t& nValue) {
    const auto nFirst = strText.find_first_not_of(' ');
    // Leaves before nFirst, here npos, can reach substr.
    if (nFirst == std::string::npos)
        return false;
    const auto nLast = strText.find_last_not_of(' ');
    return ReadCount(std::string_view(strText).substr(nFirst, nLast - nFirst + 1), nValue);
}
