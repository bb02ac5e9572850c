// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/HiddenFile.h"

#include "operations/Error.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>

// Builds numbered hidden names and keeps a file under one until it is complete. The constructor
// takes the first free name, the caller writes through File(), and PutInPlace renames the result.
// Until that rename succeeds, the destructor deletes the hidden file. RemoveAbandoned walks the
// same names to clear leftovers.
std::string HiddenPath(const std::string& strFolder, const std::string& strFileName,
                       unsigned nSuffix, int n) {
    const std::string strSuffix = LoadText(nSuffix);
    // The 4 bytes kept for the number fit the longest one, "-100", since n ends at
    // MAX_HIDDEN_NAMES.
    std::string strName = strFileName;
    // Room for the dot, the suffix and a number, cut where no character of several bytes is.
    const std::size_t nRoom = MAX_NAME_LENGTH - 1 - strSuffix.size() - 4;
    if (strName.size() > nRoom) {
        std::size_t nCut = nRoom;
        // Tests the first byte dropped: with nRoom 10 and a three-byte character at bytes 9 to 11,
        // byte 10 is a continuation, so the cut moves to 9.
        while (nCut > 0 && (static_cast<unsigned char>(strName[nCut]) & 0xC0) == 0x80)
            --nCut;
        strName.resize(nCut);
    }
    // Appended piece by piece: GCC 12 at -O3 sees a false overlap in the one expression.
    std::string strHidden = ".";
    strHidden += strName;
    strHidden += strSuffix;
    if (n > 1) {
        strHidden += '-';
        strHidden += std::to_string(n);
    }
    return JoinPath(strFolder, strHidden);
}

CHiddenFile::CHiddenFile(IFileServices& files, const std::string& strFolder,
                         const std::string& strSourceName, std::uint32_t nMode,
                         const CFileIdentity* pOriginal, ErrorNumber nOpenError,
                         const std::string& strPath)
    : m_files(files), m_strPath(strPath) {
    for (int n = 1; n <= MAX_HIDDEN_NAMES; ++n) {
        const std::string strHidden =
            HiddenPath(strFolder, strSourceName, IDS_DIVIDE_HIDDEN_SUFFIX, n);
        m_pFile = m_files.CreateWrite(strHidden, nMode);
        if (m_pFile) {
            m_strHidden = strHidden;
            m_pFile->NameAs(m_strPath);
            if (pOriginal)
                m_pFile->TakeOwnerOf(*pOriginal);
            return;
        }
        // Only a name already taken leads to the next number; another error ends the search at
        // once.
        if (errno != EEXIST)
            throw CError::FromErrno(nOpenError, m_strPath);
    }
    throw CError::FromErrno(nOpenError, m_strPath);
}

CHiddenFile::~CHiddenFile() {
    // An empty hidden name means PutInPlace succeeded, so nothing is left to delete.
    if (m_strHidden.empty())
        return;
    m_pFile.reset();
    m_files.Delete(m_strHidden);
}

std::unique_ptr<CFileHandle> CHiddenFile::PutInPlace(bool bReplace) {
    if (!m_files.Rename(m_strHidden, m_strPath, bReplace))
        throw CError::FromErrno(IDS_ERR_NOT_NAMED, m_strPath);
    // Cleared only after the rename, so a failed one still leaves the destructor a file to remove.
    // File() must not be called afterwards.
    m_strHidden.clear();
    return std::move(m_pFile);
}

void CHiddenFile::RemoveAbandoned(IFileServices& files, const std::string& strFolder,
                                  const std::string& strSourceName) {
    // Tries every number without stopping at a gap, as a lower name may be gone while a higher one
    // remains.
    for (int n = 1; n <= MAX_HIDDEN_NAMES; ++n) {
        const std::string strHidden =
            HiddenPath(strFolder, strSourceName, IDS_DIVIDE_HIDDEN_SUFFIX, n);
        std::uint8_t nAttributes = 0;
        if (files.GetAttributes(strHidden, nAttributes))
            files.RemoveAbandoned(strHidden);
    }
}
