// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/RejoinBatch.h"

#include "operations/Error.h"
#include "operations/FileSteps.h"
#include "operations/Sha256.h"
#include "platform/FileServices.h"
#include "task/BatchName.h"
#include "task/PartName.h"
#include "text/BatchEscape.h"
#include "text/Resource.h"
#include "text/StringTable.h"

std::string CRejoinBatch::Escaped(const std::string& strName) const {
    const auto encoded = m_codePage.Encode(strName);
    if (!encoded)
        throw CError::Failed(IDS_ERR_BATCH_NAME, strName, std::string());
    return EscapeQuotedForBatch(*encoded);
}

void CRejoinBatch::AddPart(const std::string& strPartName, std::uint64_t nSize) {
    m_parts.push_back({Escaped(strPartName), nSize});
    m_nTotal += nSize;
}

namespace {

// Every stop shows its message until a key is pressed: a batch file started from the desktop
// closes its window as it ends. Once in its own folder it goes back where it was.
const char* const STOP = "& popd & pause & exit /b 1)";

// %~z of a file the interpreter cannot reach (a path over 260 characters) is empty. No name
// stands in the loop's body, where a %% and an F of the name would read as the variable.
std::string Measure(const std::string& strQuoted) {
    return "\r\nfor %%F in (" + strQuoted + ") do set \"size=%%~zF\"";
}

std::string Quoted(const std::string& strEscaped) {
    return "\"" + strEscaped + "\"";
}

} // namespace

std::string CRejoinBatch::TempFileName(const std::string& strSourceName) {
    // One name for each joined name, so that batch files of other files in the folder never meet.
    return "~rejoin-" + CSha256::Of(strSourceName).substr(0, 12) + ".tmp";
}

std::string CRejoinBatch::HashFileName(const std::string& strSourceName) {
    return "~rejoin-" + CSha256::Of(strSourceName).substr(0, 12) + ".sha";
}

std::string CRejoinBatch::Finish(const std::string& strSourceName) {
    const std::string strJoined = Quoted(Escaped(strSourceName));
    const std::string strTemp = Quoted(TempFileName(strSourceName));
    m_strText = LoadText(IDS_BATCH_HEADER) + EnterOwnFolder() + CheckParts(strJoined) +
                CopyParts(strTemp) +
                CheckJoined(strTemp, Quoted(HashFileName(strSourceName)), strJoined) +
                LoadText(IDS_BATCH_FOOTER);
    return m_strText;
}

std::string CRejoinBatch::EnterOwnFolder() {
    // Delayed expansion would take ! in a name for a variable. The parts lie beside the batch
    // file, wherever it was started from ("Run as administrator" starts it in the system
    // folder); pushd gives no usable status in every interpreter, errorlevel does.
    return "setlocal EnableExtensions DisableDelayedExpansion\r\n(call )\r\npushd \"%~dp0\""
           "\r\nif errorlevel 1 (echo " +
           LoadText(IDS_BATCH_NO_FOLDER) + "& pause & exit /b 1)\r\nset \"stop=\"";
}

std::string CRejoinBatch::CheckParts(const std::string& strJoined) const {
    // The texts of a wrong part stand once in variables, not on each part's line.
    std::string strText = "\r\nset \"missing=" + LoadText(IDS_BATCH_PART_MISSING) +
                          "\"\r\nset \"folder=" + LoadText(IDS_BATCH_PART_FOLDER) +
                          "\"\r\nset \"unread=" + LoadText(IDS_BATCH_PART_UNREAD) + "\"";
    // Every part is looked at before anything is written, and every wrong one is named.
    const std::string strBad = "& set stop=1)";
    for (const CPart& part : m_parts) {
        const std::string strPart = Quoted(part.m_strEscaped);
        const std::string strSize = std::to_string(part.m_nSize);
        strText += Measure(strPart) + "\r\nif not exist " + strPart + " (echo " + strPart +
                   "%missing%" + strBad + " else if exist \"" + part.m_strEscaped + "\\*\" (echo " +
                   strPart + "%folder%" + strBad + " else if \"%size%\"==\"\" (echo " + strPart +
                   "%unread%" + strBad + " else if not \"%size%\"==\"" + strSize + "\" (echo " +
                   strPart + LoadText(IDS_BATCH_HOLDS) + "%size%" +
                   FormatText(IDS_BATCH_PART_SIZE, strSize) + strBad;
    }
    strText += "\r\nif defined stop (popd & pause & exit /b 1)";
    strText += "\r\nif exist " + strJoined + " (echo " + strJoined +
               LoadText(IDS_BATCH_JOINED_EXISTS) + STOP;
    return strText;
}

std::string CRejoinBatch::CopyParts(const std::string& strTemp) const {
    // What an interrupted run left under the temporary name goes first.
    std::string strText = "\r\nif exist " + strTemp + " del /f " + strTemp + " 2>nul\r\nif exist " +
                          strTemp + " (echo " + strTemp + LoadText(IDS_BATCH_TEMP_LEFT) + STOP;
    // The first failing copy stops the rest; what it wrote is no joined file. A copy that made
    // nothing at all could not write into the folder.
    const std::string strCopyChecked =
        "\r\nif errorlevel 1 if not exist " + strTemp + " (echo " +
        LoadText(IDS_BATCH_NOT_WRITTEN) + STOP + "\r\nif errorlevel 1 (echo " +
        LoadText(IDS_BATCH_COPY_FAILED) + "& del " + strTemp + " 2>nul " + STOP;
    const std::string& strJoined = strTemp;
    if (m_parts.empty()) {
        // An empty source: the batch file makes the empty file again.
        strText += "\r\ntype nul > " + strJoined + strCopyChecked;
    }
    // One copy line while the parts fit; further lines append the next parts to the file.
    std::size_t i = 0;
    while (i < m_parts.size()) {
        std::string strLine = "copy /b " + (i == 0 ? std::string() : strJoined + " + ");
        strLine += Quoted(m_parts[i++].m_strEscaped);
        while (i < m_parts.size() &&
               strLine.size() + 3 + m_parts[i].m_strEscaped.size() + 2 + 1 + strJoined.size() <=
                   MAX_COPY_LINE)
            strLine += " + " + Quoted(m_parts[i++].m_strEscaped);
        strText += "\r\n" + strLine + " " + strJoined + strCopyChecked;
    }
    return strText;
}

std::string CRejoinBatch::CheckJoined(const std::string& strTemp, const std::string& strHashFile,
                                      const std::string& strJoined) const {
    // A copy that could not open a file can still leave errorlevel 0: the joined name only for
    // a file of the source's length.
    const std::string strDelete = "& del " + strTemp + " 2>nul " + STOP;
    const std::string strTotal = std::to_string(m_nTotal);
    std::string strText = "\r\nif not exist " + strTemp + " (echo " +
                          LoadText(IDS_BATCH_NOT_WRITTEN) + STOP + Measure(strTemp) +
                          "\r\nif not \"%size%\"==\"" + strTotal + "\" (echo " + strTemp +
                          LoadText(IDS_BATCH_HOLDS) + "%size%" +
                          FormatText(IDS_BATCH_JOINED_SIZE, strTotal) + strDelete;
    if (!m_strWholeHash.empty()) {
        // certutil (Windows 7 and later) prints a line before the digest, which older versions
        // write in pairs with blanks between them. call lets a batch file stand in for it. Only
        // 64 hexadecimal digits are a digest; anything else is an answer that checks nothing.
        strText +=
            "\r\nset \"sum=\"\r\ncall certutil -hashfile " + strTemp + " SHA256 > " + strHashFile +
            " 2>nul\r\nif not errorlevel 1 for /f \"usebackq skip=1 delims=\" "
            "%%H in (" +
            strHashFile + ") do if not defined sum set \"sum=%%H\"\r\ndel " + strHashFile +
            " 2>nul\r\nif defined sum set \"sum=%sum: =%\"\r\nif defined sum if "
            "\"%sum:~63,1%\"==\"\" set \"sum=\"\r\nif defined sum if not \"%sum:~64%\"==\"\" "
            "set \"sum=\"\r\nif defined sum for /f \"delims=0123456789abcdefABCDEF\" %%X in "
            "(\"%sum%\") do set \"sum=\"\r\nif not defined sum (echo " +
            LoadText(IDS_BATCH_NOT_CHECKED) + ") else if /i not \"%sum%\"==\"" + m_strWholeHash +
            "\" (echo " + LoadText(IDS_BATCH_HASH_DIFFERS) + strDelete + " else echo " +
            LoadText(IDS_BATCH_HASH_OK);
    }
    // A file that took the joined name meanwhile is never replaced.
    strText += "\r\nif exist " + strJoined + " (echo " + strJoined +
               LoadText(IDS_BATCH_JOINED_EXISTS) + strDelete + "\r\nren " + strTemp + " " +
               strJoined + "\r\nif errorlevel 1 (echo " + strTemp +
               LoadText(IDS_BATCH_RENAME_FAILED) + strDelete + "\r\npopd";
    return strText;
}

void CRejoinBatch::FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                                  const std::string& strSourceName, bool bFlush) {
    ctx.m_pWnd->CheckAbort();
    ctx.m_pWnd->StepBegins(IDS_PROGRESS_CREATE_BATCH);
    Finish(strSourceName);
    const std::string strPath = JoinPath(strFolder, CBatchName::BatchFileName(strSourceName));
    WriteNewFile(
        ctx, strFolder, strPath, m_strText,
        {.m_strQuestion = "The rejoin batch file already exists.\nDo you want to replace it?",
         .m_nOpenError = IDS_ERR_BATCH_OPEN,
         .m_bFlush = bFlush,
         .m_strSourceName = strSourceName});
}
