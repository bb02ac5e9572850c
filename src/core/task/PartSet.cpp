// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/PartSet.h"

#include "platform/FileServices.h"
#include "task/PartName.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

// k in at least nWidth digits, zero-padded.
std::string Padded(std::uint64_t k, std::size_t nWidth) {
    std::string strDigits = std::to_string(k);
    if (strDigits.size() < nWidth)
        strDigits.insert(0, nWidth - strDigits.size(), '0');
    return strDigits;
}

bool AllDigits(const std::string& str, std::size_t nFrom) {
    // The first test keeps "film." from passing as a name with a number.
    return nFrom < str.size() && str.find_first_not_of("0123456789", nFrom) == std::string::npos;
}

// The number of the digits, false past 64 bits.
bool ReadNumber(const std::string& strDigits, std::uint64_t& n) {
    n = 0;
    for (const char c : strDigits) {
        const auto nDigit = static_cast<std::uint64_t>(c - '0');
        // Unlike SplitPartName, which settles on the largest number, this fails, so NumbersOfStem
        // leaves such a name out.
        if (n > (UINT64_MAX - nDigit) / 10)
            return false;
        n = n * 10 + nDigit;
    }
    return true;
}

std::string InFolder(const std::string& strFolder, const std::string& strName) {
    return strFolder.empty() ? strName : JoinPath(strFolder, strName);
}

// The numbers after "STEM." in the folder's names, by the digits as written.
std::unordered_map<std::string, std::uint64_t> NumbersOfStem(const std::vector<std::string>& names,
                                                             const std::string& strStemName) {
    // Keyed by the digits rather than the number, since x.1, x.01 and x.001 are different files
    // and the width is not settled yet.
    std::unordered_map<std::string, std::uint64_t> numbers;
    const std::string strPrefix = strStemName + ".";
    for (const std::string& strName : names) {
        std::uint64_t n = 0;
        if (strName.compare(0, strPrefix.size(), strPrefix) == 0 &&
            AllDigits(strName, strPrefix.size()) && ReadNumber(strName.substr(strPrefix.size()), n))
            numbers.emplace(strName.substr(strPrefix.size()), n);
    }
    return numbers;
}

} // namespace

CPartSet CPartSet::Find(IFileServices& files, const std::string& strPart, std::uint64_t nMaxParts) {
    CPartSet set;
    const std::string strFolder = FolderOfPath(strPart);
    std::vector<std::string> names;
    const bool bListed = files.ListFolder(strFolder.empty() ? "." : strFolder, names);
    CPartName part;
    if (!SplitPartName(strPart, part) || part.m_nDigits == 0) {
        set.m_parts.push_back(strPart);
        set.m_refusal = PartSetRefusal::NotNumbered;
        // The first part of that name, in whichever width it is written.
        const auto numbers = NumbersOfStem(names, LastPathComponent(strPart));
        const std::pair<const std::string, std::uint64_t>* pFirst = nullptr;
        // The map has no fixed order, so ties are broken by the text: 000 goes before 001, and 001
        // before 01.
        for (const auto& entry : numbers) {
            if (entry.second <= 1 &&
                (!pFirst || entry.second < pFirst->second ||
                 (entry.second == pFirst->second && entry.first < pFirst->first)))
                pFirst = &entry;
        }
        if (pFirst)
            set.m_strFirstPart = strPart + "." + pFirst->first;
        return set;
    }
    const std::string strDigits = strPart.substr(strPart.size() - part.m_nDigits);
    const std::uint64_t nGiven = part.m_nNumber;
    const auto numbers = NumbersOfStem(names, LastPathComponent(part.m_strStem));

    // A number written with a leading zero fixes the width; one without may be padded to less
    // (x.10 of x.1, film.avi.1000 of film.avi.001): the widest whose first part exists.
    std::size_t nWidth = part.m_nDigits;
    if (strDigits.size() == 1 || strDigits[0] != '0') {
        // For x.10 this asks for 00 and 01, then for 0 and 1; with x.1 in the folder the width
        // becomes 1. Where no width has a first part, the given one stays.
        for (std::size_t w = part.m_nDigits; w >= 1; --w) {
            if (numbers.count(Padded(0, w)) || numbers.count(Padded(1, w))) {
                nWidth = w;
                break;
            }
        }
    }
    std::map<std::uint64_t, std::string> members;
    for (const auto& [strNumber, n] : numbers) {
        // Writing the number back at the chosen width must give the same digits: at width 3, 007
        // and 1000 stay while 07 and 0007 drop out. Each number thus has one spelling at most, and
        // emplace meets no duplicate.
        if (strNumber == Padded(n, nWidth))
            members.emplace(n, strNumber);
    }
    const std::uint64_t nFirst = members.count(0) ? 0 : 1;
    // The given number counts even when its file is not in the folder, so that a given part above
    // the highest one present shows up as missing.
    const std::uint64_t nHighest =
        std::max(nGiven, members.empty() ? nGiven : members.rbegin()->first);
    // Checked before the loop, which walks every number up to the highest and would run long for
    // one stray file with a huge number. With nMaxParts 3 and a first part 1, a highest of 4
    // passes and 5 is refused. UINT64_MAX is refused by itself: it is what SplitPartName gives for
    // a number too large, and k <= nHighest would hold forever.
    if (nHighest - nFirst >= nMaxParts + 1 || nHighest == UINT64_MAX) {
        set.m_parts.push_back(strPart);
        set.m_refusal = PartSetRefusal::TooMany;
        return set;
    }
    // Nothing to compare the name with: it stands alone and the refusal stays None.
    if (!bListed || members.empty()) {
        set.m_parts.push_back(strPart);
        return set;
    }
    const std::string strStemName = LastPathComponent(part.m_strStem) + ".";
    // Walks the numbers, not the members, to see the gaps: with 001 and 004 present, 002 and 003
    // are counted as missing.
    for (std::uint64_t k = nFirst; k <= nHighest; ++k) {
        const auto it = members.find(k);
        if (it != members.end()) {
            set.m_parts.push_back(InFolder(strFolder, strStemName + it->second));
            continue;
        }
        if (set.m_missing.size() < NAMED_MISSING)
            set.m_missing.push_back(InFolder(strFolder, strStemName + Padded(k, nWidth)));
        ++set.m_nMissing;
    }
    // The parts that are present stay in the list beside the refusal.
    if (set.m_nMissing > 0)
        set.m_refusal = PartSetRefusal::Missing;
    return set;
}

bool CPartSet::FindOddSize(const std::vector<std::uint64_t>& sizes, std::size_t& nOdd,
                           std::uint64_t& nExpected) {
    if (sizes.size() < 2)
        return false;
    // The size most parts before the last have; on a tie, the first part's.
    std::map<std::uint64_t, std::size_t> counts;
    // The last part is left out of the count, as it may be shorter than the others.
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        ++counts[sizes[i]];
    // Starting from the first part's size and replacing it only for a strictly higher count
    // settles a tie: sizes 10, 20, 5 expect 10 and report index 1. From two sizes on, nExpected is
    // written even when the answer is false; nOdd is not.
    nExpected = sizes[0];
    std::size_t nMost = counts[sizes[0]];
    for (const auto& [nSize, nCount] : counts) {
        if (nCount > nMost) {
            nMost = nCount;
            nExpected = nSize;
        }
    }
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
        if (sizes[i] != nExpected) {
            nOdd = i;
            return true;
        }
    }
    // The last part is never larger than the others.
    if (sizes.back() > nExpected) {
        nOdd = sizes.size() - 1;
        return true;
    }
    return false;
}
