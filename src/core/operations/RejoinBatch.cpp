#include "operations/RejoinBatch.h"

#include "operations/Error.h"
#include "operations/FileSteps.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "text/BatchEscape.h"
#include "text/Resource.h"
#include "text/StringTable.h"

std::string CRejoinBatch::Quoted(const std::string& strName) const {
    const auto encoded = m_codePage.Encode(strName);
    if (!encoded)
        throw CError::Failed(IDS_ERR_BATCH_NAME, strName, std::string());
    return "\"" + EscapeQuotedForBatch(*encoded) + "\"";
}

void CRejoinBatch::Start() {
    m_quotedParts.clear();
    m_strText.clear();
}

void CRejoinBatch::AddPart(const std::string& strPartName) {
    m_quotedParts.push_back(Quoted(strPartName));
}

std::string CRejoinBatch::Finish(const std::string& strSourceName) {
    const std::string strJoined = Quoted(strSourceName);
    // Every stop shows its message until a key is pressed: a batch file started from the
    // desktop closes its window as it ends.
    const std::string strStop = "& pause & exit /b 1)";
    // The first failing copy stops the rest; what it wrote is no joined file.
    const std::string strCopyChecked = "\r\nif errorlevel 1 (echo " +
                                       LoadText(IDS_BATCH_COPY_FAILED) + "& del " + strJoined +
                                       " 2>nul " + strStop;

    // Delayed expansion would take ! in a name for a variable.
    m_strText = LoadText(IDS_BATCH_HEADER) + "setlocal EnableExtensions DisableDelayedExpansion";
    for (const std::string& strPart : m_quotedParts)
        m_strText += "\r\nif not exist " + strPart + " (echo " + strPart +
                     LoadText(IDS_BATCH_PART_MISSING) + strStop;
    m_strText += "\r\nif exist " + strJoined + " (echo " + strJoined +
                 LoadText(IDS_BATCH_JOINED_EXISTS) + strStop;

    if (m_quotedParts.empty()) {
        // An empty source: the batch file makes the empty file again.
        m_strText += "\r\ntype nul > " + strJoined + strCopyChecked;
    }
    // One copy line while the parts fit; further lines append the next parts to the file.
    std::size_t i = 0;
    while (i < m_quotedParts.size()) {
        std::string strLine = "copy /b " + (i == 0 ? std::string() : strJoined + " + ");
        strLine += m_quotedParts[i++];
        while (i < m_quotedParts.size() &&
               strLine.size() + 3 + m_quotedParts[i].size() + 1 + strJoined.size() <= MAX_COPY_LINE)
            strLine += " + " + m_quotedParts[i++];
        m_strText += "\r\n" + strLine + " " + strJoined + strCopyChecked;
    }
    m_strText += LoadText(IDS_BATCH_FOOTER);
    return m_strText;
}

void CRejoinBatch::FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                                  const std::string& strSourceName, bool bFlush) {
    ctx.m_pWnd->CheckAbort();
    ctx.m_pWnd->PostMessage(WM_PROGRESS_TEXT, IDS_PROGRESS_CREATE_BATCH, 0);
    Finish(strSourceName);
    const std::string strPath = JoinPath(strFolder, BatchFileName(strSourceName));
    WriteNewFile(ctx, strFolder, strPath,
                 "The rejoin batch file already exists.\nDo you want to replace it?", m_strText,
                 IDS_ERR_BATCH_OPEN, bFlush);
}
