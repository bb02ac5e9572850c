#include "task/FileList.h"

#include "platform/FileServices.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cerrno>

CFileList::CFileList() : m_nCount(0), m_pHead(new CNode), m_pTail(m_pHead) {}

CFileList::~CFileList() {
    RemoveAll();
    delete m_pHead;
}

CFileList::CNode* CFileList::NodeAt(std::uint32_t nIndex) const {
    return nIndex < m_nCount ? m_nodes[nIndex] : nullptr;
}

const std::string* CFileList::GetAt(std::uint32_t nIndex) const {
    const CNode* pNode = NodeAt(nIndex);
    return pNode ? &pNode->m_strText : nullptr;
}

std::string CFileList::GetText(std::uint32_t nIndex) const {
    const std::string* pText = GetAt(nIndex);
    return pText ? *pText : std::string();
}

std::string CFileList::Add(std::string strText) {
    m_pTail->m_pNext = new CNode;
    m_nodes.push_back(m_pTail);
    m_pTail = m_pTail->m_pNext;
    ++m_nCount;
    return SetAt(m_nCount - 1, std::move(strText));
}

std::string CFileList::SetAt(std::uint32_t nIndex, std::string strText) {
    CNode* pNode = NodeAt(nIndex);
    if (!pNode)
        return std::string();
    pNode->m_strText = std::move(strText);
    if (IsValidPath(nIndex)) {
        const std::string strCopy = pNode->m_strText;
        std::string strStored;
        if (FileServices().GetStoredName(strCopy, strStored)) {
            const auto nSlash = strCopy.find_last_of('/');
            pNode->m_strText =
                (nSlash == std::string::npos ? std::string() : strCopy.substr(0, nSlash + 1)) +
                strStored;
        }
        // An entry that the stored name left as it was passed the check a moment ago.
        if (pNode->m_strText != strCopy && !IsValidPath(nIndex))
            pNode->m_strText = strCopy;
    }
    return pNode->m_strText;
}

bool CFileList::IsValidPath(std::uint32_t nIndex) const {
    return CheckPath(nIndex, nullptr);
}

std::string CFileList::GetInvalidReason(std::uint32_t nIndex) const {
    std::string strReason;
    CheckPath(nIndex, &strReason);
    return strReason;
}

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

} // namespace

bool CFileList::CheckPath(std::uint32_t nIndex, std::string* pReason) const {
    const auto fail = [pReason](std::string strReason) {
        if (pReason)
            *pReason = std::move(strReason);
        return false;
    };
    const std::string* pText = GetAt(nIndex);
    if (!pText)
        return fail(std::string());
    const std::string& strText = *pText;
    // Tested on the text alone: the system would read these as the name they are.
    if (strText.find_first_of("*?") != std::string::npos)
        return fail(LoadText(IDS_REASON_WILDCARD));
    if (strText.find_first_of("/\\") == std::string::npos)
        return fail(LoadText(IDS_REASON_NO_FOLDER));
    if (strText.size() > MAX_PATH_LENGTH || LongestName(strText) > MAX_NAME_LENGTH)
        return fail(ErrnoText(ENAMETOOLONG));
    CFileStatus status;
    if (!FileServices().GetStatus(strText, status))
        return fail(ErrnoText(errno));
    // A folder is never a file to work on, whatever other bits it carries.
    if (status.m_nAttribute == FILE_ATTR_VOLUME || (status.m_nAttribute & FILE_ATTR_DIRECTORY))
        return fail(ErrnoText(EISDIR));
    // Pipes, sockets and devices hold no length to divide or join.
    if (status.m_bSpecial)
        return fail(LoadText(IDS_REASON_NOT_REGULAR));
    return true;
}

bool CFileList::AreAllValid() const {
    if (m_nCount == 0)
        return false;
    for (std::uint32_t i = 0; i < m_nCount; ++i) {
        if (!IsValidPath(i))
            return false;
    }
    return true;
}

std::uint64_t CFileList::GetFileSize(std::uint32_t nIndex) const {
    if (!IsValidPath(nIndex))
        return 0;
    CFileStatus status;
    return FileServices().GetStatus(GetText(nIndex), status) ? status.m_nSize : 0;
}

void CFileList::RemoveAll() {
    while (m_pHead != m_pTail) {
        CNode* pNext = m_pHead->m_pNext;
        delete m_pHead;
        m_pHead = pNext;
    }
    m_nodes.clear();
    m_nCount = 0;
}
