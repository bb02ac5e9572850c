// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FaultFileServices.h"

#include "task/PartName.h"
#include "task/TaskSet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// Stands between a task set and the real file services so that tests can make chosen calls fail,
// pretend files of any size and count what the code does. Each query on a path first looks for a
// fault or pretence and otherwise goes to the real services. OpenRead and CreateWrite return
// handles that wrap a real file, a pretended one or a sink that only counts bytes. The handles
// keep a reference to the services and share their counters and limits, so the services must
// outlive every handle. Failures show as false or null with errno set, or as a CFileException from
// a handle.
std::string LastComponent(const std::string& strPath) {
    const auto n = strPath.find_last_of('/');
    return n == std::string::npos ? strPath : strPath.substr(n + 1);
}

// A file that exists only here: one inode per path, of the given size.
CFileIdentity PretendIdentity(const std::string& strPath, std::uint64_t nSize) {
    CFileIdentity identity;
    // Hashing the path lets an open handle and a query by path agree on the identity without a
    // table, provided both use the same spelling of the path.
    identity.m_nInode = std::hash<std::string>()(strPath);
    identity.m_nSize = nSize;
    return identity;
}

// The failure of a call, as the real services would leave it.
bool Fail(int nErrno) {
    errno = nErrno;
    return false;
}

// Wraps a real or pretended file and injects the faults of its services.
class CFaultFile final : public CFileHandle {
public:
    // A null pReal is for pretended files only: their size is then found below, and the methods
    // test m_nPretend before they touch m_pReal. The three settings are copied here, so a change
    // to the services' tables or a later NameAs does not alter them for a file already open.
    CFaultFile(CFaultFileServices& services, std::unique_ptr<CFileHandle> pReal,
               std::string strPath, bool bCreated = false)
        : m_services(services), m_pReal(std::move(pReal)), m_strPath(std::move(strPath)),
          m_bCreated(bCreated) {
        if (const auto* p = CFaultFileServices::Find(m_services.m_failReadAfter, m_strPath))
            m_nFailReadAfter = *p;
        if (const auto* p = CFaultFileServices::Find(m_services.m_shortBy, m_strPath))
            m_nShortBy = *p;
        if (const auto* p = CFaultFileServices::Find(m_services.m_pretendSize, m_strPath))
            m_nPretend = *p;
        CountOpen();
    }
    // A created file that only counts what it is given.
    CFaultFile(CFaultFileServices& services, std::string strPath, bool /*bSink*/)
        : m_services(services), m_strPath(std::move(strPath)), m_bCreated(true), m_bSink(true) {
        // The bool parameter only selects this constructor; a sink has no file on disk behind it.
        CountOpen();
    }
    // Covers a handle dropped without Close; after a Close the count is left alone.
    ~CFaultFile() override { CountClosed(); }
    CFaultFile(const CFaultFile&) = delete;
    CFaultFile& operator=(const CFaultFile&) = delete;

    std::size_t Read(void* pBuffer, std::size_t nCount) override {
        // The limit is tested before a read, not within it. With a limit of 1000 and reads of 600,
        // the first two succeed and bring the count to 1200, and the third throws. A limit of 0
        // fails the first read.
        if (m_nFailReadAfter && m_nRead >= *m_nFailReadAfter)
            throw CFileException("injected read failure", EIO, m_strPath);
        std::size_t n = 0;
        if (m_nPretend) {
            // Cannot go below zero, since no read returns more than what is left. The caller's
            // buffer stays untouched; at the end the result is 0, as for a real file.
            const std::uint64_t nLeft = *m_nPretend - m_nRead;
            n = static_cast<std::size_t>(std::min<std::uint64_t>(nCount, nLeft));
        } else {
            n = m_pReal->Read(pBuffer, nCount);
        }
        m_nRead += n;
        return n;
    }

    void Write(const void* pBuffer, std::size_t nCount) override {
        // The limit covers the bytes written through all handles together, like one disk filling
        // up. With a limit of 1000 and 900 written, a block of 100 still fits; a block of 200
        // writes 100, brings the count to 1000 and throws ENOSPC.
        if (m_services.m_nFailWriteAfter &&
            m_services.m_nWritten + nCount > *m_services.m_nFailWriteAfter) {
            // Part of the block goes to the disk before it is full.
            const std::size_t nPart =
                static_cast<std::size_t>(*m_services.m_nFailWriteAfter - m_services.m_nWritten);
            if (!m_bSink && nPart > 0)
                m_pReal->Write(pBuffer, nPart);
            m_services.m_nWritten += nPart;
            throw CFileException("injected write failure", ENOSPC, m_strPath);
        }
        if (m_bSink)
            m_services.m_sunkSizes[m_strPath] += nCount;
        else
            m_pReal->Write(pBuffer, nCount);
        // Comes after the write, so a real write that throws adds nothing to the count.
        m_services.m_nWritten += nCount;
    }

    // The real files' own copy (the kernel's, where it can) unless a fault must see the bytes go
    // by: a run over these services takes the branches a run over the real ones takes.
    std::uint64_t CopyTo(CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                         std::size_t nBufferSize) override {
        // The real copy needs a real file at both ends, so the destination is unwrapped too. A
        // foreign handle, a sink or a pretended file goes through the buffer instead.
        auto* pDest = dynamic_cast<CFaultFile*>(&dest);
        if (!pDest || !m_pReal || m_nPretend || m_nFailReadAfter || !pDest->m_pReal ||
            m_services.m_nFailWriteAfter)
            return CopyThroughBuffer(dest, nCount, pBuffer, nBufferSize);
        const std::uint64_t n = m_pReal->CopyTo(*pDest->m_pReal, nCount, pBuffer, nBufferSize);
        // The real copy bypasses Read and Write of this class, so both counts are kept up here, by
        // what was really copied.
        m_nRead += n;
        m_services.m_nWritten += n;
        return n;
    }

    std::uint64_t GetLength() override {
        if (m_nPretend)
            return *m_nPretend;
        if (m_bSink)
            return m_services.m_sunkSizes[m_strPath];
        // Announces more than can be read: a real file of 100 bytes with m_nShortBy 10 reports
        // 110, yet its reads end at 100.
        return m_pReal->GetLength() + m_nShortBy;
    }

    CFileIdentity GetIdentity() override {
        if (m_nPretend || m_bSink)
            return PretendIdentity(m_strPath, GetLength());
        CFileIdentity identity = m_pReal->GetIdentity();
        // Must match GetLength, or the two would disagree about the same open file.
        identity.m_nSize += m_nShortBy;
        return identity;
    }

    bool TimesShowChanges() override { return m_pReal ? m_pReal->TimesShowChanges() : true; }

    void TakeOwnerOf(const CFileIdentity& original) override {
        if (m_pReal)
            m_pReal->TakeOwnerOf(original);
    }

    // Through the services' own measure of the file's folder, with its faults and counts.
    bool GetFreeSpace(std::uint64_t& nFree) override {
        return m_services.GetFreeSpace(FolderOfPath(m_strPath), nFree);
    }

    std::uint64_t GetReservedBeyondEnd() override {
        // Zero means that nothing is injected; files opened for reading get the real answer in any
        // case.
        if (m_bCreated && m_services.m_nReservedBeyondEnd)
            return m_services.m_nReservedBeyondEnd;
        return m_pReal ? m_pReal->GetReservedBeyondEnd() : 0;
    }

    void StartFlush() override {
        if (m_pReal)
            m_pReal->StartFlush();
    }

    bool TryLock() override { return !m_pReal || m_pReal->TryLock(); }

    void Flush() override {
        // Counted before the fault, so the number includes flushes that fail.
        ++m_services.m_nFlushes;
        if (m_services.m_bFailFlush)
            throw CFileException("injected flush failure", EIO, m_strPath);
        if (m_pReal)
            m_pReal->Flush();
    }

    void Close() override {
        // The count and the real file are closed before the injected failure is thrown, so a
        // failing close leaks no descriptor. The destructor may count again; m_bClosed makes that
        // harmless.
        CountClosed();
        if (m_pReal)
            m_pReal->Close();
        if (m_services.m_bFailClose)
            throw CFileException("injected close failure", EIO, m_strPath);
    }

    std::string GetFileName() const override { return LastComponent(m_strPath); }

    // Faults and counts follow the name the file speaks of; a sunk file's count goes along.
    void NameAs(const std::string& strPath) override {
        // The old name is noted so that the Rename that follows knows the count has already moved.
        // A sink "a.part" with 500 bytes named "a.bin" has its 500 under "a.bin"; Rename from
        // "a.part" then only records the move. NameAs has to come before that Rename for the count
        // to survive.
        if (m_bSink) {
            m_services.m_sunkSizes[strPath] = m_services.m_sunkSizes[m_strPath];
            m_services.m_sunkSizes.erase(m_strPath);
            m_services.m_sinksNamed.insert(m_strPath);
        }
        if (m_pReal)
            m_pReal->NameAs(strPath);
        m_strPath = strPath;
    }

private:
    void CountOpen() {
        // The peak is taken after the increment, so it includes the file being opened.
        m_services.m_nMostOpen = std::max(m_services.m_nMostOpen, ++m_services.m_nOpen);
        if (m_bCreated)
            ++m_services.m_nOpenCreated;
    }
    void CountClosed() {
        if (!m_bClosed) {
            --m_services.m_nOpen;
            if (m_bCreated)
                --m_services.m_nOpenCreated;
        }
        m_bClosed = true;
    }

    CFaultFileServices& m_services;
    bool m_bClosed = false;
    // Null for pretended files and sinks.
    std::unique_ptr<CFileHandle> m_pReal;
    std::string m_strPath;
    bool m_bCreated = false;
    bool m_bSink = false;
    // Empty means no fault, which keeps a limit of 0 usable.
    std::optional<std::uint64_t> m_nFailReadAfter;
    std::uint64_t m_nShortBy = 0;
    std::optional<std::uint64_t> m_nPretend;
    std::uint64_t m_nRead = 0;
};

} // namespace

CFaultFileServices::CFaultFileServices() : m_real(PosixFileServices()) {}

// The services in use are remembered before the body replaces them. Several instances on one task
// set must be destroyed in reverse order, and the task set must outlive them all.
CFaultFileServices::CFaultFileServices(CTaskSet& taskSet)
    : m_real(PosixFileServices()), m_pTaskSet(&taskSet), m_pPrevious(&taskSet.Files()) {
    taskSet.UseFileServices(*this);
}

CFaultFileServices::~CFaultFileServices() {
    if (m_pTaskSet)
        m_pTaskSet->UseFileServices(*m_pPrevious);
}

// Compares characters, not path components: "a.bin" also matches "data.bin", and an empty ending
// matches every path. The size test keeps the subtraction from wrapping around.
bool CFaultFileServices::EndsWith(const std::string& strPath, const std::string& strEnding) {
    return strPath.size() >= strEnding.size() &&
           strPath.compare(strPath.size() - strEnding.size(), strEnding.size(), strEnding) == 0;
}

bool CFaultFileServices::Matches(const std::vector<std::string>& endings,
                                 const std::string& strPath) {
    for (const auto& strEnding : endings)
        if (EndsWith(strPath, strEnding))
            return true;
    return false;
}

bool CFaultFileServices::GetStatus(const std::string& strPath, CFileStatus& status) {
    ++m_nStatusQueries;
    // Each entry fails a single query and is then used up, so a retry gets past it. Erasing
    // invalidates the iterator, hence the return at once.
    for (auto it = m_failStatusOnce.begin(); it != m_failStatusOnce.end(); ++it) {
        if (EndsWith(strPath, it->first)) {
            errno = it->second;
            m_failStatusOnce.erase(it);
            return false;
        }
    }
    if (const auto* p = Find(m_pretendSize, strPath)) {
        status.m_attributes = 0;
        status.m_nSize = *p;
        return true;
    }
    return m_real.GetStatus(strPath, status);
}

bool CFaultFileServices::GetStoredName(const std::string& strPath, std::string& strName) {
    // A pretended file has no directory entry to look up, so the name asked for counts as the
    // stored one.
    if (Find(m_pretendSize, strPath)) {
        strName = LastComponent(strPath);
        return true;
    }
    return m_real.GetStoredName(strPath, strName);
}

bool CFaultFileServices::GetAttributes(const std::string& strPath, std::uint8_t& nAttributes) {
    ++m_nStatusQueries;
    // Sinks are looked up by their exact path; without this a file just created as a sink would
    // seem to be missing.
    if (Find(m_pretendSize, strPath) || m_sunkSizes.count(strPath)) {
        nAttributes = 0;
        return true;
    }
    return m_real.GetAttributes(strPath, nAttributes);
}

bool CFaultFileServices::Delete(const std::string& strPath) {
    // Runs before anything is decided, so a test can look at or change the disk at that moment,
    // even for a delete that then fails. Only deletes that succeed enter m_deleted.
    if (m_onDelete)
        m_onDelete(strPath);
    if (Matches(m_failDelete, strPath))
        return Fail(EACCES);
    if (Find(m_pretendSize, strPath)) {
        m_deleted.push_back(strPath);
        return true;
    }
    const bool bOk = m_real.Delete(strPath);
    if (bOk)
        m_deleted.push_back(strPath);
    return bOk;
}

bool CFaultFileServices::GetFreeSpace(const std::string& strFolder, std::uint64_t& nFree) {
    ++m_nFreeSpaceQueries;
    // Queries count from 1, and the bytes are appended at exactly one of them. The temporary
    // stream closes at the end of the statement, so the file has grown before the space is
    // measured.
    if (m_growth && m_growth->m_nAtQuery == m_nFreeSpaceQueries)
        std::ofstream(m_growth->m_strPath, std::ios::binary | std::ios::app)
            << m_growth->m_strBytes;
    // With m_nFailFreeSpaceFrom at 3, two queries succeed and the third and later ones fail; 0
    // turns this off.
    if (m_bFailFreeSpace ||
        (m_nFailFreeSpaceFrom > 0 && m_nFreeSpaceQueries >= m_nFailFreeSpaceFrom))
        return Fail(EIO);
    if (m_freeSpace.empty()) {
        if (!m_real.GetFreeSpace(strFolder, nFree))
            return false;
    } else {
        // The last value stays in the queue: 100 and 50 give 100, 50, 50 and so on.
        nFree = m_freeSpace.front();
        if (m_freeSpace.size() > 1)
            m_freeSpace.pop_front();
    }
    // Created files still open take space until they close. With 100 free and 30 held by each, two
    // open files leave 40 and four leave 0 rather than a wrapped number.
    const std::uint64_t nHeld = m_nHeldByOpenFile * static_cast<std::uint64_t>(m_nOpenCreated);
    nFree = nFree > nHeld ? nFree - nHeld : 0;
    return true;
}

std::unique_ptr<CFileHandle> CFaultFileServices::OpenRead(const std::string& strPath) {
    if (Matches(m_failOpenRead, strPath)) {
        errno = EACCES;
        return nullptr;
    }
    // Comes before the real open, which would not find a file that exists only in the table.
    if (Find(m_pretendSize, strPath))
        return std::make_unique<CFaultFile>(*this, nullptr, strPath);
    auto pReal = m_real.OpenRead(strPath);
    if (!pReal)
        return nullptr;
    return std::make_unique<CFaultFile>(*this, std::move(pReal), strPath);
}

std::unique_ptr<CFileHandle> CFaultFileServices::CreateWrite(const std::string& strPath,
                                                             std::uint32_t nMode) {
    // A create refused by its name is not counted, as the second test is then skipped. With
    // m_nFailCreateAt at 2, the second of the other creates fails and the third works again.
    if (Matches(m_failCreate, strPath) || ++m_nCreates == m_nFailCreateAt) {
        errno = EACCES;
        return nullptr;
    }
    if (Matches(m_sinkCreate, strPath)) {
        m_created.push_back(strPath);
        // Creating the same path again starts from zero, as truncating a real file would.
        m_sunkSizes[strPath] = 0;
        return std::make_unique<CFaultFile>(*this, strPath, true);
    }
    auto pReal = m_real.CreateWrite(strPath, nMode);
    if (!pReal)
        return nullptr;
    m_created.push_back(strPath);
    return std::make_unique<CFaultFile>(*this, std::move(pReal), strPath, true);
}

bool CFaultFileServices::Rename(const std::string& strFrom, const std::string& strTo,
                                bool bReplace) {
    // Rename faults go by the new name, not the old one.
    if (Matches(m_failRename, strTo))
        return Fail(EACCES);
    // Leaves the file under both names yet reports failure, as a rename that stopped halfway. Fail
    // comes after the link so that errno is EIO whatever the link did.
    if (Matches(m_failRenameKeepingBoth, strTo)) {
        ::link(strFrom.c_str(), strTo.c_str());
        return Fail(EIO);
    }
    // A sunk file takes its count along; one that speaks of its new name already has it there.
    if (m_sinksNamed.erase(strFrom)) {
        m_renamed.push_back(strFrom + " -> " + strTo);
        return true;
    }
    // A sink renamed while its handle has not been given the new name: its count moves here, and
    // the disk is not touched.
    if (const auto it = m_sunkSizes.find(strFrom); it != m_sunkSizes.end()) {
        m_sunkSizes[strTo] = it->second;
        m_sunkSizes.erase(strFrom);
        m_renamed.push_back(strFrom + " -> " + strTo);
        return true;
    }
    const bool bOk = m_real.Rename(strFrom, strTo, bReplace);
    if (bOk)
        m_renamed.push_back(strFrom + " -> " + strTo);
    return bOk;
}

bool CFaultFileServices::IsSameFile(const std::string& strPath1, const std::string& strPath2) {
    return m_real.IsSameFile(strPath1, strPath2);
}

bool CFaultFileServices::ReadLink(const std::string& strPath, std::string& strTarget) {
    return m_real.ReadLink(strPath, strTarget);
}

bool CFaultFileServices::GetIdentity(const std::string& strPath, CFileIdentity& identity) {
    // Built as the open handle builds it, so comparing a path with its handle finds the same inode
    // and size.
    if (const auto* p = Find(m_pretendSize, strPath)) {
        identity = PretendIdentity(strPath, *p);
        return true;
    }
    if (m_sunkSizes.count(strPath)) {
        identity = PretendIdentity(strPath, m_sunkSizes[strPath]);
        return true;
    }
    return m_real.GetIdentity(strPath, identity);
}

bool CFaultFileServices::FlushFolder(const std::string& strFolder, const std::string& strFileInIt) {
    if (m_bFailFlushFolder)
        return Fail(EIO);
    return m_real.FlushFolder(strFolder, strFileInIt);
}

bool CFaultFileServices::ListFolder(const std::string& strFolder, std::vector<std::string>& names) {
    // Counts attempts, including those the real services fail.
    ++m_nFolderReads;
    return m_real.ListFolder(strFolder, names);
}
