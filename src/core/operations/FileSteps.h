#pragma once

#include "operations/Progress.h"

#include <cstdint>
#include <string>

// Steps that the divide, the batch file and the join share.

// Asks before replacing an existing file or folder at strPath with strMessage; on Yes makes the
// file writable and deletes it. A refusal aborts; a failed delete fails with the generic error.
void RemoveExisting(const CRunnerContext& ctx, const std::string& strPath,
                    const std::string& strMessage);

// The replace question that names the path.
std::string ReplaceQuestion(const std::string& strPath);

// Waits until the folder's volume has nNeeded bytes free, asking Retry/Cancel while it has not.
// When the free space cannot be measured: fails with the generic error when bMustMeasure is set,
// and otherwise goes on.
void WaitForFreeSpace(const CRunnerContext& ctx, const std::string& strFolder,
                      std::uint64_t nNeeded, bool bMustMeasure);

// Forces the folder's entries to the disk before the originals go; fails with the generic error.
void FlushFolder(const std::string& strFolder);
