// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/MessageBox.h"

class QWidget;

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Answers the program's message boxes from a script instead of showing them, and records every
// box. Installed for its lifetime; the seam it replaced comes back on destruction. Once the
// script is used up a box answers OK, No for a Yes/No question, and Cancel otherwise.
class CScriptedMessageBoxes : public IMessageBoxSeam {
public:
    struct CBox {
        std::string m_strText;
        std::string m_strCaption;
        CBoxStyle m_style;
        QWidget* m_pOwner;
        ::Answer m_answer;
        // Whether the box was asked for on the GUI thread.
        bool m_bOnGuiThread;
        // The detail text under an error, empty for none.
        std::string m_strDetail;
    };

    explicit CScriptedMessageBoxes(std::vector<::Answer> answers = {});
    ~CScriptedMessageBoxes() override;
    CScriptedMessageBoxes(const CScriptedMessageBoxes&) = delete;
    CScriptedMessageBoxes& operator=(const CScriptedMessageBoxes&) = delete;

    ::Answer Show(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
                  CBoxStyle style, const std::string& strDetail) override;

    // Appends answers to the script.
    void Answer(std::vector<::Answer> answers);

    std::vector<CBox> m_boxes;
    // Called with each box before it is answered, while its caller waits.
    std::function<void(const CBox&)> m_fnOnShow;

private:
    std::deque<::Answer> m_answers;
    IMessageBoxSeam* m_pPrevious;
};
