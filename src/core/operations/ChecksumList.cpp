// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/ChecksumList.h"

#include "operations/Error.h"
#include "operations/FileSteps.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>
#include <string>

namespace {

// A SHA-256 hash has 32 bytes, each written as two hex digits.
constexpr std::size_t HASH_DIGITS = 64;
// A list of a million parts takes about a hundred megabytes; anything far larger is not ours.
constexpr std::uint64_t MAX_LIST_SIZE = 512u << 20;
constexpr const char* TAG_START = "SHA256 (";
constexpr const char* TAG_END = ") = ";
constexpr const char* UTF8_BOM = "\xEF\xBB\xBF";

bool NeedsEscape(const std::string& strName) {
    return strName.find_first_of("\\\n\r") != std::string::npos;
}

// sha256sum reads the digits in either case; they are compared in lower case.
bool ToHash(std::string& strHash) {
    for (char& c : strHash) {
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
        else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

std::string CChecksumList::ListFileName(const std::string& strSourceName) {
    return strSourceName + LoadText(IDS_CHECKSUM_NAME_SUFFIX);
}

std::string CChecksumList::Line(const std::string& strHash, const std::string& strName) {
    // sha256sum reads "-" as its standard input.
    if (!NeedsEscape(strName))
        return strHash + "  " + (strName == "-" ? "./-" : strName) + "\n";
    // The backslash in front marks the name as escaped for the reader, so the name a\b gives
    // \HASH, two blanks and a\\b.
    std::string strLine = "\\" + strHash + "  ";
    for (const char c : strName) {
        if (c == '\\')
            strLine += "\\\\";
        else if (c == '\n')
            strLine += "\\n";
        else if (c == '\r')
            strLine += "\\r";
        else
            strLine += c;
    }
    return strLine + "\n";
}

namespace {

// The name of an escaped line: \\, \n and \r stand for the backslash and the line ends.
bool Unescape(const std::string& strRaw, std::string& strName) {
    strName.clear();
    for (std::size_t i = 0; i < strRaw.size(); ++i) {
        if (strRaw[i] != '\\') {
            strName += strRaw[i];
            continue;
        }
        // A backslash as the last character has nothing to stand for, so the line is refused.
        if (++i == strRaw.size())
            return false;
        if (strRaw[i] == '\\')
            strName += '\\';
        else if (strRaw[i] == 'n')
            strName += '\n';
        else if (strRaw[i] == 'r')
            strName += '\r';
        else
            return false;
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Hash and raw name of "HASH  NAME", "HASH *NAME" or "HASH NAME", as sha256sum -c reads them: a
// blank or tab after the hash, then the mode mark (a blank for text, '*' for binary) where one
// stands, the name after it.
bool SplitUntagged(const std::string& strBody, std::string& strHash, std::string& strRaw) {
    if (strBody.size() < HASH_DIGITS + 2 || !IsBlank(strBody[HASH_DIGITS]))
        return false;
    strHash = strBody.substr(0, HASH_DIGITS);
    std::size_t nName = HASH_DIGITS + 1;
    if (strBody[nName] == ' ' || strBody[nName] == '*')
        ++nName;
    strRaw = strBody.substr(nName);
    return !strRaw.empty();
}

// Hash and raw name of "SHA256 (NAME) = HASH", as sha256sum --tag writes it.
bool SplitTagged(const std::string& strBody, std::string& strHash, std::string& strRaw) {
    const std::size_t nStart = std::char_traits<char>::length(TAG_START);
    const std::size_t nEnd = std::char_traits<char>::length(TAG_END);
    // The size test must stand before the subtraction below it, which would wrap on a short line.
    // The shortest line has 8 + 1 + 4 + 64 = 77 characters.
    if (strBody.compare(0, nStart, TAG_START) != 0 ||
        strBody.size() < nStart + 1 + nEnd + HASH_DIGITS ||
        strBody.compare(strBody.size() - HASH_DIGITS - nEnd, nEnd, TAG_END) != 0)
        return false;
    strHash = strBody.substr(strBody.size() - HASH_DIGITS);
    // The closing tag is located from the end of the line, so a name that itself contains ") = "
    // is kept whole. At 77 characters the name's length is 77 - 64 - 4 - 8 = 1.
    strRaw = strBody.substr(nStart, strBody.size() - HASH_DIGITS - nEnd - nStart);
    return true;
}

} // namespace

bool CChecksumList::ParseLine(const std::string& strLine, std::string& strHash,
                              std::string& strName) {
    // Blanks before the line are no part of it.
    const std::size_t nStart = strLine.find_first_not_of(" \t");
    std::string strBody = nStart == std::string::npos ? std::string() : strLine.substr(nStart);
    if (!strBody.empty() && strBody.back() == '\r')
        strBody.pop_back();
    const bool bEscaped = !strBody.empty() && strBody[0] == '\\';
    if (bEscaped)
        strBody.erase(0, 1);
    std::string strRaw;
    // A tagged line may hold a blank where an untagged one ends its hash.
    if (!(SplitUntagged(strBody, strHash, strRaw) && ToHash(strHash)) &&
        !(SplitTagged(strBody, strHash, strRaw) && ToHash(strHash)))
        return false;
    if (!bEscaped)
        strName = strRaw;
    else if (!Unescape(strRaw, strName))
        return false;
    // sha256sum opens the name as a path from the list's folder: ./NAME is NAME.
    while (strName.size() > 2 && strName.compare(0, 2, "./") == 0)
        strName.erase(0, 2);
    return !strName.empty();
}

void CChecksumList::AddPart(const std::string& strPartName, const std::string& strHash) {
    m_strText += Line(strHash, strPartName);
}

std::string CChecksumList::Finish(const std::string& strSourceName, const std::string& strHash) {
    m_strText += Line(strHash, strSourceName);
    return m_strText;
}

void CChecksumList::FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                                   const std::string& strSourceName, const std::string& strHash,
                                   bool bFlush) {
    ctx.m_pWnd->CheckAbort();
    ctx.m_pWnd->StepBegins(IDS_PROGRESS_CREATE_CHECKSUMS);
    Finish(strSourceName, strHash);
    const std::string strPath = JoinPath(strFolder, ListFileName(strSourceName));
    WriteNewFile(ctx, strFolder, strPath, m_strText,
                 {.m_strQuestion = ReplaceQuestion(strPath),
                  .m_nOpenError = IDS_ERR_CHECKSUMS_OPEN,
                  .m_bFlush = bFlush,
                  .m_strSourceName = strSourceName});
}

bool CChecksumList::Read(IFileServices& files, const std::string& strPath) {
    m_entries.clear();
    m_nFirstBadLine = 0;
    m_bUtf16 = false;
    std::string strText;
    auto pFile = files.OpenRead(strPath);
    if (!pFile) {
        if (errno == ENOENT)
            return false;
        throw CError::FromErrno(IDS_ERR_LIST_UNREADABLE, strPath);
    }
    char buffer[65536];
    try {
        while (const std::size_t n = pFile->Read(buffer, sizeof buffer)) {
            strText.append(buffer, n);
            if (strText.size() > MAX_LIST_SIZE)
                throw CError::Failed(IDS_ERR_LIST_UNREADABLE, strPath, ErrnoText(EFBIG));
        }
    } catch (const CFileException& e) {
        throw CError::Failed(IDS_ERR_LIST_UNREADABLE, strPath, ErrnoText(e.GetErrno()));
    }
    // Saved as UTF-16 (a byte order mark of it, or the zero bytes of its ASCII): no line of it
    // reads as a checksum line.
    if (strText.compare(0, 2, "\xFF\xFE") == 0 || strText.compare(0, 2, "\xFE\xFF") == 0 ||
        strText.find('\0') != std::string::npos) {
        m_bUtf16 = true;
        m_nFirstBadLine = 1;
        return true;
    }
    std::size_t nPos = strText.compare(0, 3, UTF8_BOM) == 0 ? 3 : 0;
    for (std::size_t nLine = 1; nPos < strText.size(); ++nLine) {
        std::size_t nEnd = strText.find('\n', nPos);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        const std::string strLine = strText.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (strLine.find_first_not_of(" \t\r") == std::string::npos || strLine[0] == '#')
            continue;
        CEntry entry;
        if (ParseLine(strLine, entry.m_strHash, entry.m_strName))
            m_entries.push_back(std::move(entry));
        else if (m_nFirstBadLine == 0)
            m_nFirstBadLine = nLine;
    }
    return true;
}
