// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TempDir.h"

#include <string>

// A file system of one kind ("vfat", "exfat", "ntfs") in an image file, mounted by the kernel
// where it has the driver and through the FUSE driver where it has not, as USB sticks and
// Windows disks are met. Unmounted on destruction. Mounting takes root and the tools that
// scripts/setup installs; where it cannot be done, Path() is empty and Why() says why.
class CMountedImage {
public:
    explicit CMountedImage(const std::string& strKind);
    ~CMountedImage();
    CMountedImage(const CMountedImage&) = delete;
    CMountedImage& operator=(const CMountedImage&) = delete;

    // The mounted folder, empty when it could not be mounted.
    const std::string& Path() const { return m_strPath; }
    const std::string& Why() const { return m_strWhy; }

private:
    CTempDir m_dir;
    std::string m_strPath;
    std::string m_strLoop;
    std::string m_strWhy;
};
