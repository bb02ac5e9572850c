#include "terminal/WindowModule.h"

#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <climits>
#include <cstdio>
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
    // The module's folder beside the installed program first, then beside the program in its
    // build folder. The full path, not the loader's search: a sanitizer's dlopen would search
    // with its own run path, not the program's.
    const std::string strFolder = ProgramFolder();
    std::string strModule = WINDOW_MODULE_NAME;
    std::string_view strDirs = QUARVEL_MODULE_DIRS;
    while (!strFolder.empty() && !strDirs.empty()) {
        const std::string_view strDir = strDirs.substr(0, strDirs.find(':'));
        strDirs.remove_prefix(std::min(strDirs.size(), strDir.size() + 1));
        const std::string strCandidate = strFolder + std::string(strDir) + "/" + WINDOW_MODULE_NAME;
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
        std::fprintf(stderr, "%s: %s\n  %s\n", LoadText(IDS_ERROR_CAPTION).c_str(),
                     LoadText(IDS_ERR_NO_WINDOW_MODULE).c_str(), strWhy.c_str());
        return 1;
    }
    return pfnRunWindow(nArgc, ppArgv, taskSets, bShowDialog, pInterrupt, pnRun);
}
