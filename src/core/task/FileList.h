// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileServices.h"

#include <cstdint>
#include <string>
#include <vector>

// What the path check found wrong with an entry.
enum class PathFault {
    None,
    // Its text: no folder in it, or too long.
    Text,
    // Nothing of that name.
    Missing,
    Folder,
    // A pipe or a character device.
    Stream,
    // Anything else: a socket, a block device, a folder that may not be searched, ...
    Other,
};

// The ordered list of file paths that every task option owns: for a divide entry 0 is the file
// to divide, for a join the entries are the parts in join order. Storing an entry replaces its
// last component by the name the file system stores for it, as the list's file services say.
class CFileList {
public:
    explicit CFileList(IFileServices& files = PosixFileServices()) : m_pFiles(&files) {}
    virtual ~CFileList() = default;
    CFileList(const CFileList&) = delete;
    CFileList& operator=(const CFileList&) = delete;

    // The entry, or null past the last; valid until the next Add, SetAt or RemoveAll.
    const std::string* GetAt(std::uint32_t nIndex) const;
    std::string GetText(std::uint32_t nIndex) const;
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    std::string Add(std::string strText);
    std::string SetAt(std::uint32_t nIndex, std::string strText);
    bool IsValidPath(std::uint32_t nIndex) const;
    // Why the entry fails the path check, empty when it passes.
    std::string GetInvalidReason(std::uint32_t nIndex) const;
    // The path check; pReason and pFault, when given, receive why it fails.
    bool CheckPath(std::uint32_t nIndex, std::string* pReason, PathFault* pFault = nullptr) const;
    bool AreAllValid() const;
    // The file's size, 0 when the entry fails the path check.
    std::uint64_t GetFileSize(std::uint32_t nIndex) const;
    void RemoveAll();

    IFileServices& Files() const { return *m_pFiles; }
    // The file system the entries are looked up in from now on (tests put faults in the way).
    void UseFileServices(IFileServices& files) { m_pFiles = &files; }

private:
    IFileServices* m_pFiles;
    std::vector<std::string> m_entries;
};
