#include "operations/Error.h"

#include "text/Resource.h"
#include "text/StringTable.h"

std::string CError::GetText() const {
    return LoadText(m_nError);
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
