#include "operations/JoinCheck.h"

#include "operations/Error.h"
#include "platform/FileServices.h"
#include "task/FileList.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <unordered_map>

void CJoinCheck::Prepare(IFileServices& files, const CFileList& parts, bool bUse) {
    const std::uint32_t n = parts.GetCount();
    const std::string strFirst = n > 0 ? parts.GetText(0) : std::string();
    m_strWholeName = SuggestNameFromPart(strFirst);
    if (!bUse || m_strWholeName.empty())
        return;
    const std::string strFolder = FolderOfPath(strFirst);
    const std::string strListPath =
        JoinPath(strFolder, CChecksumList::ListFileName(m_strWholeName));
    if (!m_sums.Read(files, strListPath))
        return;
    m_strListPath = strListPath;

    const bool bNamesAPart = MatchParts(files, parts, strFolder, SortEntries());
    m_bUsed = bNamesAPart || m_nWhole >= 0;
    if (!m_bUsed) {
        m_strUnusedList = m_strListPath;
        return;
    }
    if (m_sums.GetFirstBadLine() != 0)
        throw CError::Failed(
            IDS_ERR_LIST_UNREADABLE, m_strListPath,
            FormatText(IDS_REASON_LIST_LINE, std::to_string(m_sums.GetFirstBadLine())));
    m_bExact = m_partEntries == m_listedParts;
}

std::unordered_multimap<std::string, std::ptrdiff_t> CJoinCheck::SortEntries() {
    const auto& entries = m_sums.GetEntries();
    std::unordered_multimap<std::string, std::ptrdiff_t> byName;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto nEntry = static_cast<std::ptrdiff_t>(k);
        if (m_nWhole < 0 && entries[k].m_strName == m_strWholeName) {
            m_nWhole = nEntry;
            continue;
        }
        m_listedParts.push_back(nEntry);
        byName.emplace(entries[k].m_strName, nEntry);
    }
    return byName;
}

bool CJoinCheck::MatchParts(IFileServices& files, const CFileList& parts,
                            const std::string& strFolder,
                            const std::unordered_multimap<std::string, std::ptrdiff_t>& byName) {
    const std::uint32_t n = parts.GetCount();
    bool bNamesAPart = false;
    m_partEntries.assign(n, -1);
    m_partPaths.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        m_partPaths[i] = parts.GetText(i);
        const std::string& strPart = m_partPaths[i];
        const auto range = byName.equal_range(LastPathComponent(strPart));
        for (auto it = range.first; it != range.second; ++it) {
            // The name as the list's folder holds it must be this very file.
            const std::string strListed = JoinPath(strFolder, it->first);
            if (strListed == strPart || files.IsSameFile(strListed, strPart)) {
                m_partEntries[i] = it->second;
                bNamesAPart = true;
                break;
            }
        }
    }
    return bNamesAPart;
}

const std::string* CJoinCheck::PartHash(std::uint32_t i) const {
    if (!m_bUsed || i >= m_partEntries.size() || m_partEntries[i] < 0)
        return nullptr;
    return &m_sums.GetEntries()[static_cast<std::size_t>(m_partEntries[i])].m_strHash;
}

void CJoinCheck::Confirm(const std::string& strWholeHash) const {
    if (!NeedsWholeHash())
        return;
    if (m_nWhole >= 0 &&
        m_sums.GetEntries()[static_cast<std::size_t>(m_nWhole)].m_strHash == strWholeHash)
        return;
    throw CError::Failed(IDS_ERR_LIST_MISMATCH, m_strListPath, MismatchReason());
}

std::string CJoinCheck::MismatchReason() const {
    // The first difference that a reader can act on: a file the list does not know, a part
    // joined twice, a listed part missing, the order; only then the bytes themselves.
    const auto& entries = m_sums.GetEntries();
    // A list of the whole file alone names no part: only the bytes can differ.
    if (m_listedParts.empty())
        return FormatText(m_nWhole < 0 ? IDS_REASON_NO_WHOLE_LINE : IDS_REASON_WHOLE_DIFFERS,
                          m_strWholeName);
    std::vector<bool> joined(entries.size(), false);
    for (std::size_t i = 0; i < m_partEntries.size(); ++i) {
        if (m_partEntries[i] < 0)
            return FormatText(IDS_REASON_NOT_LISTED, m_partPaths[i]);
    }
    for (std::size_t i = 0; i < m_partEntries.size(); ++i) {
        const auto nEntry = static_cast<std::size_t>(m_partEntries[i]);
        if (joined[nEntry])
            return FormatText(IDS_REASON_TWICE, m_partPaths[i]);
        joined[nEntry] = true;
    }
    for (const std::ptrdiff_t nListed : m_listedParts) {
        if (!joined[static_cast<std::size_t>(nListed)])
            return FormatText(IDS_REASON_LEFT_OUT,
                              entries[static_cast<std::size_t>(nListed)].m_strName);
    }
    if (m_partEntries != m_listedParts)
        return LoadText(IDS_REASON_OTHER_ORDER);
    return FormatText(IDS_REASON_WHOLE_DIFFERS, m_strWholeName);
}
