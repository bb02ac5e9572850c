// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileServices.h"
#include "task/TaskAction.h"

#include <cstdint>
#include <memory>
#include <string>

// Hidden names a run tries before it gives up: other runs into the same name may be writing.
constexpr int MAX_HIDDEN_NAMES = 100;

// The nth hidden name (from 1) in strFolder of a run writing strFileName: ".NAME" and the text
// nSuffix (".dividing", ".joining"), then "-n" from the second on; a long name is cut so that
// the whole fits a name's limit, never inside a character of several bytes.
std::string HiddenPath(const std::string& strFolder, const std::string& strFileName,
                       unsigned nSuffix, int n);

// A file that a divide writes (a part, the checksum list, the rejoin script, the batch file):
// written under a hidden name in its folder, ".NAME.dividing" for the file NAME divided, and
// given its own name only once it is complete, so that a failed or killed run leaves no short
// file under a name a recipient would take. A run removes the hidden files of its name that a
// killed run left, and never one that another running divide is writing.
class CHiddenFile {
public:
    // Creates the hidden file for strSourceName in strFolder, under the first of its names that
    // no other run holds, with the permission bits nMode and the owner of original (see
    // CFileHandle::TakeOwnerOf). Fails with nOpenError naming strPath, the file the user knows.
    CHiddenFile(IFileServices& files, const std::string& strFolder,
                const std::string& strSourceName, std::uint32_t nMode,
                const CFileIdentity* pOriginal, ErrorNumber nOpenError, const std::string& strPath);
    // A file that did not take its name is removed.
    ~CHiddenFile();
    CHiddenFile(const CHiddenFile&) = delete;
    CHiddenFile& operator=(const CHiddenFile&) = delete;

    CFileHandle& File() { return *m_pFile; }
    // Gives the file the name strPath, which it was created for; an existing file of that name
    // is replaced only with bReplace. Fails with IDS_ERR_NOT_NAMED naming strPath. Hands over
    // the open file.
    std::unique_ptr<CFileHandle> PutInPlace(bool bReplace);

    // Removes the hidden files of strSourceName in strFolder that no running divide holds.
    static void RemoveAbandoned(IFileServices& files, const std::string& strFolder,
                                const std::string& strSourceName);

private:
    IFileServices& m_files;
    const std::string m_strPath;
    std::string m_strHidden;
    std::unique_ptr<CFileHandle> m_pFile;
};
