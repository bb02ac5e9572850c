/*
 * Makes the errors that the operations throw and turns them into the text and detail of a message
 * box. A path appears in one of the two: in the text where that has a %1, otherwise in the detail.
 */
#include "operations/Error.h"

#include "platform/FileServices.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>

std::string CError::GetText() const {
    return FormatTextArgs(m_nError, {m_strPath});
}

std::string CError::GetDetail() const {
    // A text that names the path itself leaves only the reason to the detail.
    const bool bPathInText = LoadText(m_nError).find("%1") != std::string::npos;
    return ErrorDetail(bPathInText ? std::string() : m_strPath, m_strReason);
}

void CError::Show(CTaskWnd& owner) const {
    owner.ShowError(GetText(), LoadText(IDS_ERROR_CAPTION), m_nStyle, GetDetail());
}

CError CError::Aborted() {
    return CError(IDS_ERR_ABORTED, MB_ICONWARNING);
}

CError CError::Failed(ErrorNumber nError) {
    return CError(nError, MB_ICONERROR);
}

CError CError::FailedAt(ErrorNumber nError, const std::string& strPath) {
    return CError(nError, MB_ICONERROR, strPath);
}

CError CError::Failed(ErrorNumber nError, std::string strPath, std::string strReason) {
    CError error(nError, MB_ICONERROR);
    error.m_strPath = std::move(strPath);
    error.m_strReason = std::move(strReason);
    return error;
}

CError CError::FromErrno(ErrorNumber nError, std::string strPath) {
    // Copied before anything else runs, since later calls may overwrite errno. A zero gives an
    // empty reason instead of a text for "no error".
    const int nErrno = errno;
    return Failed(nError, std::move(strPath), nErrno ? ErrnoText(nErrno) : std::string());
}
