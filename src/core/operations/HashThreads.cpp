// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/HashThreads.h"

#include "operations/Error.h"
#include "operations/Sha256.h"
#include "platform/FileServices.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <new>
#include <stdexcept>

void CHashThreads::CFreeBuffers::operator()(char* pBuffers) const {
    ::operator delete[](pBuffers, BUFFER_ALIGNMENT);
}

CHashThreads::CHashThreads(std::size_t nHashes, std::function<void(std::size_t)> beforeBlock)
    : m_beforeBlock(std::move(beforeBlock)),
      m_pBuffers(
          static_cast<char*>(::operator new[]((BLOCKS + 1) * BLOCK_SIZE, BUFFER_ALIGNMENT))) {
    if (nHashes > 32)
        throw std::invalid_argument("at most 32 hashes");
    // Every hash is in place before a thread looks at one.
    m_hashes.resize(nHashes);
    for (CHash& hash : m_hashes)
        hash.m_pSha = std::make_unique<CSha256>();
    try {
        for (std::size_t k = 0; k < nHashes; ++k)
            m_hashes[k].m_thread = std::thread(&CHashThreads::Run, this, k);
    } catch (...) {
        Stop();
        throw;
    }
}

CHashThreads::~CHashThreads() {
    Stop();
}

void CHashThreads::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_handed.notify_all();
    for (CHash& hash : m_hashes) {
        if (hash.m_thread.joinable())
            hash.m_thread.join();
    }
}

void CHashThreads::Run(std::size_t nHash) {
    CHash& hash = m_hashes[nHash];
    const unsigned nBit = 1u << nHash;
    bool bFailed = false;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_handed.wait(lock, [&] { return m_bStop || hash.m_nPassed < m_nHanded; });
        if (m_bStop)
            return;
        const CEntry entry = m_entries[hash.m_nPassed % BLOCKS];
        const char* pBytes = &m_pBuffers[(hash.m_nPassed % BLOCKS) * BLOCK_SIZE];
        lock.unlock();
        std::string strDigest;
        std::exception_ptr failure;
        // After a failure the hash only passes the entries on, so that the copy never waits for
        // it; the failure itself ends the copy.
        if (!bFailed) {
            try {
                if (entry.m_nFed & nBit) {
                    if (m_beforeBlock)
                        m_beforeBlock(nHash);
                    hash.m_pSha->Update(pBytes, entry.m_nCount);
                }
                if (entry.m_nCut & nBit)
                    strDigest = hash.m_pSha->Finish();
            } catch (...) {
                failure = std::current_exception();
                bFailed = true;
            }
        }
        lock.lock();
        bool bWake = false;
        if (failure && !m_failure) {
            m_failure = failure;
            bWake = true;
        }
        if (entry.m_nCut & nBit) {
            hash.m_digests.push_back(std::move(strDigest));
            bWake = true;
        }
        ++hash.m_nPassed;
        // The copy is woken only when what it waits for may have come.
        if (bWake || (m_nWanted && hash.m_nPassed >= m_nWanted && SlowestPassed() >= m_nWanted))
            m_passed.notify_all();
    }
}

void CHashThreads::ThrowFailure() const {
    if (m_failure)
        std::rethrow_exception(m_failure);
}

std::uint64_t CHashThreads::SlowestPassed() const {
    std::uint64_t nSlowest = m_nHanded;
    for (const CHash& hash : m_hashes)
        nSlowest = std::min(nSlowest, hash.m_nPassed);
    return nSlowest;
}

char* CHashThreads::NextBuffer() {
    std::unique_lock<std::mutex> lock(m_mutex);
    ThrowFailure();
    // The entry BLOCKS before this one held the same buffer. When it is not free, the copy
    // waits until half the buffers are: the hashes have that much left to do meanwhile, and
    // the copy is woken once for several blocks rather than for each.
    if (SlowestPassed() + BLOCKS <= m_nHanded) {
        m_nWanted = m_nHanded - BLOCKS / 2;
        m_passed.wait(lock, [&] { return m_failure || SlowestPassed() >= m_nWanted; });
        m_nWanted = 0;
        ThrowFailure();
    }
    return &m_pBuffers[(m_nHanded % BLOCKS) * BLOCK_SIZE];
}

void CHashThreads::Hand(const CEntry& entry) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries[m_nHanded % BLOCKS] = entry;
        ++m_nHanded;
    }
    m_handed.notify_all();
}

std::uint64_t CHashThreads::Copy(CFileHandle& source, CFileHandle& dest, std::uint64_t nCount,
                                 unsigned nFed) {
    if (!source.CanReadAgain())
        return CopyThroughBuffers(source, dest, nCount, nFed);
    std::uint64_t nAt = source.GetPosition();
    char* pCopyBuffer = &m_pBuffers[BLOCKS * BLOCK_SIZE];
    std::uint64_t nDone = 0;
    while (nDone < nCount) {
        {
            // A failed hash ends the copy before the kernel moves more.
            std::lock_guard<std::mutex> lock(m_mutex);
            ThrowFailure();
        }
        const std::uint64_t nAsk = std::min(nCount - nDone, KERNEL_SPAN);
        const std::uint64_t nMoved = source.CopyTo(dest, nAsk, pCopyBuffer, BLOCK_SIZE);
        HashAgain(source, nAt, nMoved, nFed);
        nAt += nMoved;
        nDone += nMoved;
        // Fewer only where the source ends.
        if (nMoved < nAsk)
            break;
    }
    return nDone;
}

void CHashThreads::HashAgain(CFileHandle& source, std::uint64_t nAt, std::uint64_t nCount,
                             unsigned nFed) {
    for (std::uint64_t nDone = 0; nDone < nCount;) {
        char* pBuffer = NextBuffer();
        const std::size_t n = source.ReadAt(
            pBuffer, static_cast<std::size_t>(std::min<std::uint64_t>(nCount - nDone, BLOCK_SIZE)),
            nAt + nDone);
        // Bytes copied a moment ago that are gone: the file was cut meanwhile.
        if (n == 0)
            throw CError::Failed(IDS_ERR_OPERATION, source.GetFileName(),
                                 LoadText(IDS_REASON_SHORTER));
        Hand(CEntry{n, nFed, 0});
        nDone += n;
    }
}

std::uint64_t CHashThreads::CopyThroughBuffers(CFileHandle& source, CFileHandle& dest,
                                               std::uint64_t nCount, unsigned nFed) {
    std::uint64_t nDone = 0;
    while (nDone < nCount) {
        char* pBuffer = NextBuffer();
        const std::size_t n = source.Read(
            pBuffer, static_cast<std::size_t>(std::min<std::uint64_t>(nCount - nDone, BLOCK_SIZE)));
        if (n == 0)
            break;
        Hand(CEntry{n, nFed, 0});
        // The hashes read the buffer while it is written: neither changes it.
        dest.Write(pBuffer, n);
        nDone += n;
    }
    return nDone;
}

void CHashThreads::Cut(std::size_t nHash) {
    NextBuffer();
    ++m_hashes[nHash].m_nCuts;
    Hand(CEntry{0, 0, 1u << nHash});
}

std::string CHashThreads::Digest(std::size_t nHash) {
    CHash& hash = m_hashes[nHash];
    std::unique_lock<std::mutex> lock(m_mutex);
    if (hash.m_nCuts == 0)
        throw std::logic_error("no stream was cut");
    m_passed.wait(lock, [&] { return m_failure || !hash.m_digests.empty(); });
    ThrowFailure();
    --hash.m_nCuts;
    std::string strDigest = std::move(hash.m_digests.front());
    hash.m_digests.pop_front();
    return strDigest;
}

std::string CHashThreads::Finish(std::size_t nHash) {
    Cut(nHash);
    return Digest(nHash);
}
