// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"

#include <cstdint>
#include <string>
#include <vector>

struct CFileIdentity;
class IFileServices;

// Which of the files a divide can write beside its parts this one wrote.
struct CFilesBesideParts {
    bool m_bBatch = false;
    bool m_bChecksums = false;
    bool m_bScript = false;
};

// The files of an earlier divide of strSourceName in strFolder that this divide, which wrote
// nLastPart parts and the files of written beside them, did not write: the parts numbered
// after its last one up to the first missing number, and the batch file, checksum list and
// script that it did not write this time. They no longer belong to the parts beside them. A
// name that is the source itself is none of them.
std::vector<std::string> FindLeftovers(const std::string& strFolder,
                                       const std::string& strSourceName, std::uint64_t nLastPart,
                                       const CFilesBesideParts& written,
                                       const CFileIdentity& source, IFileServices& files);

// Asks once whether to delete the leftovers (their first few names and how many more); Yes
// deletes them, No keeps them. Answers the paths kept.
std::vector<std::string> OfferToDeleteLeftovers(const CRunnerContext& ctx,
                                                const std::vector<std::string>& leftovers);

// "a, b, c and 4 more": the first few names of the paths.
std::string NamesOf(const std::vector<std::string>& paths);
