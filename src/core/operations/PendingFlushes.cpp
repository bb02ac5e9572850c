#include "operations/PendingFlushes.h"

void CPendingFlushes::Add(std::unique_ptr<CFileHandle> pFile) {
    if (!m_bFlush) {
        pFile->Close();
        return;
    }
    pFile->StartFlush();
    m_files.push_back(std::move(pFile));
    if (m_files.size() >= MAX_OPEN)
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
