// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/Leftovers.h"

#include "operations/ChecksumList.h"
#include "operations/Error.h"
#include "operations/FileSteps.h"
#include "operations/RejoinScript.h"
#include "platform/FileServices.h"
#include "task/BatchName.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

namespace {

// Names a question or a warning shows before it counts the rest.
constexpr std::size_t NAMES_SHOWN = 3;

} // namespace

// Collects full paths in the order they are found: first the numbered parts after nLastPart, then
// the batch file, list and script. NamesOf keeps that order, so with three or more leftover parts
// the question names only parts and merely counts the rest.
std::vector<std::string> FindLeftovers(const std::string& strFolder,
                                       const std::string& strSourceName, std::uint64_t nLastPart,
                                       const CFilesBesideParts& written,
                                       const CFileIdentity& source, IFileServices& files) {
    std::vector<std::string> leftovers;
    // Only files: a folder of such a name is nobody's part.
    const auto isLeftover = [&](const std::string& strPath) {
        std::uint8_t nAttributes = 0;
        if (!files.GetAttributes(strPath, nAttributes) || (nAttributes & FILE_ATTR_DIRECTORY))
            return false;
        // The source can itself bear a part's name; it must stay out of the result, because
        // OfferToDeleteLeftovers deletes what it is given.
        return !NamesFile(files, strPath, source);
    };
    // The first number that is no leftover ends the search, so no upper bound is needed: with
    // nLastPart 3 and parts 4, 5 and 7 present, 4 and 5 are collected and 7 is not.
    for (std::uint64_t k = nLastPart + 1;; ++k) {
        const std::string strPart = JoinPath(strFolder, PartFileName(strSourceName, k));
        if (!isLeftover(strPart))
            break;
        leftovers.push_back(strPart);
    }
    const struct {
        bool bWritten;
        std::string strName;
    } others[] = {
        {written.m_bBatch, CBatchName::BatchFileName(strSourceName)},
        {written.m_bChecksums, CChecksumList::ListFileName(strSourceName)},
        {written.m_bScript, CRejoinScript::ScriptFileName(strSourceName)},
    };
    // A file flagged as written belongs to the current set, so it is skipped even though it
    // exists.
    for (const auto& other : others) {
        const std::string strPath = JoinPath(strFolder, other.strName);
        if (!other.bWritten && isLeftover(strPath))
            leftovers.push_back(strPath);
    }
    return leftovers;
}

// Five paths give three names and a count of 2; exactly three give no count, and an empty list
// gives an empty string.
std::string NamesOf(const std::vector<std::string>& paths) {
    std::string strNames;
    for (std::size_t i = 0; i < paths.size() && i < NAMES_SHOWN; ++i)
        strNames += (i > 0 ? ", " : "") + LastPathComponent(paths[i]);
    if (paths.size() > NAMES_SHOWN)
        strNames += FormatText(IDS_LEFTOVERS_MORE, std::to_string(paths.size() - NAMES_SHOWN));
    return strNames;
}

// Returns the leftovers that remain: the whole list on any answer but Yes, nothing once all are
// deleted. An empty list asks no question.
std::vector<std::string> OfferToDeleteLeftovers(const CRunnerContext& ctx,
                                                const std::vector<std::string>& leftovers) {
    if (leftovers.empty())
        return {};
    if (ctx.m_pWnd->Ask(Question::Leftovers, FormatText(IDS_LEFTOVERS_QUESTION, NamesOf(leftovers)),
                        LoadText(IDS_LEFTOVERS_CAPTION)) != Answer::Yes)
        return leftovers;
    for (const std::string& strPath : leftovers)
        DeleteOrFail(*ctx.m_pFiles, strPath);
    return {};
}
