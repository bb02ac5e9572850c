#include "task/FileList.h"

#include "platform/FileServices.h"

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
    const std::string* pText = GetAt(nIndex);
    if (!pText)
        return false;
    const std::string& strText = *pText;
    if (strText.find_first_of("*?") != std::string::npos)
        return false;
    if (strText.find_first_of("/\\") == std::string::npos)
        return false;
    if (strText.empty() || strText.size() > MAX_PATH_LENGTH)
        return false;
    CFileStatus status;
    if (!FileServices().GetStatus(strText, status))
        return false;
    // A folder is never a file to work on, whatever other bits it carries.
    if (status.m_nAttribute == FILE_ATTR_VOLUME || (status.m_nAttribute & FILE_ATTR_DIRECTORY))
        return false;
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
