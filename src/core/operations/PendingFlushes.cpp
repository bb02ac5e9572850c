// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/PendingFlushes.h"

#include <algorithm>
#include <sys/resource.h>

CPendingFlushes::CPendingFlushes(bool bFlush) : m_bFlush(bFlush), m_nMaxOpen(MaxOpen()) {}

std::size_t CPendingFlushes::MaxOpen() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return MAX_OPEN;
    return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 2), 1, MAX_OPEN);
}

void CPendingFlushes::Add(std::unique_ptr<CFileHandle> pFile) {
    if (!m_bFlush) {
        pFile->Close();
        return;
    }
    pFile->StartFlush();
    m_files.push_back(std::move(pFile));
    if (m_files.size() >= m_nMaxOpen)
        FlushAll();
}

void CPendingFlushes::FlushAll() {
    // The first fsync commits what the journal holds for all of them; the others then find
    // their bytes written.
    for (auto& pFile : m_files)
        pFile->Flush();
    for (auto& pFile : m_files)
        pFile->Close();
    m_files.clear();
}
