// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <string>

// A file system of the given kind (xfs, btrfs, ext4) made in an image file of nSize bytes and
// loop-mounted on a folder, unmounted and removed at the end. Mounting needs root and a loop
// device: where it cannot be done, Failure() says why and the test skips.
class CLoopMount {
public:
    CLoopMount(const std::string& strKind, std::uint64_t nSize,
               const std::string& strMkfsOptions = {});
    ~CLoopMount();
    CLoopMount(const CLoopMount&) = delete;
    CLoopMount& operator=(const CLoopMount&) = delete;

    // Empty when mounted.
    const std::string& Failure() const { return m_strFailure; }
    const std::string& Path() const { return m_strMount; }
    std::string operator/(const std::string& strName) const { return m_strMount + "/" + strName; }
    // Fills the file system up with a file of that name until no more than nLeft bytes are
    // free to the caller; false when it cannot.
    bool FillUpTo(const std::string& strName, std::uint64_t nLeft) const;
    std::uint64_t FreeBytes() const;

private:
    CTempDir m_dir;
    std::string m_strMount;
    std::string m_strFailure;
    bool m_bMounted = false;
};
