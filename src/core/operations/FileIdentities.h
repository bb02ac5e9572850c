#pragma once

#include "platform/FileServices.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The files a run wrote, and the originals it read, each with what its path named then. Before
// any original is deleted every path must still name that very file, at that length and with
// those times: another program (a second divide into the same folder, an editor saving in place)
// may have replaced or rewritten a file meanwhile.
class CFileIdentities {
public:
    // bRenamed: the run gave the file this path by a rename. Where a file system tells the
    // change time of a rename late (ntfs-3g), that time moves after the look was taken; the
    // file is then known by what a rename does not move: the file itself, its length and its
    // modification time.
    void Add(const std::string& strPath, const CFileIdentity& identity, bool bRenamed = false);
    // The path added last, empty while there is none.
    std::string LastPath() const { return m_files.empty() ? std::string() : m_files.back().first; }
    // What strPath named when it was added, null when it was not.
    const CFileIdentity* Find(const std::string& strPath) const;
    // Fails with the generic error that names the first path which no longer names its file
    // ("Replaced by another file meanwhile") or whose file changed ("Changed while it was
    // read"). One status query a file.
    void Confirm(IFileServices& files) const;

private:
    std::vector<std::pair<std::string, CFileIdentity>> m_files;
    // Per file: it was renamed (see Add).
    std::vector<bool> m_renamed;
    // Where each path's first record is: a join deletes thousands of files and looks up each.
    std::unordered_map<std::string, std::size_t> m_index;
};
