// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/JoinOpt.h"

#include "platform/FileServices.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>

namespace {

// "/d/f.003, f.004 and 7 more": the first path whole, the others by name.
std::string NamesOfParts(const std::vector<std::string>& paths, std::uint64_t nAll) {
    // The paths may be fewer than nAll counts, and the difference goes into the tail: 2 paths with
    // nAll 9 give "7" more.
    std::string strNames;
    for (const std::string& strPath : paths)
        strNames += strNames.empty() ? strPath : ", " + LastPathComponent(strPath);
    if (nAll > paths.size())
        strNames += FormatText(IDS_LEFTOVERS_MORE, std::to_string(nAll - paths.size()));
    return strNames;
}

} // namespace
// The order matters: each check returns at once, so an empty list is told before a bad name, and a
// bad name before a refused set. The base rules come last.
ErrorNumber CJoinOpt::Validate() {
    m_strErrorDetail.clear();
    m_strRefusedEntry.clear();
    m_refusedFault = PathFault::None;
    // An empty list leaves the name empty too: the list is what is missing, not a name.
    if (m_pFileList->IsEmpty()) {
        m_strErrorDetail = LoadText(IDS_REASON_NO_PARTS_LISTED);
        return IDS_ERR_NO_FILES;
    }
    // Without a number there is no set, and no joined name to derive from it.
    if (m_strJoinedName.empty() && !m_bToStandardOutput &&
        m_setRefusal == PartSetRefusal::NotNumbered && IsFoundSet()) {
        m_strErrorDetail = m_strSetDetail;
        return IDS_ERR_NOT_A_PART;
    }
    const std::string strWhy = WhyNoFileName(m_strJoinedName);
    // Onto standard output no file takes the name.
    if (!strWhy.empty() && !m_bToStandardOutput) {
        m_strErrorDetail = ErrorDetail(m_strJoinedName, strWhy);
        return IDS_ERR_JOINED_NAME;
    }
    // The refusal describes the list as ExpandParts filled it. Once an entry was changed, added or
    // removed it no longer applies, and the base rules decide.
    if (m_setRefusal != PartSetRefusal::None && IsFoundSet()) {
        m_strErrorDetail = m_strSetDetail;
        switch (m_setRefusal) {
        case PartSetRefusal::TooMany:
            return IDS_ERR_TOO_MANY_PARTS;
        case PartSetRefusal::Missing:
            return IDS_ERR_PARTS_MISSING;
        // NotNumbered has already returned above when the joined name was empty and a file was to
        // be written. With a name, or onto standard output, the listed files go on to the base
        // rules.
        case PartSetRefusal::NotNumbered:
        case PartSetRefusal::None:
            break;
        }
    }
    return CTaskOpt::Validate();
}

std::string CJoinOpt::SetJoinedName(std::string strName) {
    m_strJoinedName = std::move(strName);
    return m_strJoinedName;
}

// Replaces the whole list by the set found from strPart. A refusal is not returned but kept, with
// its detail, for Validate to report.
void CJoinOpt::ExpandParts(const std::string& strPart, std::uint64_t nMaxParts) {
    CFileList& list = *m_pFileList;
    const CPartSet set = CPartSet::Find(Files(), strPart, nMaxParts);
    list.RemoveAll();
    for (const std::string& strFound : set.GetParts())
        list.Add(strFound);
    // Copied from the list, not from the set: Add may store another name than the one given, and
    // IsFoundSet would then see a change that nobody made.
    m_foundParts.clear();
    for (std::uint32_t i = 0; i < list.GetCount(); ++i)
        m_foundParts.push_back(list.GetText(i));
    m_setRefusal = set.GetRefusal();
    m_strTooManyParts.clear();
    m_strSetDetail.clear();
    switch (m_setRefusal) {
    case PartSetRefusal::TooMany:
        m_strTooManyParts = strPart;
        m_strSetDetail = strPart;
        break;
    case PartSetRefusal::Missing:
        // A single missing part is told by its name, several by their count and the names at hand.
        m_strSetDetail =
            set.GetMissingCount() == 1
                ? FormatText(IDS_REASON_PART_MISSING, set.GetMissing()[0])
                : FormatTextArgs(IDS_REASON_PARTS_MISSING,
                                 {std::to_string(set.GetMissingCount()),
                                  NamesOfParts(set.GetMissing(), set.GetMissingCount())});
        break;
    case PartSetRefusal::NotNumbered:
        // A known first part is named as the one to start from; without one, strPart is reported
        // as having no number.
        m_strSetDetail = set.GetFirstPart().empty()
                             ? ErrorDetail(strPart, LoadText(IDS_REASON_NO_NUMBER))
                             : FormatText(IDS_REASON_START_FROM, set.GetFirstPart());
        break;
    case PartSetRefusal::None:
        break;
    }
}

// True only while the list equals ExpandParts' copy in count, order and text. An empty copy, as
// before the first ExpandParts, answers false.
bool CJoinOpt::IsFoundSet() const {
    if (m_foundParts.empty() || m_pFileList->GetCount() != m_foundParts.size())
        return false;
    for (std::uint32_t i = 0; i < m_pFileList->GetCount(); ++i) {
        // The counts are equal here, so GetAt is not null and the index fits both lists.
        if (*m_pFileList->GetAt(i) != m_foundParts[i])
            return false;
    }
    return true;
}
