// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileServices.h"

#include <cstddef>
#include <memory>
#include <vector>

// The files an operation has written and must have on the disk before it deletes an original.
// Each one's write-back starts as soon as it is handed over, while the next is written; the
// wait for all of them comes once, at the end. One fsync after another, each waited for in
// turn, would cost a journal commit per file.
class CPendingFlushes {
public:
    // Without bFlush nothing is forced to the disk: a file handed over is closed at once.
    explicit CPendingFlushes(bool bFlush);

    // Takes a file whose bytes are all written.
    void Add(std::unique_ptr<CFileHandle> pFile);
    // Waits until every file handed over is on the disk, and closes them. Throws
    // CFileException.
    void FlushAll();
    bool HasWaiting() const { return !m_files.empty(); }

    // Files kept open at most; past that the ones waiting are flushed then and there, so that a
    // divide into thousands of parts stays within the limit of open files. Half of the process's
    // limit where that is lower (ulimit -n), so that the source and the rest still open.
    static constexpr std::size_t MAX_OPEN = 256;
    static std::size_t MaxOpen();

private:
    bool m_bFlush;
    std::size_t m_nMaxOpen;
    std::vector<std::unique_ptr<CFileHandle>> m_files;
};
