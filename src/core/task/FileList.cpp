// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/FileList.h"

#include "platform/FileServices.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cerrno>

namespace {

// The longest component of a path, in bytes.
std::size_t LongestName(const std::string& strPath) {
    std::size_t nLongest = 0;
    std::size_t nStart = 0;
    while (nStart <= strPath.size()) {
        std::size_t nEnd = strPath.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = strPath.size();
        nLongest = std::max(nLongest, nEnd - nStart);
        nStart = nEnd + 1;
    }
    return nLongest;
}

// The part of the path check made on the text alone. Any other byte, '*' and '?' among them, is
// part of an ordinary name here.
bool CheckText(const std::string& strText, std::string* pReason) {
    const auto fail = [pReason](std::string strReason) {
        if (pReason)
            *pReason = std::move(strReason);
        return false;
    };
    if (strText.empty())
        return fail(LoadText(IDS_REASON_NO_FILE_GIVEN));
    if (strText.find_first_of("/\\") == std::string::npos)
        return fail(LoadText(IDS_REASON_NO_FOLDER));
    if (strText.size() > MAX_PATH_LENGTH || LongestName(strText) > MAX_NAME_LENGTH)
        return fail(ErrnoText(ENAMETOOLONG));
    return true;
}

} // namespace

const std::string* CFileList::GetAt(std::uint32_t nIndex) const {
    return nIndex < m_entries.size() ? &m_entries[nIndex] : nullptr;
}

std::string CFileList::GetText(std::uint32_t nIndex) const {
    const std::string* pText = GetAt(nIndex);
    return pText ? *pText : std::string();
}

std::string CFileList::Add(std::string strText) {
    m_entries.emplace_back();
    return SetAt(GetCount() - 1, std::move(strText));
}

std::string CFileList::SetAt(std::uint32_t nIndex, std::string strText) {
    if (nIndex >= m_entries.size())
        return std::string();
    std::string& strEntry = m_entries[nIndex];
    strEntry = std::move(strText);
    // The text stays as given unless the file system stores another name for the file: where
    // it never does (case-sensitive names), storing an entry looks at nothing; a join lists
    // thousands. Elsewhere only a text that can name a file is looked up, and the stored name
    // comes first: where it is the name as given, the text stays whether or not it passes.
    IFileServices& files = Files();
    std::string strStored;
    if (files.StoresNamesAsGiven() || !CheckText(strEntry, nullptr) ||
        !files.GetStoredName(strEntry, strStored))
        return strEntry;
    const std::string strGiven = strEntry;
    const auto nSlash = strGiven.find_last_of('/');
    std::string strResolved =
        (nSlash == std::string::npos ? std::string() : strGiven.substr(0, nSlash + 1)) + strStored;
    if (strResolved == strGiven)
        return strEntry;
    // Another name: taken only when the text given and the one it becomes both pass.
    if (!IsValidPath(nIndex))
        return strEntry;
    strEntry = std::move(strResolved);
    if (!IsValidPath(nIndex))
        strEntry = strGiven;
    return strEntry;
}

bool CFileList::IsValidPath(std::uint32_t nIndex) const {
    return CheckPath(nIndex, nullptr);
}

std::string CFileList::GetInvalidReason(std::uint32_t nIndex) const {
    std::string strReason;
    CheckPath(nIndex, &strReason);
    return strReason;
}

bool CFileList::CheckPath(std::uint32_t nIndex, std::string* pReason, PathFault* pFault) const {
    const auto fail = [pReason, pFault](PathFault fault, std::string strReason) {
        if (pReason)
            *pReason = std::move(strReason);
        if (pFault)
            *pFault = fault;
        return false;
    };
    if (pFault)
        *pFault = PathFault::None;
    const std::string* pText = GetAt(nIndex);
    if (!pText)
        return fail(PathFault::Missing, std::string());
    const std::string& strText = *pText;
    if (std::string strReason; !CheckText(strText, &strReason))
        return fail(PathFault::Text, strReason);
    CFileStatus status;
    if (!Files().GetStatus(strText, status)) {
        const int nErrno = errno;
        return fail(nErrno == ENOENT ? PathFault::Missing : PathFault::Other, ErrnoText(nErrno));
    }
    // A folder is never a file to work on, whatever other bits it carries.
    if (status.m_attributes & FILE_ATTR_DIRECTORY)
        return fail(PathFault::Folder, ErrnoText(EISDIR));
    // Pipes, sockets and devices hold no length to divide or join.
    if (status.m_bSpecial)
        return fail(status.m_bStream ? PathFault::Stream : PathFault::Other,
                    LoadText(IDS_REASON_NOT_REGULAR));
    return true;
}

bool CFileList::AreAllValid() const {
    if (m_entries.empty())
        return false;
    for (std::uint32_t i = 0; i < GetCount(); ++i) {
        if (!IsValidPath(i))
            return false;
    }
    return true;
}

std::uint64_t CFileList::GetFileSize(std::uint32_t nIndex) const {
    if (!IsValidPath(nIndex))
        return 0;
    CFileStatus status;
    return Files().GetStatus(GetText(nIndex), status) ? status.m_nSize : 0;
}

void CFileList::RemoveAll() {
    m_entries.clear();
}
