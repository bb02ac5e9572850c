// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/Progress.h"

// Turns progress into bar positions in thousandths, fractions dropped: 500 of 2000 bytes gives
// 250, as does part index 1 of 4.
int DividePosition(std::uint64_t nLength, std::uint64_t nDone) {
    const double dPerMille = static_cast<double>(nLength) / 1000.0;
    return static_cast<int>(static_cast<double>(nDone) / dPerMille);
}

int JoinPosition(std::uint64_t nIndex, std::uint64_t nCount) {
    return static_cast<int>(static_cast<double>(nIndex) / static_cast<double>(nCount) * 1000.0);
}
