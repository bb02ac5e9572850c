// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedPickers.h"

// Serves the three Pick methods from one queue of answers through Next, whatever kind of picker
// asks, so a script must list its answers in the order the calls will come. A path or folder is
// handed out only if the answer holds at least one entry; otherwise the caller's variable keeps
// its value. The constructor keeps what SetPickers returns and the destructor installs that again,
// so nested instances must end in reverse order.
CScriptedPickers::CScriptedPickers(std::vector<Answer> answers)
    : m_answers(answers.begin(), answers.end()), m_pPrevious(SetPickers(this)) {}

CScriptedPickers::~CScriptedPickers() {
    SetPickers(m_pPrevious);
}

CScriptedPickers::Answer CScriptedPickers::Next(Kind nKind, QWidget* pOwner,
                                                const std::string& strStartOrTitle) {
    // Recorded before the queue is looked at, so cancelled calls are listed too.
    m_calls.push_back({nKind, pOwner, strStartOrTitle});
    if (m_answers.empty())
        return std::nullopt;
    // Swapped out rather than moved: GCC 12 takes a moved-to optional for uninitialised at -O3.
    Answer answer;
    answer.swap(m_answers.front());
    m_answers.pop_front();
    return answer;
}

bool CScriptedPickers::PickFile(QWidget* pOwner, const std::string& strStartFolder,
                                std::string& strPath) {
    const Answer answer = Next(Kind::File, pOwner, strStartFolder);
    if (!answer || answer->empty())
        return false;
    // Further entries of the answer are dropped.
    strPath = answer->front();
    return true;
}

bool CScriptedPickers::PickFiles(QWidget* pOwner, const std::string& strStartFolder,
                                 std::vector<std::string>& paths) {
    const Answer answer = Next(Kind::Files, pOwner, strStartFolder);
    if (!answer || answer->empty())
        return false;
    paths = *answer;
    return true;
}

bool CScriptedPickers::PickFolder(QWidget* pOwner, const std::string& strTitle,
                                  std::string& strFolder) {
    const Answer answer = Next(Kind::Folder, pOwner, strTitle);
    if (!answer || answer->empty())
        return false;
    strFolder = answer->front();
    return true;
}
