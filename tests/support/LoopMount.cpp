// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LoopMount.h"

#include "support/RunProgram.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

CLoopMount::CLoopMount(const std::string& strKind, std::uint64_t nSize,
                       const std::string& strMkfsOptions)
    : m_strMount(m_dir.MakeFolder("mnt")) {
    if (::geteuid() != 0) {
        m_strFailure = "loop mounts need root";
        return;
    }
    const std::string strImage = m_dir / "image";
    if (::truncate(m_dir.Write("image", "").c_str(), static_cast<off_t>(nSize)) != 0) {
        m_strFailure = std::string("no image: ") + std::strerror(errno);
        return;
    }
    const CProgramRun mkfs =
        RunShell("command -v \"mkfs.$1\" >/dev/null || exit 127; force=; "
                 "[ \"$1\" = ext4 ] && force=-F; mkfs.\"$1\" -q $force $3 \"$2\" 2>&1",
                 {strKind, strImage, strMkfsOptions});
    if (mkfs.m_nStatus != 0) {
        m_strFailure =
            "mkfs." + strKind + " failed or is missing: " + mkfs.m_strOut + mkfs.m_strErr;
        return;
    }
    const CProgramRun mount = RunShell("mount -o loop \"$1\" \"$2\" 2>&1", {strImage, m_strMount});
    if (mount.m_nStatus != 0) {
        m_strFailure = "the image cannot be loop-mounted here: " + mount.m_strOut;
        return;
    }
    m_bMounted = true;
}

CLoopMount::~CLoopMount() {
    if (m_bMounted)
        ::umount2(m_strMount.c_str(), MNT_DETACH);
}

std::uint64_t CLoopMount::FreeBytes() const {
    struct statvfs sv {};
    if (::statvfs(m_strMount.c_str(), &sv) != 0)
        return 0;
    return static_cast<std::uint64_t>(sv.f_bavail) * sv.f_frsize;
}

bool CLoopMount::FillUpTo(const std::string& strName, std::uint64_t nLeft) const {
    const std::string strPath = *this / strName;
    // Written rather than reserved (btrfs counts what fallocate holds apart from data), and
    // measured with the file closed: XFS gives back the room it held past the end only then.
    std::vector<char> block(4u << 20, 'x');
    for (int nRound = 0; nRound < 10000; ++nRound) {
        const std::uint64_t nFree = FreeBytes();
        if (nFree <= nLeft)
            return true;
        const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        // Half of what is missing at a time: the file system's own room for its records (and
        // btrfs' estimate of it) keeps the free space from falling by exactly what is written.
        const std::uint64_t nMissing = nFree - nLeft;
        bool bWritten = true;
        for (std::uint64_t nWrite =
                 std::max<std::uint64_t>(nMissing / 2, std::min<std::uint64_t>(nMissing, 1u << 20));
             nWrite > 0 && bWritten;) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), nWrite));
            bWritten = ::write(fd, block.data(), n) > 0;
            nWrite -= n;
        }
        ::fsync(fd);
        ::close(fd);
        ::sync();
        if (!bWritten)
            return false;
    }
    return false;
}
