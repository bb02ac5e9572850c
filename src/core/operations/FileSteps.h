#pragma once

#include "operations/Progress.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CFileHandle;
class CSha256;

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

// Moves nCount bytes from source to dest in as few calls as the handles allow, fewer only where
// the source ends first; the bytes moved, 0 at the end. With a hash to feed, the bytes come
// through pBuffer (COPY_BUFFER_SIZE bytes), read once, and each hash sees them on their way to
// dest; without one the handles may move them in the kernel.
std::uint64_t CopySpan(CFileHandle& source, CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                       CSha256* pHash = nullptr, CSha256* pWholeHash = nullptr);

// Writes strText as the new file strPath in strFolder, as the files written after the last part
// are: strQuestion before replacing what is there, the free-space check, nOpenError when it
// cannot be created; bFlush forces it to the disk.
void WriteNewFile(const CRunnerContext& ctx, const std::string& strFolder,
                  const std::string& strPath, const std::string& strQuestion,
                  const std::string& strText, ErrorNumber nOpenError, bool bFlush);
