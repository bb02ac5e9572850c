// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Numbers.h"

#include <array>
#include <charconv>
#include <limits>

namespace {

constexpr std::uint64_t NO_ROOM = std::numeric_limits<std::uint64_t>::max();

// The size units: a letter for the power, and what may follow it for the base. The window's
// units (kB, MB, decimal kB, decimal MB) are K, M, KB and MB of this table.
struct CUnitLetter {
    char m_cLetter;
    unsigned m_nPower;
};
constexpr std::array<CUnitLetter, 12> UNIT_LETTERS{{
    {'K', 1},
    {'k', 1},
    {'M', 2},
    {'m', 2},
    {'G', 3},
    {'T', 4},
    {'P', 5},
    {'E', 6},
    {'Z', 7},
    {'Y', 8},
    {'R', 9},
    {'Q', 10},
}};
struct CUnitBase {
    std::string_view m_strAfter;
    std::uint64_t m_nBase;
};
constexpr std::array<CUnitBase, 3> UNIT_BASES{{{"", 1024}, {"iB", 1024}, {"B", 1000}}};

// split's one unit without a power: blocks of 512 bytes.
constexpr char BLOCK_LETTER = 'b';
constexpr std::uint64_t BLOCK_SIZE = 512;

} // namespace

bool ReadDecimal(std::string_view strText, std::uint64_t& nValue) {
    // from_chars alone would take a leading '-' for a signed type and stop at the first
    // non-digit: both are ruled out here.
    if (strText.empty() || strText.front() < '0' || strText.front() > '9')
        return false;
    std::uint64_t n = 0;
    const auto [pEnd, error] = std::from_chars(strText.data(), strText.data() + strText.size(), n);
    if (error != std::errc() || pEnd != strText.data() + strText.size())
        return false;
    nValue = n;
    return true;
}

bool ReadCount(std::string_view strText, std::uint32_t& nValue) {
    std::uint64_t n = 0;
    if (!ReadDecimal(strText, n) || n == 0 || n > std::numeric_limits<std::uint32_t>::max())
        return false;
    nValue = static_cast<std::uint32_t>(n);
    return true;
}

std::uint64_t SaturatingProduct(std::uint64_t nValue, std::uint64_t nFactor) {
    if (nFactor != 0 && nValue > NO_ROOM / nFactor)
        return NO_ROOM;
    return nValue * nFactor;
}

bool SizeSuffixFactor(std::string_view strSuffix, std::uint64_t& nFactor) {
    if (strSuffix.empty()) {
        nFactor = 1;
        return true;
    }
    if (strSuffix.size() == 1 && strSuffix.front() == BLOCK_LETTER) {
        nFactor = BLOCK_SIZE;
        return true;
    }
    for (const CUnitLetter& letter : UNIT_LETTERS) {
        if (strSuffix.front() != letter.m_cLetter)
            continue;
        for (const CUnitBase& base : UNIT_BASES) {
            if (strSuffix.substr(1) != base.m_strAfter)
                continue;
            std::uint64_t n = 1;
            for (unsigned i = 0; i < letter.m_nPower; ++i)
                n = SaturatingProduct(n, base.m_nBase);
            nFactor = n;
            return true;
        }
    }
    return false;
}

bool ReadSize(std::string_view strText, std::uint64_t& nBytes) {
    const std::size_t nDigits = std::min(strText.find_first_not_of("0123456789"), strText.size());
    std::uint64_t nValue = 0;
    std::uint64_t nFactor = 1;
    if (!SizeSuffixFactor(strText.substr(nDigits), nFactor))
        return false;
    // Digits past 64 bits are still a number, only too large for any size.
    if (!ReadDecimal(strText.substr(0, nDigits), nValue)) {
        if (nDigits == 0)
            return false;
        nValue = NO_ROOM;
    }
    nBytes = SaturatingProduct(nValue, nFactor);
    return true;
}
