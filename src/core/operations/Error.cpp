#include "operations/Error.h"

#include "text/Resource.h"
#include "text/StringTable.h"

std::string CError::GetText() const {
    std::string strText = LoadText(m_nError);
    const auto nAt = strText.find("%1");
    if (nAt != std::string::npos)
        strText.replace(nAt, 2, m_strPath);
    return strText;
}

void CError::Show(CTaskWnd& owner) const {
    owner.MessageBox(GetText(), LoadText(IDS_ERROR_CAPTION), m_nStyle);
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
