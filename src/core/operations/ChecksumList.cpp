#include "operations/ChecksumList.h"

#include "operations/FileSteps.h"
#include "platform/FileServices.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

namespace {

constexpr std::size_t HASH_DIGITS = 64;
// A list of ten thousand parts takes about a megabyte; anything far larger is not ours.
constexpr std::uint64_t MAX_LIST_SIZE = 64u << 20;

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
    std::string strBefore;
    std::string strAfter;
    LineAround(strName, strBefore, strAfter);
    return strBefore + strHash + strAfter + "\n";
}

void CChecksumList::LineAround(const std::string& strName, std::string& strBefore,
                               std::string& strAfter) {
    strAfter = "  ";
    if (!NeedsEscape(strName)) {
        strBefore.clear();
        strAfter += strName;
        return;
    }
    strBefore = "\\";
    for (const char c : strName) {
        if (c == '\\')
            strAfter += "\\\\";
        else if (c == '\n')
            strAfter += "\\n";
        else if (c == '\r')
            strAfter += "\\r";
        else
            strAfter += c;
    }
}

bool CChecksumList::ParseLine(const std::string& strLine, std::string& strHash,
                              std::string& strName) {
    const bool bEscaped = !strLine.empty() && strLine[0] == '\\';
    const std::size_t nStart = bEscaped ? 1 : 0;
    // The hash, then a blank and the mode mark: a blank for text, '*' for binary.
    if (strLine.size() < nStart + HASH_DIGITS + 3 || strLine[nStart + HASH_DIGITS] != ' ' ||
        (strLine[nStart + HASH_DIGITS + 1] != ' ' && strLine[nStart + HASH_DIGITS + 1] != '*'))
        return false;
    strHash = strLine.substr(nStart, HASH_DIGITS);
    if (!ToHash(strHash))
        return false;
    const std::string strRaw = strLine.substr(nStart + HASH_DIGITS + 2);
    if (!bEscaped) {
        strName = strRaw;
        return true;
    }
    strName.clear();
    for (std::size_t i = 0; i < strRaw.size(); ++i) {
        if (strRaw[i] != '\\') {
            strName += strRaw[i];
            continue;
        }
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
    ctx.m_pWnd->PostMessage(WM_PROGRESS_TEXT, IDS_PROGRESS_CREATE_CHECKSUMS, 0);
    Finish(strSourceName, strHash);
    const std::string strPath = JoinPath(strFolder, ListFileName(strSourceName));
    WriteNewFile(ctx, strFolder, strPath, ReplaceQuestion(strPath), m_strText,
                 IDS_ERR_CHECKSUMS_OPEN, bFlush);
}

bool CChecksumList::Read(const std::string& strPath) {
    m_hashes.clear();
    std::string strText;
    // A list that cannot be read checks nothing: the join goes on as without one.
    try {
        auto pFile = FileServices().OpenRead(strPath);
        if (!pFile || pFile->GetLength() > MAX_LIST_SIZE)
            return false;
        char buffer[8192];
        while (const std::size_t n = pFile->Read(buffer, sizeof buffer)) {
            strText.append(buffer, n);
            if (strText.size() > MAX_LIST_SIZE)
                return false;
        }
    } catch (const CFileException&) {
        return false;
    }
    std::size_t nPos = 0;
    while (nPos < strText.size()) {
        std::size_t nEnd = strText.find('\n', nPos);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        std::string strHash;
        std::string strName;
        if (ParseLine(strText.substr(nPos, nEnd - nPos), strHash, strName))
            m_hashes[strName] = strHash;
        nPos = nEnd + 1;
    }
    return true;
}

const std::string* CChecksumList::Find(const std::string& strName) const {
    const auto it = m_hashes.find(strName);
    return it == m_hashes.end() ? nullptr : &it->second;
}
