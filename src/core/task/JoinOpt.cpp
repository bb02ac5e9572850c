#include "task/JoinOpt.h"

#include "platform/FileServices.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>

namespace {

bool Exists(IFileServices& files, const std::string& strPath) {
    std::uint8_t nAttributes = 0;
    return files.GetAttributes(strPath, nAttributes);
}

} // namespace

ErrorNumber CJoinOpt::Validate() {
    m_strErrorDetail.clear();
    m_strRefusedEntry.clear();
    m_refusedFault = PathFault::None;
    // An empty list leaves the name empty too: the list is what is missing, not a name.
    if (m_pFileList->IsEmpty()) {
        m_strErrorDetail = LoadText(IDS_REASON_NO_PARTS_LISTED);
        return IDS_ERR_NO_FILES;
    }
    const std::string strWhy = WhyNoFileName(m_strJoinedName);
    // Onto standard output no file takes the name.
    if (!strWhy.empty() && !m_bToStandardOutput) {
        m_strErrorDetail = ErrorDetail(m_strJoinedName, strWhy);
        return IDS_ERR_JOINED_NAME;
    }
    if (!m_strTooManyParts.empty() && m_pFileList->GetCount() == 1 &&
        m_pFileList->GetText(0) == m_strTooManyParts) {
        m_strErrorDetail = m_strTooManyParts;
        return IDS_ERR_TOO_MANY_PARTS;
    }
    return CTaskOpt::Validate();
}

std::string CJoinOpt::SetJoinedName(std::string strName) {
    m_strJoinedName = std::move(strName);
    return m_strJoinedName;
}

void CJoinOpt::ExpandParts(const std::string& strPart, std::uint64_t nMaxParts) {
    CFileList& list = *m_pFileList;
    CPartName part;
    if (!SplitPartName(strPart, part) || part.m_nDigits == 0) {
        list.Add(strPart);
        return;
    }
    const std::string& strStem = part.m_strStem;
    const std::uint64_t n = part.m_nNumber;
    if (n > 1 && n - 1 > nMaxParts) {
        m_strTooManyParts = strPart;
        list.Add(strPart);
        return;
    }
    // Parts numbered from zero (split -d): the one before the first comes first.
    const std::string strZero = PartFileName(strStem, 0);
    if (n > 0 && Exists(Files(), strZero))
        list.Add(strZero);
    for (std::uint64_t k = 1; k < n; ++k)
        list.Add(PartFileName(strStem, k));
    list.Add(strPart);
    const std::string strNext = PartFileName(strStem, n + 1);
    if (n > 1) {
        if (Exists(Files(), strNext))
            m_strNextPart = strNext;
        return;
    }
    // From the first part: the parts that follow it, as far as they go.
    std::uint64_t nCount = list.GetCount();
    for (std::uint64_t k = n + 1; Exists(Files(), PartFileName(strStem, k)); ++k) {
        if (++nCount > nMaxParts + 1) {
            list.RemoveAll();
            m_strTooManyParts = strPart;
            list.Add(strPart);
            return;
        }
        list.Add(PartFileName(strStem, k));
    }
}
