// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The rules of the Divide page that need no window: the units of the custom part size, the
// texts of "Dividing attributes" and the reading of a number field.

// Units of the custom size, in the order of the unit list.
constexpr int UNIT_BYTES = 0;
constexpr int UNIT_KB = 1;
constexpr int UNIT_MB = 2;
constexpr int UNIT_DEC_KB = 3;
constexpr int UNIT_DEC_MB = 4;

// nValue units in bytes; a product that does not fit in 32 bits becomes 4,294,967,295. False
// for an unknown unit (none selected), which leaves the part size as it is.
bool UnitPartSize(std::uint32_t nValue, int nUnit, std::uint32_t& nSize);

// The three texts of "Dividing attributes" for a source of nFileSize bytes, divided into
// nPartCount parts or into parts of nPartSize bytes.
struct CDivideAttributes {
    std::string m_strFileSize;
    std::string m_strPartsLine;
    std::string m_strRemainderLine;
};
CDivideAttributes DivideAttributes(std::uint64_t nFileSize, bool bByPartCount,
                                   std::uint32_t nPartCount, std::uint32_t nPartSize);

// Reads a size or count field: decimal digits, optionally between blanks, from 1 to
// 4,294,967,295. False for an empty text, anything that is not such a number, or 0.
bool ParsePageNumber(const std::string& strText, std::uint32_t& nValue);
