// SPDX-License-Identifier: GPL-3.0-or-later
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
    // strDigest, where given, is the SHA-256 of the bytes read from the file: on a file system
    // whose times do not show a change (see CFileHandle::TimesShowChanges) only reading the
    // file again tells. bRenamed: the run gave the file this path by a rename. Where a file
    // system tells the change time of a rename late (ntfs-3g), that time moves after the look
    // was taken; the file is then known by what a rename does not move: the file itself, its
    // length and its modification time.
    void Add(const std::string& strPath, const CFileIdentity& identity,
             std::string strDigest = std::string(), bool bRenamed = false);
    // The path added last, empty while there is none.
    std::string LastPath() const {
        return m_files.empty() ? std::string() : m_files.back().m_strPath;
    }
    // What strPath named when it was added, null when it was not.
    const CFileIdentity* Find(const std::string& strPath) const;
    // Fails with the generic error that names the first path which no longer names its file
    // ("Replaced by another file meanwhile") or whose file changed ("Changed while it was
    // read"). One status query a file.
    void Confirm(IFileServices& files) const;
    // Why strPath no longer names the file it named when it was added, unchanged, looked at
    // right before it is deleted; where a digest was recorded, its bytes are read again and must
    // have it. Empty when it is that file, and for a path not added.
    std::string FileChange(IFileServices& files, const std::string& strPath) const;

private:
    struct CKnown {
        std::string m_strPath;
        CFileIdentity m_identity;
        std::string m_strDigest;
        bool m_bRenamed = false;
    };
    // Why the file at the path is not known's, unchanged; empty when it is.
    static std::string IdentityChange(IFileServices& files, const CKnown& known);

    std::vector<CKnown> m_files;
    // Where each path's first record is: a join deletes thousands of files and looks up each.
    std::unordered_map<std::string, std::size_t> m_index;
};
