// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TaskWnd.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A worker window for tests: logs everything the worker tells and every box, and answers the
// questions from a script (Cancel once the script is used up).
class CRecordingWnd : public CTaskWnd {
public:
    // The window's calls that tell progress, in the order they came.
    enum class Told { PartBegins, StepBegins, PositionMoved, PartBytesDone, TaskDone };
    struct CTold {
        Told m_call;
        // The part, text number, position, bytes or error number told.
        std::uint64_t m_value;
        // PartBegins: the number of parts.
        std::uint64_t m_of = 0;
        bool operator==(const CTold&) const = default;
    };
    struct CBox {
        std::string m_strText;
        std::string m_strCaption;
        CBoxStyle m_style;
        Answer m_answer;
        // The detail under an error box, empty for a question or none.
        std::string m_strDetail;
        // What a question asked about; none for an error box.
        std::optional<Question> m_question;
    };

    // nAbortAtCheck: the abort check (from 0) that throws the user's abort; none by default.
    explicit CRecordingWnd(std::vector<Answer> answers = {}, std::size_t nAbortAtCheck = SIZE_MAX);

    void CheckAbort() override;

    void PartBegins(std::uint64_t part, std::uint64_t parts) override;
    void StepBegins(unsigned text) override;
    void PositionMoved(int position) override;
    void PartBytesDone(std::uint64_t bytes) override;
    void TaskDone(const CTaskResult& result) override;
    Answer Ask(Question question, const std::string& text, const std::string& caption) override;
    void ShowError(const std::string& text, const std::string& caption, BoxIcon icon,
                   const std::string& detail) override;

    // The calls of one kind, in order.
    std::vector<CTold> Calls(Told call) const;
    // Just the values of one kind of call.
    std::vector<std::uint64_t> Values(Told call) const;
    // Tells wnd what told tells (a TaskDone tells only the error number).
    static void Replay(const CTold& told, CTaskWnd& wnd);

    std::vector<CTold> m_told;
    std::vector<CBox> m_boxes;
    // The calls told before each box was shown.
    std::vector<std::size_t> m_toldBeforeBox;
    // The abort checks made, and how many had been made when each call was told.
    std::size_t m_nChecks = 0;
    std::vector<std::size_t> m_checksBeforeTold;
    // What TaskDone told, once it was told.
    std::optional<CTaskResult> m_result;
    // Called with each box before it is answered, while the worker waits in it: what another
    // program does meanwhile.
    std::function<void(const CBox&)> m_fnOnBox;

private:
    void Record(Told call, std::uint64_t value, std::uint64_t of = 0);
    Answer RecordBox(CBox box);

    std::deque<Answer> m_answers;
    std::size_t m_nAbortAtCheck;
    mutable std::mutex m_mutex;
};

using Told = CRecordingWnd::Told;
