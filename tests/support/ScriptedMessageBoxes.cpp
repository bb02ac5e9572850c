/*
 * Stands in for the real message boxes by registering itself as the seam, then answers each
 * request from a queue and records it.
 */
#include "support/ScriptedMessageBoxes.h"

#include "platform/TaskWnd.h"

#include <QCoreApplication>
#include <QThread>

CScriptedMessageBoxes::CScriptedMessageBoxes(std::vector<int> answers)
    : m_answers(answers.begin(), answers.end()), m_pPrevious(SetMessageBoxSeam(this)) {}

// Nested objects must end in reverse order of construction, as each puts back the pointer it
// found.
CScriptedMessageBoxes::~CScriptedMessageBoxes() {
    SetMessageBoxSeam(m_pPrevious);
}

void CScriptedMessageBoxes::Answer(std::vector<int> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

int CScriptedMessageBoxes::Show(QWidget* pOwner, const std::string& strText,
                                const std::string& strCaption, std::uint32_t nStyle,
                                const std::string& strDetail) {
    int nAnswer = IDCANCEL;
    // The script goes before the style: a queued IDNO is returned even for a plain MB_OK box.
    if (!m_answers.empty()) {
        nAnswer = m_answers.front();
        m_answers.pop_front();
    } else if ((nStyle & MB_TYPEMASK) == MB_OK) {
        nAnswer = IDOK;
    } else if ((nStyle & MB_TYPEMASK) == MB_YESNO) {
        nAnswer = IDNO;
    }
    const bool bOnGuiThread = QCoreApplication::instance() &&
                              QThread::currentThread() == QCoreApplication::instance()->thread();
    // Recorded before the hook runs, so answers the hook appends serve later boxes.
    m_boxes.push_back({strText, strCaption, nStyle, pOwner, nAnswer, bOnGuiThread, strDetail});
    if (m_fnOnShow)
        m_fnOnShow(m_boxes.back());
    return nAnswer;
}
