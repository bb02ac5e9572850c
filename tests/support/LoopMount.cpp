#include "support/LoopMount.h"

#include "support/RunProgram.h"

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
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Written rather than reserved: btrfs counts what fallocate holds differently from data.
    std::vector<char> block(1 << 20, 'x');
    bool bOk = true;
    for (;;) {
        ::fsync(fd);
        ::syncfs(fd);
        const std::uint64_t nFree = FreeBytes();
        if (nFree <= nLeft)
            break;
        const std::size_t nWrite =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), nFree - nLeft));
        if (::write(fd, block.data(), nWrite) <= 0) {
            bOk = false;
            break;
        }
    }
    ::close(fd);
    return bOk;
}
