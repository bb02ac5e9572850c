// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/Resource.h"

#include <cstdint>
#include <string>
#include <vector>

// The buttons of a box, in its order: the first is the default, the last what Escape and the
// close box answer (never a destructive Yes or Retry).
// YesAllNo adds "Yes to All" between Yes and No, for a question a run may ask many times.
enum class BoxButtons { Ok, YesNo, RetryCancel, YesAllNo };
enum class BoxIcon { None, Warning, Error };

struct CBoxStyle {
    BoxButtons m_buttons = BoxButtons::Ok;
    BoxIcon m_icon = BoxIcon::None;
    // The safe answer (the last button) is also the default, which Enter gives.
    bool m_bSafeDefault = false;
    bool operator==(const CBoxStyle&) const = default;
};

// The button a box was answered with.
enum class Answer { Ok, Yes, No, Retry, Cancel, YesToAll };

// What the box answers when it is closed without a choice: its last button.
Answer SafeAnswer(BoxButtons buttons);

// What the worker asks about. Each kind has its own buttons; "yes to all" holds for one kind.
enum class Question {
    // An existing file or folder stands where the run writes: Yes replaces it, No keeps it.
    Replace,
    // The destination has not enough free space: Retry looks again, Cancel stops.
    DiskFull,
    // An earlier divide's files lie beside the new parts: Yes deletes them, No keeps them.
    Leftovers,
};

CBoxStyle StyleOf(Question question);

// What a finished run did, success or not, as far as it came.
struct CTaskResult {
    ErrorNumber m_error = 0;
    // A divide: the parts written, and the bytes of the first (the others are as large, the
    // last may be smaller). A join: the files joined.
    std::uint64_t m_parts = 0;
    std::uint64_t m_firstPartSize = 0;
    // A divide: the files of an earlier divide it found beside the new parts and kept.
    std::vector<std::string> m_leftoversKept;
    // A join that checked the whole file against the checksum list beside the first part: that
    // list's name.
    std::string m_checkedList;
    // A join beside whose first part lies a list that names none of the files joined: its path.
    std::string m_unusedList;
    // A join of a set that the checksum list beside it decides: the set's files that the list
    // does not name, which were not joined.
    std::vector<std::string> m_leftOut;
    // A join: the hidden files that joins which were stopped left, which it removed.
    std::vector<std::string> m_removedHidden;
    // The originals were deleted.
    bool m_originalsDeleted = false;
    // A stream's divide, or a join onto standard output: the bytes it moved.
    std::uint64_t m_bytes = 0;
};

// The window the worker talks to. What it tells the window is applied in order, on the window's
// own thread, without the worker waiting, and never throws; a question blocks the worker until
// it is answered.
class CTaskWnd {
public:
    virtual ~CTaskWnd() = default;
    // Where an operation may stop, between two of its steps (the operations call it at the
    // places where they tell their progress): throws the operation's abort once the run was
    // asked to stop, as by an interrupt. A window that nothing can stop never throws here.
    virtual void CheckAbort() {}
    // The operation begins to delete its originals and no longer stops: an interrupt from now
    // on waits for the deletes to end, whose run then succeeded.
    virtual void EnterLastStep() {}
    // Whether the last question had an answer. A window that cannot read one (a terminal run
    // whose standard input is at its end) answers safely, and the operation then says why
    // rather than that the user refused.
    virtual bool WasAnswered() const { return true; }

    // Part `part` of `parts` (from 1) begins.
    virtual void PartBegins(std::uint64_t part, std::uint64_t parts) = 0;
    // A step of its own begins, told by the number of its text ("Creating batch file...").
    virtual void StepBegins(unsigned text) = 0;
    // The bar's position, 0 to PROGRESS_RANGE.
    virtual void PositionMoved(int position) = 0;
    // Bytes of the current part copied so far (a join's bar moves by whole parts).
    virtual void PartBytesDone(std::uint64_t bytes) = 0;
    // The worker's last word: what the run did, and its error number.
    virtual void TaskDone(const CTaskResult& result) = 0;

    // Asks the question with its text and caption, and answers with one of its kind's buttons.
    virtual Answer Ask(Question question, const std::string& text, const std::string& caption) = 0;
    // An error box: the text, and under it the detail (the path and the system's reason) when
    // there is one.
    virtual void ShowError(const std::string& text, const std::string& caption, BoxIcon icon,
                           const std::string& detail) = 0;
};

// The bar's range.
constexpr int PROGRESS_RANGE = 1000;
