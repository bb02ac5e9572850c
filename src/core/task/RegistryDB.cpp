/*
 * Takes the home folder from a non-empty HOME, else from the password entry, else the root.
 */
#include "task/RegistryDB.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

std::string CRegistryDB::GetBrowseFolder() const {
    if (const char* pszHome = std::getenv("HOME"); pszHome && *pszHome)
        return pszHome;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}
