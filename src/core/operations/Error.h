// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TaskWnd.h"

#include <string>
#include <utility>

// The exception of the operations: an error number and the icon of the box it is shown in,
// and where there is one, the path the failure concerns and the system's reason for it.
class CError {
public:
    CError(ErrorNumber nError, BoxIcon icon, std::string strPath = std::string())
        : m_nError(nError), m_icon(icon), m_strPath(std::move(strPath)) {}

    ErrorNumber GetError() const { return m_nError; }
    // The text of the error number, with the path in place of %1 where the text names one.
    std::string GetText() const;
    const std::string& GetPath() const { return m_strPath; }
    const std::string& GetReason() const { return m_strReason; }
    // "path: reason", or whichever of the two there is; empty when there is neither.
    std::string GetDetail() const;
    // A message box with the text and the error caption, owned by owner, the detail under it.
    void Show(CTaskWnd& owner) const;

    // The two kinds that occur: the user's abort, a warning, and every other failure.
    static CError Aborted();
    static CError Failed(ErrorNumber nError);
    // A failure whose text names the file it happened to.
    static CError FailedAt(ErrorNumber nError, const std::string& strPath);
    // A failure concerning strPath for strReason.
    static CError Failed(ErrorNumber nError, std::string strPath, std::string strReason);
    // A failure concerning strPath for the reason the last system call left in errno.
    static CError FromErrno(ErrorNumber nError, std::string strPath);

private:
    ErrorNumber m_nError;
    BoxIcon m_icon;
    std::string m_strPath;
    std::string m_strReason;
};

// Called in a catch block of an operation: shows the failure being handled in one error box of
// wnd, whatever threw it, and answers its error number.
ErrorNumber ShowFailure(CTaskWnd& wnd);
