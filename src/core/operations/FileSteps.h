// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CError;
class CFileHandle;
class CFileIdentities;
class CHashThreads;
class IFileServices;
struct CFileIdentity;

// Steps that the divide, the batch file and the join share. Each failure names its path and the
// system's reason.

// Fails with 11101 unless strFolder is an existing folder.
void CheckDestFolder(IFileServices& files, const std::string& strFolder);

// Asks before replacing an existing file or folder at strPath with strMessage: false when
// there is none, true on Yes, with what is there in nAttributes. Any other answer aborts; a
// question that nobody could answer fails with IDS_ERR_NOT_REPLACED.
bool AskToReplace(const CRunnerContext& ctx, const std::string& strPath,
                  const std::string& strMessage, std::uint8_t& nAttributes);

// Deletes the file at strPath, whatever its mode (the folder decides); a failed delete fails with
// the generic error and leaves the file as it was.
void DeleteOrFail(IFileServices& files, const std::string& strPath);

// strPath names the file of identity (a link to it, or the file itself).
bool NamesFile(IFileServices& files, const std::string& strPath, const CFileIdentity& identity);

// Asks before replacing an existing file or folder at strPath with strMessage, as AskToReplace
// does, and on Yes deletes it; a failed delete fails with the generic error.
void RemoveExisting(const CRunnerContext& ctx, const std::string& strPath,
                    const std::string& strMessage);

// The replace question that names the path.
std::string ReplaceQuestion(const std::string& strPath);

// A run that writes many files measures the free space again before a file only where the last
// measure, less what was written since, leaves less than this much beyond that file: with room
// to spare it looks once per this many bytes, not for each of thousands of small files; near a
// full disk, before each.
constexpr std::uint64_t FREE_SPACE_MARGIN = 64u << 20;

// Where the free space measured last (nFree, by WaitForFreeSpace), less nSince bytes written
// after, leaves room for nNeeded more with FREE_SPACE_MARGIN to spare: no new measure needed.
constexpr bool HasRoomToSpare(std::uint64_t nFree, std::uint64_t nSince, std::uint64_t nNeeded) {
    return nFree >= nSince && nFree - nSince >= nNeeded &&
           nFree - nSince - nNeeded >= FREE_SPACE_MARGIN;
}

// Waits until the folder's volume has nNeeded bytes free. While it has not, the parts waiting
// for their flush are flushed first, and room that the file system holds past the end of
// pInFolder counts as free; only what is still missing then is asked about, Retry/Cancel.
// Cancel aborts; a question that nobody could answer fails with IDS_ERR_NO_SPACE, with the
// bytes needed and free. When the free space cannot be measured: fails with the generic error
// when bMustMeasure is set, and otherwise goes on. pInFolder, when given, is a file open in the
// folder: the volume is measured through it, without a walk along the folder's path. Returns
// the free space the last measure found (0 where none could be taken).
std::uint64_t WaitForFreeSpace(const CRunnerContext& ctx, const std::string& strFolder,
                               std::uint64_t nNeeded, bool bMustMeasure,
                               CFileHandle* pInFolder = nullptr);

// The error nError for a file that could not be opened, with the reason (errno, or that it is
// no regular file).
CError OpenFailure(IFileServices& files, ErrorNumber nError, const std::string& strPath);

// Sharing is only advisory here: a file whose length or times differ from those it had when it
// was opened was changed by someone else while it was read, even at the same length.
void ExpectUnchanged(CFileHandle& file, const CFileIdentity& atOpen, const std::string& strPath);

// After the last byte of a file's length a read must find its end: files of /proc and /sys
// report a length that is not what they hold. Where the file system keeps true lengths, the
// check of the file's identity that follows tells instead, without the read.
void ExpectEndOfFile(CFileHandle& file, void* pBuffer, const std::string& strPath);

// Forces the folder's entries to the disk before the originals go; fails with the generic error.
// strFileInIt is a file this run wrote into the folder.
void FlushFolder(IFileServices& files, const std::string& strFolder,
                 const std::string& strFileInIt);

// The last step of a run that deletes its originals, once everything it wrote is on the disk and
// every question is answered: nText is told, every file it read and wrote must still be the one
// it was, and the originals go, in order, each once. From the first delete on the run no longer
// stops. A failed delete fails with the generic error, its detail saying that strComplete (what
// the run wrote, see CompleteText) is complete and which original could not be deleted.
void DeleteOriginals(const CRunnerContext& ctx, const CFileIdentities& known,
                     const std::vector<std::string>& originals, unsigned nText,
                     const std::string& strComplete);
// "strFirst is complete", or "strFirst to strLast are complete".
std::string CompleteText(const std::string& strFirst, const std::string& strLast);

// Moves nCount bytes from source to dest in as few calls as the handles allow, fewer only where
// the source ends first; the bytes moved, 0 at the end. The handles may move them in the
// kernel, through pBuffer (COPY_BUFFER_SIZE bytes) where not. With hashes to feed (bit k of nFed
// for hash k), each hash sees them on its thread: read again beside the kernel's copy, or on
// their way through the hashes' buffers where the source cannot be read again.
std::uint64_t CopySpan(CFileHandle& source, CFileHandle& dest, std::uint64_t nCount, void* pBuffer,
                       CHashThreads* pHashes = nullptr, unsigned nFed = ~0u);

// How WriteNewFile writes its file.
struct CNewFileOptions {
    // Asked before what is there is replaced.
    std::string m_strQuestion;
    // The error when the file cannot be created.
    ErrorNumber m_nOpenError = 0;
    // Forces the file to the disk and records it in the context's written files.
    bool m_bFlush = false;
    // The name of the file divided, whose divide's hidden file the bytes go into until they are
    // all written.
    std::string m_strSourceName;
};

// Writes strText as the new file strPath in strFolder, as the files written after the last part
// are: the question before replacing what is there, the free-space check, the permission bits and
// owner of the context's source, the open error when it cannot be created, and the flush where
// asked for. The bytes go into the hidden file of the source's divide, which takes the name
// strPath once they are all written (and with the flush on the disk).
void WriteNewFile(const CRunnerContext& ctx, const std::string& strFolder,
                  const std::string& strPath, const std::string& strText,
                  const CNewFileOptions& options);
