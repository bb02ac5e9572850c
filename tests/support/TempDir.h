// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return m_strPath; }
    // Path() + "/" + strName.
    std::string operator/(const std::string& strName) const;

    // Writes a file of the given bytes; returns its path.
    std::string Write(const std::string& strName, const std::string& strBytes) const;
    // Writes a file of nSize pseudo-random bytes from nSeed; returns its path.
    std::string WriteRandom(const std::string& strName, std::size_t nSize,
                            std::uint32_t nSeed = 1) const;
    std::string MakeFolder(const std::string& strName) const;

    static std::string Read(const std::string& strPath);
    static bool Exists(const std::string& strPath);
    // The names in a folder, sorted.
    static std::vector<std::string> List(const std::string& strFolder);

private:
    std::string m_strPath;
};
