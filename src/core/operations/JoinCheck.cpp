// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/JoinCheck.h"

#include "operations/Error.h"
#include "operations/Sha256.h"
#include "platform/FileServices.h"
#include "task/FileList.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <unordered_map>

namespace {

// "/d/f.003, f.004 and 7 more": the first path whole, the others by name.
std::string NamesOfParts(const std::vector<std::string>& paths) {
    constexpr std::size_t NAMED = 5;
    std::string strNames;
    for (std::size_t i = 0; i < paths.size() && i < NAMED; ++i)
        strNames += i == 0 ? paths[i] : ", " + LastPathComponent(paths[i]);
    if (paths.size() > NAMED)
        strNames += FormatText(IDS_LEFTOVERS_MORE, std::to_string(paths.size() - NAMED));
    return strNames;
}

// The SHA-256 of a file's bytes; empty when it cannot be read.
std::string HashOfFile(IFileServices& files, const std::string& strPath) {
    auto pFile = files.OpenRead(strPath);
    if (!pFile)
        return std::string();
    CSha256 hash;
    std::vector<char> buffer(1 << 20);
    try {
        while (const std::size_t n = pFile->Read(buffer.data(), buffer.size()))
            hash.Update(buffer.data(), n);
    } catch (const CFileException&) {
        return std::string();
    }
    return hash.Finish();
}

} // namespace

void CJoinCheck::Prepare(IFileServices& files, const CFileList& parts, bool bUse, bool bFoundSet) {
    m_pFiles = &files;
    const std::uint32_t n = parts.GetCount();
    m_files.clear();
    for (std::uint32_t i = 0; i < n; ++i)
        m_files.push_back(parts.GetText(i));
    const std::string strFirst = n > 0 ? m_files[0] : std::string();
    m_strWholeName = SuggestNameFromPart(strFirst);
    if (!bUse || m_strWholeName.empty())
        return;
    const std::string strFolder = FolderOfPath(strFirst);
    const std::string strListPath =
        JoinPath(strFolder, CChecksumList::ListFileName(m_strWholeName));
    if (!m_sums.Read(files, strListPath))
        return;
    m_strListPath = strListPath;
    // A list of this name that cannot be read is never passed over as another's.
    if (m_sums.GetFirstBadLine() != 0)
        throw CError::Failed(
            IDS_ERR_LIST_UNREADABLE, m_strListPath,
            FormatText(m_sums.IsUtf16() ? IDS_REASON_LIST_UTF16 : IDS_REASON_LIST_LINE,
                       std::to_string(m_sums.GetFirstBadLine())));

    const auto byName = SortEntries();
    if (bFoundSet) {
        TakeListedParts(strFolder);
        MatchParts(strFolder, byName);
        m_bUsed = true;
    } else {
        const bool bNamesAPart = MatchParts(strFolder, byName);
        m_bUsed = bNamesAPart || m_nWhole >= 0;
        if (!m_bUsed) {
            m_strUnusedList = m_strListPath;
            return;
        }
    }
    m_bExact = m_partEntries == m_listedParts;
}

void CJoinCheck::TakeListedParts(const std::string& strFolder) {
    // A list of the whole file alone leaves the set as it is.
    if (m_listedParts.empty())
        return;
    const auto& entries = m_sums.GetEntries();
    std::unordered_map<std::string, std::size_t> inSet;
    for (std::size_t i = 0; i < m_files.size(); ++i)
        inSet.emplace(LastPathComponent(m_files[i]), i);
    std::vector<std::string> listed;
    std::vector<bool> taken(m_files.size(), false);
    std::vector<std::string> missing;
    for (const std::ptrdiff_t nEntry : m_listedParts) {
        const std::string& strName = entries[static_cast<std::size_t>(nEntry)].m_strName;
        const auto it = inSet.find(strName);
        if (it == inSet.end()) {
            missing.push_back(JoinPath(strFolder, strName));
            continue;
        }
        taken[it->second] = true;
        listed.push_back(m_files[it->second]);
    }
    // A list of this name whose parts are none of these is another divide's.
    if (listed.empty())
        throw CError::FailedAt(IDS_ERR_LIST_OTHER_DIVIDE, m_strListPath);
    // Every part the list names, before the first byte: a missing one is named at once.
    if (!missing.empty())
        throw CError::Failed(IDS_ERR_LISTED_MISSING, m_strListPath,
                             missing.size() == 1 ? FormatText(IDS_REASON_PART_MISSING, missing[0])
                                                 : FormatTextArgs(IDS_REASON_PARTS_MISSING,
                                                                  {std::to_string(missing.size()),
                                                                   NamesOfParts(missing)}));
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (!taken[i])
            m_leftOut.push_back(m_files[i]);
    }
    m_files = std::move(listed);
}

std::unordered_multimap<std::string, std::ptrdiff_t> CJoinCheck::SortEntries() {
    const auto& entries = m_sums.GetEntries();
    std::unordered_multimap<std::string, std::ptrdiff_t> byName;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto nEntry = static_cast<std::ptrdiff_t>(k);
        // Only the first line with the whole file's name counts as the whole; a later one is kept
        // as a part's.
        if (m_nWhole < 0 && entries[k].m_strName == m_strWholeName) {
            m_nWhole = nEntry;
            continue;
        }
        m_listedParts.push_back(nEntry);
        byName.emplace(entries[k].m_strName, nEntry);
    }
    return byName;
}

bool CJoinCheck::MatchParts(const std::string& strFolder,
                            const std::unordered_multimap<std::string, std::ptrdiff_t>& byName) {
    IFileServices& files = *m_pFiles;
    const std::size_t n = m_files.size();
    bool bNamesAPart = false;
    m_partEntries.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& strPart = m_files[i];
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

void CJoinCheck::FailPart(std::uint32_t i) const {
    // A list of another divide of the same name matches none of these parts: saying a sound part
    // is damaged would send the reader after the wrong file.
    bool bAnyMatches = false;
    for (std::uint32_t k = 0; k < m_files.size() && !bAnyMatches; ++k) {
        const std::string* pHash = PartHash(k);
        if (k == i || !pHash)
            continue;
        if (k < i) {
            bAnyMatches = true;
            break;
        }
        bAnyMatches = HashOfFile(*m_pFiles, m_files[k]) == *pHash;
    }
    if (!bAnyMatches && m_files.size() > 1)
        throw CError::FailedAt(IDS_ERR_LIST_OTHER_DIVIDE, m_strListPath);
    throw CError::FailedAt(IDS_ERR_PART_DAMAGED, m_files[i]);
}

void CJoinCheck::Confirm(const std::string& strWholeHash) const {
    if (!NeedsWholeHash())
        return;
    // The bytes decide: parts in another order still pass if the result has the listed hash.
    // Without a whole-file line nothing can pass here.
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
            return FormatText(IDS_REASON_NOT_LISTED, m_files[i]);
    }
    for (std::size_t i = 0; i < m_partEntries.size(); ++i) {
        const auto nEntry = static_cast<std::size_t>(m_partEntries[i]);
        if (joined[nEntry])
            return FormatText(IDS_REASON_TWICE, m_files[i]);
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
