// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileServices.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CTaskSet;

// File services that pass everything to the real ones except the faults a test asks for. Made
// for a task set, they are its file services for their lifetime, and the previous ones come
// back on destruction. Paths are matched by their ending, so ".002" names the second part
// wherever it is written.
class CFaultFileServices : public IFileServices {
public:
    // For a test that hands them on itself.
    CFaultFileServices();
    explicit CFaultFileServices(CTaskSet& taskSet);
    ~CFaultFileServices() override;
    CFaultFileServices(const CFaultFileServices&) = delete;
    CFaultFileServices& operator=(const CFaultFileServices&) = delete;

    // Faults.
    std::vector<std::string> m_failCreate;
    // The nth file created fails (counted from 1); 0 none.
    int m_nFailCreateAt = 0;
    std::vector<std::string> m_failDelete;
    // Called with the path before each delete: what happens meanwhile (a signal, say).
    std::function<void(const std::string&)> m_onDelete;
    std::vector<std::string> m_failOpenRead;
    // Renames to these fail (EACCES).
    std::vector<std::string> m_failRename;
    // Renames to these fail (EIO) halfway: the file takes the new name and keeps the old one.
    std::vector<std::string> m_failRenameKeepingBoth;
    // The next status query of the file fails with this error number, once (a passing fault).
    std::map<std::string, int> m_failStatusOnce;
    bool m_bFailFreeSpace = false;
    // The free-space query fails from its nth call on (counted from 1); 0 never.
    int m_nFailFreeSpaceFrom = 0;
    // Answers of the free-space query, one per call; the last one stays.
    std::deque<std::uint64_t> m_freeSpace;
    // Reading the file fails (EIO) once this many bytes have been read from it.
    std::map<std::string, std::uint64_t> m_failReadAfter;
    // Writing fails with ENOSPC once this many bytes have been written to all created files.
    std::optional<std::uint64_t> m_nFailWriteAfter;
    // The file claims this many bytes more than it yields.
    std::map<std::string, std::uint64_t> m_shortBy;
    // A file that exists only here, of this size (its bytes are not looked at).
    std::map<std::string, std::uint64_t> m_pretendSize;
    // Created files whose bytes are only counted, never stored (see m_sunkSizes).
    std::vector<std::string> m_sinkCreate;
    // Each created file that is still open holds this many bytes of the free space, as XFS
    // reserves room past the end of a file being written until it is closed.
    std::uint64_t m_nHeldByOpenFile = 0;
    // What a created file says the file system holds for it past its end.
    std::uint64_t m_nReservedBeyondEnd = 0;
    bool m_bFailFlush = false;
    bool m_bFailClose = false;
    bool m_bFailFlushFolder = false;
    // Another program appends these bytes to the file when the free space is queried for the
    // nth time (counted from 1): sharing is only advisory here.
    struct CGrowth {
        int m_nAtQuery;
        std::string m_strPath;
        std::string m_strBytes;
    };
    std::optional<CGrowth> m_growth;

    // What happened.
    std::vector<std::string> m_created;
    std::vector<std::string> m_deleted;
    // Renames as "from -> to".
    std::vector<std::string> m_renamed;
    std::map<std::string, std::uint64_t> m_sunkSizes;
    // Sunk files under a hidden name that speak of another (see CFileHandle::NameAs).
    std::set<std::string> m_sinksNamed;
    int m_nCreates = 0;
    std::uint64_t m_nWritten = 0;
    int m_nFreeSpaceQueries = 0;
    int m_nFlushes = 0;
    // Folders read whole, and the status queries of single paths.
    int m_nFolderReads = 0;
    int m_nStatusQueries = 0;
    // Files open now, and the most that were open at once.
    int m_nOpen = 0;
    int m_nOpenCreated = 0;
    int m_nMostOpen = 0;

    bool GetStatus(const std::string& strPath, CFileStatus& status) override;
    bool GetStoredName(const std::string& strPath, std::string& strName) override;
    bool GetAttributes(const std::string& strPath, std::uint8_t& nAttributes) override;
    bool Delete(const std::string& strPath) override;
    bool GetFreeSpace(const std::string& strFolder, std::uint64_t& nFree) override;
    std::unique_ptr<CFileHandle> OpenRead(const std::string& strPath) override;
    std::unique_ptr<CFileHandle> CreateWrite(const std::string& strPath,
                                             std::uint32_t nMode = FILE_MODE_NEW) override;
    bool Rename(const std::string& strFrom, const std::string& strTo, bool bReplace) override;
    bool IsSameFile(const std::string& strPath1, const std::string& strPath2) override;
    bool ReadLink(const std::string& strPath, std::string& strTarget) override;
    bool GetIdentity(const std::string& strPath, CFileIdentity& identity) override;
    bool FlushFolder(const std::string& strFolder, const std::string& strFileInIt) override;
    bool RemoveAbandoned(const std::string& strPath) override {
        return m_real.RemoveAbandoned(strPath);
    }
    bool ListFolder(const std::string& strFolder, std::vector<std::string>& names) override;

    static bool Matches(const std::vector<std::string>& endings, const std::string& strPath);
    template <class T>
    static const T* Find(const std::map<std::string, T>& map, const std::string& strPath) {
        for (const auto& [strEnding, value] : map)
            if (EndsWith(strPath, strEnding))
                return &value;
        return nullptr;
    }
    static bool EndsWith(const std::string& strPath, const std::string& strEnding);

private:
    IFileServices& m_real;
    CTaskSet* m_pTaskSet = nullptr;
    IFileServices* m_pPrevious = nullptr;
};
