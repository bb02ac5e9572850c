// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <unistd.h>

// In a child process, before it runs what is tested: root becomes the user nobody (65534),
// without root's groups, since root writes into read-only folders and reads every file. Any
// other user stays as it is. False when the change failed.
inline bool BecomeOrdinaryUser() {
    if (::geteuid() != 0)
        return true;
    const gid_t nNobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nNobody) == 0 && ::setuid(nNobody) == 0;
}
