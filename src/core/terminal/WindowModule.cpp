// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/WindowModule.h"

#include "terminal/TerminalWnd.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder of the running program, with its links resolved.
std::string ProgramFolder() {
    char szPath[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", szPath, sizeof szPath - 1);
    if (n <= 0)
        return std::string();
    const std::string strPath(szPath, static_cast<std::size_t>(n));
    return strPath.substr(0, strPath.find_last_of('/') + 1);
}

} // namespace

WindowRunner LoadWindowRunner(std::string& strWhy) {
    // Only the places fixed at build time, relative to the program's own folder: beside the
    // installed program, then beside the program in its build folder. Always a whole path: a
    // bare name would have the loader search LD_LIBRARY_PATH, where an empty entry is the
    // working folder and a module planted there would run as the program. A sanitizer's dlopen
    // would also search with its own run path, not the program's.
    const std::string strFolder = ProgramFolder();
    if (strFolder.empty()) {
        strWhy = std::string("/proc/self/exe: ") + std::strerror(errno);
        return nullptr;
    }
    std::string strModule;
    std::string_view strDirs = QUARVEL_MODULE_DIRS;
    while (!strDirs.empty()) {
        const std::string_view strDir = strDirs.substr(0, strDirs.find(':'));
        strDirs.remove_prefix(std::min(strDirs.size(), strDir.size() + 1));
        const std::string strCandidate = strFolder + std::string(strDir) + "/" + WINDOW_MODULE_NAME;
        if (strModule.empty())
            strModule = strCandidate;
        struct stat st {};
        if (::stat(strCandidate.c_str(), &st) == 0) {
            strModule = strCandidate;
            break;
        }
    }
    // Never unloaded: the window libraries keep state to the end of the process.
    void* pModule = ::dlopen(strModule.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!pModule) {
        const char* pszWhy = ::dlerror();
        strWhy = pszWhy ? pszWhy : strModule;
        return nullptr;
    }
    void* pSymbol = ::dlsym(pModule, WINDOW_RUNNER_SYMBOL);
    if (!pSymbol) {
        const char* pszWhy = ::dlerror();
        strWhy = pszWhy ? pszWhy : WINDOW_RUNNER_SYMBOL;
        return nullptr;
    }
    return reinterpret_cast<WindowRunner>(pSymbol);
}

int RunWindowModule(int nArgc, char** ppArgv, std::span<CTaskSet* const> taskSets, bool bShowDialog,
                    IRunInterrupt* pInterrupt, std::size_t* pnRun) {
    std::string strWhy;
    const WindowRunner pfnRunWindow = LoadWindowRunner(strWhy);
    if (!pfnRunWindow) {
        CTerminalWnd::PrintError(stderr, LoadText(IDS_ERR_NO_WINDOW_MODULE), strWhy);
        return 1;
    }
    return pfnRunWindow(nArgc, ppArgv, taskSets, bShowDialog, pInterrupt, pnRun);
}
