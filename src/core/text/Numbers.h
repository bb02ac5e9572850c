// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// The one reader of numbers that people type, on the command line and in the window's fields,
// and the one table of the size units both take.

// The whole of strText as a decimal number: digits only, nothing before or after them. False
// for an empty text, any other character, or a number past 64 bits.
bool ReadDecimal(std::string_view strText, std::uint64_t& nValue);

// A count or a size without a suffix: digits only, as ReadDecimal takes them, from 1 to
// 4294967295. nValue is written only when the text is one.
bool ReadCount(std::string_view strText, std::uint32_t& nValue);

// The factor of a size suffix as split takes them: none (bytes), b (512), K or k, M or m, G, T,
// P, E, Z, Y, R, Q alone or with iB for powers of 1024, and with B for powers of 1000 ("KB" is
// 1000, "KiB" and "K" 1024). False for any other suffix; a factor past 64 bits is UINT64_MAX.
bool SizeSuffixFactor(std::string_view strSuffix, std::uint64_t& nFactor);

// Digits and a size suffix ("10M", "64k", "1457664") in bytes; false when either is not one of
// them. A product past 64 bits is UINT64_MAX, which no caller takes as a size.
bool ReadSize(std::string_view strText, std::uint64_t& nBytes);

// nValue times nFactor, UINT64_MAX when the product does not fit.
std::uint64_t SaturatingProduct(std::uint64_t nValue, std::uint64_t nFactor);
