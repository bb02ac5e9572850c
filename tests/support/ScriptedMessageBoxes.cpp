// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedMessageBoxes.h"

#include <QCoreApplication>
#include <QThread>

// Takes the place of the message box seam while it lives and answers from a queue that Answer can
// extend. As the destructor puts back the seam found here, nested objects must end in reverse
// order.
CScriptedMessageBoxes::CScriptedMessageBoxes(std::vector<::Answer> answers)
    : m_answers(answers.begin(), answers.end()), m_pPrevious(SetMessageBoxSeam(this)) {}

CScriptedMessageBoxes::~CScriptedMessageBoxes() {
    SetMessageBoxSeam(m_pPrevious);
}

void CScriptedMessageBoxes::Answer(std::vector<::Answer> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

::Answer CScriptedMessageBoxes::Show(QWidget* pOwner, const std::string& strText,
                                     const std::string& strCaption, CBoxStyle style,
                                     const std::string& strDetail) {
    ::Answer answer = SafeAnswer(style.m_buttons);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        // Taken off before m_fnOnShow runs, so a box opened from that callback gets the next
        // answer.
        m_answers.pop_front();
    }
    // Without an application object there is no GUI thread, and this is false.
    const bool bOnGuiThread = QCoreApplication::instance() &&
                              QThread::currentThread() == QCoreApplication::instance()->thread();
    m_boxes.push_back({strText, strCaption, style, pOwner, answer, bOnGuiThread, strDetail});
    if (m_fnOnShow)
        m_fnOnShow(m_boxes.back());
    return answer;
}
