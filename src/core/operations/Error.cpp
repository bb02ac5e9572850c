// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/Error.h"

#include "platform/FileServices.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <cerrno>
#include <exception>

std::string CError::GetText() const {
    return FormatTextArgs(m_nError, {m_strPath});
}

std::string CError::GetDetail() const {
    // A text that names the path itself leaves only the reason to the detail.
    const bool bPathInText = LoadText(m_nError).find("%1") != std::string::npos;
    return ErrorDetail(bPathInText ? std::string() : m_strPath, m_strReason);
}

void CError::Show(CTaskWnd& owner) const {
    owner.ShowError(GetText(), LoadText(IDS_ERROR_CAPTION), m_icon, GetDetail());
}

CError CError::Aborted() {
    return CError(IDS_ERR_ABORTED, BoxIcon::Warning);
}

CError CError::Failed(ErrorNumber nError) {
    return CError(nError, BoxIcon::Error);
}

CError CError::FailedAt(ErrorNumber nError, const std::string& strPath) {
    return CError(nError, BoxIcon::Error, strPath);
}

CError CError::Failed(ErrorNumber nError, std::string strPath, std::string strReason) {
    CError error(nError, BoxIcon::Error);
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

ErrorNumber ShowFailure(CTaskWnd& wnd) {
    const auto show = [&wnd](const CError& error) {
        error.Show(wnd);
        return error.GetError();
    };
    try {
        throw;
    } catch (const CError& error) {
        return show(error);
    } catch (const CFileException& exception) {
        const int nErrno = exception.GetErrno();
        return show(CError::Failed(IDS_ERR_OPERATION, exception.GetPath(),
                                   nErrno ? ErrnoText(nErrno) : std::string()));
    } catch (const std::exception& exception) {
        // Not one of the program's own (a library that cannot be loaded, memory): its message
        // is the only reason there is, so it goes with the error.
        return show(
            CError::Failed(IDS_ERR_OPERATION, std::string(), std::string(exception.what())));
    } catch (...) {
        return show(CError::Failed(IDS_ERR_OPERATION));
    }
}
