// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/RejoinScript.h"

#include "operations/ChecksumList.h"
#include "operations/FileSteps.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

// Builds the text of a shell script that rejoins parts, and writes it out. AddPart gathers one
// line for each part, Finish sets these between the fixed header and body, and FinishAndWrite puts
// the result into the folder. Names pass through Quote on their way into the script's code, so
// it's becomes 'it'\''s' and the shell reads one word.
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

// Each part becomes an indented call within the script's parts function: a.001 of 500 bytes adds
// part 'a.001' 500. Calls must come in joining order, since the lines are kept as they arrive.
void CRejoinScript::AddPart(const std::string& strPartName, std::uint64_t nSize) {
    m_strParts += "    part " + Quote(strPartName) + " " + std::to_string(nSize) + "\n";
    ++m_nParts;
}

// Reads the gathered parts without changing them, so a further call with the same name gives the
// same text.
std::string CRejoinScript::Finish(const std::string& strSourceName) {
    // The parts are a function that the script calls once to look at them and once to copy
    // them; an empty source has none, and a function needs a command.
    return LoadText(IDS_SCRIPT_HEADER) + "joined=" + Quote(strSourceName) +
           "\nlist=" + Quote(CChecksumList::ListFileName(strSourceName)) +
           "\ncount=" + std::to_string(m_nParts) + "\nparts() {\n" +
           (m_strParts.empty() ? std::string("    :\n") : m_strParts) + "}\n" +
           LoadText(IDS_SCRIPT_BODY);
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
                  .m_bFlush = bFlush,
                  .m_strSourceName = strSourceName});
}
