#include "operations/RejoinScript.h"

#include "operations/ChecksumList.h"
#include "operations/FileSteps.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

std::string CRejoinScript::Quote(const std::string& strText) {
    std::string strOut = "'";
    for (const char c : strText) {
        if (c == '\'')
            strOut += "'\\''";
        else
            strOut += c;
    }
    return strOut + "'";
}

std::string CRejoinScript::ScriptFileName(const std::string& strSourceName) {
    return LoadText(IDS_BATCH_NAME_PREFIX) + strSourceName + LoadText(IDS_SCRIPT_NAME_SUFFIX);
}

void CRejoinScript::AddPart(const std::string& strPartName) {
    m_strParts += " \\\n    " + Quote(strPartName);
}

std::string CRejoinScript::Finish(const std::string& strSourceName) {
    return LoadText(IDS_SCRIPT_HEADER) + "joined=" + Quote(strSourceName) +
           "\nlist=" + Quote(CChecksumList::ListFileName(strSourceName)) + "\nset --" + m_strParts +
           "\n" + LoadText(IDS_SCRIPT_BODY);
}

void CRejoinScript::FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                                   const std::string& strSourceName, bool bFlush) {
    ctx.m_pWnd->CheckAbort();
    ctx.m_pWnd->StepBegins(IDS_PROGRESS_CREATE_SCRIPT);
    const std::string strText = Finish(strSourceName);
    const std::string strPath = JoinPath(strFolder, ScriptFileName(strSourceName));
    WriteNewFile(ctx, strFolder, strPath, strText,
                 {.m_strQuestion = ReplaceQuestion(strPath),
                  .m_nOpenError = IDS_ERR_SCRIPT_OPEN,
                  .m_bFlush = bFlush});
}
