#include "operations/RejoinBatch.h"

#include "operations/Error.h"
#include "operations/FileSteps.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

bool CRejoinBatch::CanCarryName(const std::string& strName) {
    for (const char c : strName) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '"' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

std::string CRejoinBatch::Escape(const std::string& strName) {
    std::string strOut;
    strOut.reserve(strName.size());
    for (const char c : strName) {
        strOut += c;
        if (c == '%')
            strOut += '%';
    }
    return strOut;
}

std::string CRejoinBatch::BatchFileName(const std::string& strSourceName) {
    return LoadText(IDS_BATCH_NAME_PREFIX) + strSourceName + LoadText(IDS_BATCH_NAME_SUFFIX);
}

void CRejoinBatch::Start() {
    m_strText = LoadText(IDS_BATCH_HEADER) + "copy /b ";
    m_bHasParts = false;
}

void CRejoinBatch::AddPart(const std::string& strPartName) {
    m_strText += "\"" + Escape(strPartName) + "\" + ";
    m_bHasParts = true;
}

std::string CRejoinBatch::Finish(const std::string& strSourceName) {
    if (m_bHasParts) {
        // Drops the separator after the last part, keeping one blank.
        m_strText.resize(m_strText.size() - 2);
    } else {
        // An empty source: the batch file makes the empty file again.
        m_strText.resize(m_strText.size() - std::string("copy /b ").size());
        m_strText += "type nul > ";
    }
    m_strText += "\"" + Escape(strSourceName) + "\"";
    m_strText += LoadText(IDS_BATCH_FOOTER);
    return m_strText;
}

void CRejoinBatch::FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                                  const std::string& strSourceName, bool bFlush) {
    ctx.m_pWnd->PostMessage(WM_PROGRESS_TEXT, IDS_PROGRESS_CREATE_BATCH, 0);
    Finish(strSourceName);
    const std::string strPath = JoinPath(strFolder, BatchFileName(strSourceName));
    WriteNewFile(ctx, strFolder, strPath,
                 "The rejoin batch file already exists.\nDo you want to replace it?", m_strText,
                 IDS_ERR_BATCH_OPEN, bFlush);
}
