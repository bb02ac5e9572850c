// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/RecipientFiles.h"

#include "operations/HashThreads.h"

// Passes each finished part to the writers that were asked for and has them write their files at
// the end. A part's hash is cut in AddPart but its digest is fetched only in Write, so every
// AddPart call must come before Write.
CRecipientFiles::CRecipientFiles(bool bBatch, bool bChecksums, bool bScript, std::size_t nPartHash)
    : m_bBatch(bBatch), m_bChecksums(bChecksums), m_bScript(bScript), m_nPartHash(nPartHash) {}

void CRecipientFiles::AddPart(const std::string& strPartName, std::uint64_t nSize,
                              CHashThreads* pHashes) {
    if (m_bBatch)
        m_batch.AddPart(strPartName, nSize);
    if (m_bChecksums) {
        // The cut has to come before the next part's bytes are hashed, or they would count towards
        // this digest.
        pHashes->Cut(m_nPartHash);
        m_hashedParts.push_back(strPartName);
    }
    if (m_bScript)
        m_script.AddPart(strPartName, nSize);
}

void CRecipientFiles::Write(const CRunnerContext& ctx, const std::string& strFolder,
                            const std::string& strName, CHashThreads* pHashes,
                            const std::string& strWholeHash, bool bFlush) {
    // The batch file compares the joined file with the list's whole-file line.
    if (m_bBatch) {
        m_batch.SetWholeHash(strWholeHash);
        m_batch.FinishAndWrite(ctx, strFolder, strName, bFlush);
    }
    if (m_bChecksums) {
        // Names are kept in the order of the cuts, so each digest meets its own part.
        for (const std::string& strPartName : m_hashedParts)
            m_sums.AddPart(strPartName, pHashes->Digest(m_nPartHash));
        m_sums.FinishAndWrite(ctx, strFolder, strName, strWholeHash, bFlush);
    }
    if (m_bScript)
        m_script.FinishAndWrite(ctx, strFolder, strName, bFlush);
}
