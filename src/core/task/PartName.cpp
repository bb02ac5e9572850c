#include "task/PartName.h"

std::string PartFileName(const std::string& strName, std::uint64_t k) {
    std::string strDigits = std::to_string(k);
    if (strDigits.size() < 3)
        strDigits.insert(0, 3 - strDigits.size(), '0');
    return strName + "." + strDigits;
}

std::string JoinPath(const std::string& strFolder, const std::string& strName) {
    if (!strFolder.empty() && strFolder.back() == '/')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

std::string LastPathComponent(const std::string& strPath) {
    const auto nSlash = strPath.find_last_of('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

std::string FolderOfPath(const std::string& strPath) {
    const auto nSlash = strPath.find_last_of('/');
    if (nSlash == std::string::npos)
        return std::string();
    if (nSlash == 0)
        return "/";
    return strPath.substr(0, nSlash);
}

std::string SuggestNameFromPart(const std::string& strPartPath) {
    const std::string f = LastPathComponent(strPartPath);
    std::ptrdiff_t i = static_cast<std::ptrdiff_t>(f.size()) - 1;
    while (i >= 0 && f[i] >= '0' && f[i] <= '9')
        --i;
    if (i > 0 && f[i] == '.')
        return f.substr(0, static_cast<std::size_t>(i));
    return std::string();
}
