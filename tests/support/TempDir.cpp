// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

// Makes a uniquely named folder, gives tests helpers to fill and inspect it, and deletes the tree
// on destruction. Write, WriteRandom and MakeFolder take names relative to the folder and return
// full paths, which the static Read, Exists and List expect. Failures to create, write or open
// throw, while the clean-up ignores its errors.
CTempDir::CTempDir() {
    const char* pszTmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string strTemplate = std::string(pszTmp && *pszTmp ? pszTmp : "/tmp") + "/quarvel-XXXXXX";
    // mkdtemp replaces the X's in place, so strTemplate then holds the real path.
    if (!::mkdtemp(strTemplate.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_strPath = strTemplate;
}

CTempDir::~CTempDir() {
    std::error_code ec;
    // Read-only files and folders left by a test must not stop the clean-up.
    for (auto it = std::filesystem::recursive_directory_iterator(m_strPath, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Changing permissions follows links, so a link is skipped to leave its target alone. A
        // folder gets its rights before increment tries to enter it.
        if (!it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(m_strPath, ec);
}

std::string CTempDir::operator/(const std::string& strName) const {
    return m_strPath + "/" + strName;
}

std::string CTempDir::Write(const std::string& strName, const std::string& strBytes) const {
    const std::string strPath = *this / strName;
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + strPath);
    return strPath;
}

std::string CTempDir::WriteRandom(const std::string& strName, std::size_t nSize,
                                  std::uint32_t nSeed) const {
    std::mt19937 gen(nSeed);
    std::string strBytes(nSize, '\0');
    // The same seed and size give the same bytes on each run.
    for (auto& c : strBytes)
        c = static_cast<char>(gen() & 0xFF);
    return Write(strName, strBytes);
}

std::string CTempDir::MakeFolder(const std::string& strName) const {
    const std::string strPath = *this / strName;
    std::filesystem::create_directories(strPath);
    return strPath;
}

std::string CTempDir::Read(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + strPath);
    std::ostringstream out;
    // An empty file sets only the failbit of out, and str() still returns an empty string.
    out << in.rdbuf();
    return out.str();
}

bool CTempDir::Exists(const std::string& strPath) {
    struct stat st {};
    // lstat does not follow links, so a dangling link exists too.
    return ::lstat(strPath.c_str(), &st) == 0;
}

std::vector<std::string> CTempDir::List(const std::string& strFolder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}
