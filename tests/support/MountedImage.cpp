// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MountedImage.h"

#include "support/RunProgram.h"

#include <unistd.h>

// Makes a 64 MB image in the temporary folder, formats it for the kind asked for and mounts it,
// first through the kernel and then through a FUSE driver. Each step runs as a shell command whose
// status decides whether to go on. A successful mount sets m_strPath and a failure sets m_strWhy
// instead; the destructor goes by m_strPath and m_strLoop to know what to undo.
CMountedImage::CMountedImage(const std::string& strKind) {
    if (::geteuid() != 0) {
        m_strWhy = "mounting takes root";
        return;
    }
    const std::string strImage = m_dir / "image";
    const std::string strMount = m_dir.MakeFolder("mnt");
    const std::string strMake = strKind == "vfat"    ? "mkfs.vfat \"$1\""
                                : strKind == "exfat" ? "mkfs.exfat \"$1\""
                                                     : "mkntfs -F -Q \"$1\"";
    const CProgramRun make =
        RunShell("truncate -s 64M \"$1\" && " + strMake + " >/dev/null 2>&1", {strImage});
    if (make.m_nStatus != 0) {
        m_strWhy = "no mkfs for " + strKind;
        return;
    }
    // The kernel's driver where there is one: the file system as a USB stick has it.
    if (RunShell("mount -o loop -t \"$3\" \"$1\" \"$2\" 2>/dev/null", {strImage, strMount, strKind})
            .m_nStatus == 0) {
        m_strPath = strMount;
        return;
    }
    // Starts as a failure, so that exfat without a loop device ends in the message below.
    CProgramRun fuse{1, {}, {}};
    if (strKind == "vfat") {
        fuse = RunShell("fusefat -o rw+ \"$1\" \"$2\" >/dev/null 2>&1", {strImage, strMount});
    } else if (strKind == "ntfs") {
        fuse = RunShell("ntfs-3g \"$1\" \"$2\" >/dev/null 2>&1", {strImage, strMount});
    } else {
        // exfat-fuse asks for a block device.
        const CProgramRun loop = RunShell("losetup -f --show \"$1\" 2>/dev/null", {strImage});
        if (loop.m_nStatus == 0 && !loop.m_strOut.empty()) {
            // Output "/dev/loop0\n" gives "/dev/loop0". Kept in the member before the driver runs,
            // so that the destructor detaches the device even when mounting fails.
            m_strLoop = loop.m_strOut.substr(0, loop.m_strOut.find('\n'));
            fuse =
                RunShell("mount.exfat-fuse \"$1\" \"$2\" >/dev/null 2>&1", {m_strLoop, strMount});
        }
    }
    if (fuse.m_nStatus == 0 && RunShell("mountpoint -q \"$1\"", {strMount}).m_nStatus == 0) {
        m_strPath = strMount;
        return;
    }
    m_strWhy = "no driver or no loop device for " + strKind;
}

// Unmounts before detaching, since a mounted file system still uses its loop device.
CMountedImage::~CMountedImage() {
    if (!m_strPath.empty())
        RunShell("umount \"$1\" 2>/dev/null || fusermount -u \"$1\"", {m_strPath});
    if (!m_strLoop.empty())
        RunShell("losetup -d \"$1\"", {m_strLoop});
}
