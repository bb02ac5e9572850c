// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/BrowseFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

// Tries a non-empty HOME first, then the password database entry of the real user id, then the
// root.
std::string GetBrowseFolder() {
    if (const char* pszHome = std::getenv("HOME"); pszHome && *pszHome)
        return pszHome;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}
