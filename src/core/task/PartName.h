// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The name of part k of strName: a dot and k with at least three digits (film.avi.007,
// film.avi.100, film.avi.1000).
std::string PartFileName(const std::string& strName, std::uint64_t k);

// A part's name or path split at its number: film.avi.003 is the stem film.avi and the number
// 3 in three digits. A number past 64 bits reads as the largest one.
struct CPartName {
    std::string m_strStem;
    // 0 where the name ends in the dot alone (archive.): no number at all.
    std::size_t m_nDigits = 0;
    std::uint64_t m_nNumber = 0;
};

// False when the name does not end in a dot and digits after a stem of its own (".003" and
// "/x/.003" have none).
bool SplitPartName(const std::string& strPart, CPartName& part);

// strFolder and strName with one '/' between them.
std::string JoinPath(const std::string& strFolder, const std::string& strName);

// The last component of a path: everything after its last '/'.
std::string LastPathComponent(const std::string& strPath);

// The folder of a file path as the pages derive it: the path up to its last '/', which for a
// file in the root folder is "/" itself; empty when the path holds no '/'.
std::string FolderOfPath(const std::string& strPath);

// The joined name suggested for the first part's path: its last component without the dot and
// digits of the part number (movie.avi.001 gives movie.avi); empty when it is no part's name.
std::string SuggestNameFromPart(const std::string& strPartPath);
