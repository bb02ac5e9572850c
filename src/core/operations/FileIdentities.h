#pragma once

#include "platform/FileServices.h"

#include <string>
#include <utility>
#include <vector>

// The files a run wrote, and the originals it read, each with what its path named then. Before
// any original is deleted every path must still name that very file at that length: another
// program (a second divide into the same folder) may have replaced a part meanwhile.
class CFileIdentities {
public:
    void Add(const std::string& strPath, const CFileIdentity& identity);
    // The path added last, empty while there is none.
    std::string LastPath() const { return m_files.empty() ? std::string() : m_files.back().first; }
    // Fails with the generic error that names the first path which no longer names its file.
    void Confirm() const;

private:
    std::vector<std::pair<std::string, CFileIdentity>> m_files;
};
