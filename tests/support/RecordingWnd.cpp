// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecordingWnd.h"

#include "operations/Error.h"

// Logs what a worker tells its window and answers its questions from a script. Progress calls pass
// through Record and boxes through RecordBox; both append under one mutex, which Calls also takes
// to copy entries out. Replay turns a logged entry back into a call on another window.
CRecordingWnd::CRecordingWnd(std::vector<Answer> answers, std::size_t nAbortAtCheck)
    : m_answers(answers.begin(), answers.end()), m_nAbortAtCheck(nAbortAtCheck) {}

void CRecordingWnd::CheckAbort() {
    std::lock_guard lock(m_mutex);
    // The count rises after the comparison, so checks number from 0: with m_nAbortAtCheck 2 the
    // third check throws, and the fourth passes again.
    if (m_nChecks++ == m_nAbortAtCheck)
        throw CError::Aborted();
}

void CRecordingWnd::Record(Told call, std::uint64_t value, std::uint64_t of) {
    std::lock_guard lock(m_mutex);
    m_told.push_back({call, value, of});
    // Pushed under the same lock as m_told, so an index means the same call in both lists.
    m_checksBeforeTold.push_back(m_nChecks);
}

void CRecordingWnd::PartBegins(std::uint64_t part, std::uint64_t parts) {
    Record(Told::PartBegins, part, parts);
}

void CRecordingWnd::StepBegins(unsigned text) {
    Record(Told::StepBegins, text);
}

void CRecordingWnd::PositionMoved(int position) {
    // A negative position wraps here, and the cast in Replay brings it back: -1 is stored as 2^64
    // - 1.
    Record(Told::PositionMoved, static_cast<std::uint64_t>(position));
}

void CRecordingWnd::PartBytesDone(std::uint64_t bytes) {
    Record(Told::PartBytesDone, bytes);
}

void CRecordingWnd::TaskDone(const CTaskResult& result) {
    {
        // Released before Record, which locks the same non-recursive mutex.
        std::lock_guard lock(m_mutex);
        m_result = result;
    }
    Record(Told::TaskDone, result.m_error);
}

Answer CRecordingWnd::Ask(Question question, const std::string& text, const std::string& caption) {
    return RecordBox({text, caption, StyleOf(question), Answer::Cancel, std::string(), question});
}

void CRecordingWnd::ShowError(const std::string& text, const std::string& caption, BoxIcon icon,
                              const std::string& detail) {
    RecordBox({text, caption, CBoxStyle{BoxButtons::Ok, icon}, Answer::Ok, detail, std::nullopt});
}

Answer CRecordingWnd::RecordBox(CBox box) {
    {
        std::lock_guard lock(m_mutex);
        // Error boxes use up no answer: with one answer scripted, an error box and two questions
        // get Ok, that answer and Cancel.
        if (box.m_question && !m_answers.empty()) {
            box.m_answer = m_answers.front();
            m_answers.pop_front();
        }
        m_boxes.push_back(box);
        m_toldBeforeBox.push_back(m_told.size());
    }
    // Called without the lock, so the callback may itself use Calls or Values.
    if (m_fnOnBox)
        m_fnOnBox(box);
    return box.m_answer;
}

std::vector<CRecordingWnd::CTold> CRecordingWnd::Calls(Told call) const {
    std::lock_guard lock(m_mutex);
    std::vector<CTold> out;
    for (const auto& told : m_told)
        if (told.m_call == call)
            out.push_back(told);
    return out;
}

std::vector<std::uint64_t> CRecordingWnd::Values(Told call) const {
    std::vector<std::uint64_t> out;
    for (const auto& told : Calls(call))
        out.push_back(told.m_value);
    return out;
}

void CRecordingWnd::Replay(const CTold& told, CTaskWnd& wnd) {
    switch (told.m_call) {
    case Told::PartBegins:
        wnd.PartBegins(told.m_value, told.m_of);
        break;
    case Told::StepBegins:
        wnd.StepBegins(static_cast<unsigned>(told.m_value));
        break;
    case Told::PositionMoved:
        wnd.PositionMoved(static_cast<int>(told.m_value));
        break;
    case Told::PartBytesDone:
        wnd.PartBytesDone(told.m_value);
        break;
    case Told::TaskDone: {
        CTaskResult result;
        result.m_error = static_cast<ErrorNumber>(told.m_value);
        wnd.TaskDone(result);
        break;
    }
    }
}
