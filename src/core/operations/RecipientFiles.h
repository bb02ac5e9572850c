// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/ChecksumList.h"
#include "operations/RejoinBatch.h"
#include "operations/RejoinScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CHashThreads;

// What a divide writes beside its parts for whoever rejoins them, each where it was asked for:
// the batch file, the checksum list and the rejoin script. The divide of a file and the divide
// of a stream tell it of each part as it is written and have it write the files at the end.
class CRecipientFiles {
public:
    // Where there is a list, the divide's hashes (hash nPartHash of each part, cut at its end)
    // are handed to both calls below.
    CRecipientFiles(bool bBatch, bool bChecksums, bool bScript, std::size_t nPartHash);

    // The part just written, of nSize bytes.
    void AddPart(const std::string& strPartName, std::uint64_t nSize, CHashThreads* pHashes);
    // Writes the files of the parts of strName into strFolder; strWholeHash is the whole file's
    // digest where there is a list. bFlush forces each to the disk and records it in the run's
    // written files.
    void Write(const CRunnerContext& ctx, const std::string& strFolder, const std::string& strName,
               CHashThreads* pHashes, const std::string& strWholeHash, bool bFlush);

private:
    const bool m_bBatch;
    const bool m_bChecksums;
    const bool m_bScript;
    const std::size_t m_nPartHash;
    CRejoinBatch m_batch;
    CChecksumList m_sums;
    CRejoinScript m_script;
    // The parts whose hashes are still to come: the copy goes on while they are made.
    std::vector<std::string> m_hashedParts;
};
