// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/PartName.h"

// Builds and takes apart part names and paths as string work alone, without a look at the disk.
// SplitPartName undoes PartFileName but accepts any number of digits, and SuggestNameFromPart
// hands it the last path component only, so a folder's name never counts as the stem. FolderOfPath
// and JoinPath treat "/" apart, so that a file in the root folder keeps its folder.
std::string PartFileName(const std::string& strName, std::uint64_t k) {
    std::string strDigits = std::to_string(k);
    if (strDigits.size() < 3)
        strDigits.insert(0, 3 - strDigits.size(), '0');
    return strName + "." + strDigits;
}

bool SplitPartName(const std::string& strPart, CPartName& part) {
    const auto nDot = strPart.find_last_not_of("0123456789");
    // npos stands for an empty name or one of digits alone.
    if (nDot == std::string::npos || nDot == 0 || strPart[nDot] != '.' || strPart[nDot - 1] == '/')
        return false;
    part.m_strStem = strPart.substr(0, nDot);
    part.m_nDigits = strPart.size() - nDot - 1;
    part.m_nNumber = 0;
    for (std::size_t i = nDot + 1; i < strPart.size(); ++i) {
        const auto nDigit = static_cast<std::uint64_t>(strPart[i] - '0');
        // Tested before the multiplication, which could wrap: after 1844674407370955161 a digit 5
        // still fits, a 6 gives the largest number.
        if (part.m_nNumber > (UINT64_MAX - nDigit) / 10) {
            part.m_nNumber = UINT64_MAX;
            break;
        }
        part.m_nNumber = part.m_nNumber * 10 + nDigit;
    }
    return true;
}

std::string JoinPath(const std::string& strFolder, const std::string& strName) {
    if (!strFolder.empty() && strFolder.back() == '/')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

std::string LastPathComponent(const std::string& strPath) {
    const auto nSlash = strPath.find_last_of('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

std::string FolderOfPath(const std::string& strPath) {
    const auto nSlash = strPath.find_last_of('/');
    if (nSlash == std::string::npos)
        return std::string();
    if (nSlash == 0)
        return "/";
    return strPath.substr(0, nSlash);
}

std::string SuggestNameFromPart(const std::string& strPartPath) {
    CPartName part;
    return SplitPartName(LastPathComponent(strPartPath), part) ? part.m_strStem : std::string();
}
