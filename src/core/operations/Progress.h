// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TaskWnd.h"
#include "task/TaskAction.h"

#include <cstddef>
#include <cstdint>

class CFileIdentities;
struct CFileIdentity;
class IFileServices;
class CPendingFlushes;
class CTaskSet;

// The divide reports one position for every block of this size that it has copied.
constexpr std::size_t COPY_BLOCK_SIZE = 32768;
// The most a divide moves in one go before it reports the blocks it covered: large enough that
// the calls cost nothing beside the bytes, small enough that the bar moves smoothly.
constexpr std::uint64_t COPY_SPAN_SIZE = 256 * COPY_BLOCK_SIZE;
// The most a join moves in one go before it tells the bytes and looks for Ctrl-C: one file is
// never one wait however large it is.
constexpr std::uint64_t JOIN_SPAN_SIZE = COPY_SPAN_SIZE;
// The buffer of a copy that goes through the program where the kernel cannot move the bytes
// (another file system); a copy that feeds a checksum goes through CHashThreads' own buffers.
constexpr std::size_t COPY_BUFFER_SIZE = 4 * COPY_BLOCK_SIZE;

// What a running operation reaches: the window it reports to, the task set it runs, the file
// system it works on, and where it records the files it writes when it will delete originals
// afterwards.
struct CRunnerContext {
    CTaskWnd* m_pWnd;
    CTaskSet* m_pTaskSet;
    IFileServices* m_pFiles;
    CFileIdentities* m_pWritten = nullptr;
    // Files written that wait open for their flush; they may hold room on the disk (XFS reserves
    // ahead of a file being written) until they are closed.
    CPendingFlushes* m_pWaiting = nullptr;
    // The file divided: what the files written beside its parts take their permission bits and
    // owner from.
    const CFileIdentity* m_pSource = nullptr;
};

// Bar position of a divide after nDone of nLength bytes.
int DividePosition(std::uint64_t nLength, std::uint64_t nDone);
// Bar position of a join before part nIndex (from 0) of nCount.
int JoinPosition(std::uint64_t nIndex, std::uint64_t nCount);
