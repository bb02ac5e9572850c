// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/InterruptibleWnd.h"
#include "operations/ProgressFigures.h"
#include "task/TaskAction.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// How a terminal run shows itself.
struct CTerminalChoices {
    // The output is a terminal: one line redrawn in place with a bar.
    bool m_bInteractive = false;
    // Yes to every replace question without reading an answer.
    bool m_bAnswerYes = false;
    // No progress at all; questions and errors still appear.
    bool m_bQuiet = false;
    // Ctrl-C: once it came, the operation aborts at its next step (CheckAbort), and a question
    // is answered No or Cancel without waiting for input.
    IRunInterrupt* m_pInterrupt = nullptr;
    // The kinds of question answered a (yes to all): every later question of the kind in the
    // run, also of the next files, is answered Yes; a question of another kind (the leftovers of
    // an earlier divide after replacing parts) still asks. Null: the window keeps its own.
    std::set<Question>* m_pYesToAll = nullptr;
};

// The worker's window in a terminal: progress on standard error (one line redrawn in place with
// the bar, the bytes done, the rate and the time left when that is a terminal; plain lines
// otherwise), questions answered from standard input. No input answers No or Cancel, so a run
// without input never replaces a file and never waits.
class CTerminalWnd : public CInterruptibleWnd {
public:
    using Clock = std::chrono::steady_clock;

    CTerminalWnd(TaskAction action, std::FILE* pOut, std::FILE* pIn,
                 const CTerminalChoices& choices);
    ~CTerminalWnd() override;

    bool WasAnswered() const override { return m_bAnswered; }
    void PartBegins(std::uint64_t part, std::uint64_t parts) override;
    void StepBegins(unsigned text) override;
    void PositionMoved(int position) override;
    void PartBytesDone(std::uint64_t bytes) override;
    void TaskDone(const CTaskResult& result) override;
    Answer Ask(Question question, const std::string& text, const std::string& caption) override;
    void ShowError(const std::string& text, const std::string& caption, BoxIcon icon,
                   const std::string& detail) override;

    // "quarvel: text", as other tools begin their errors with their name, and on the next line,
    // indented, the detail when there is one. A window's box keeps its caption.
    static void PrintError(std::FILE* pOut, const std::string& strText,
                           const std::string& strDetail);

    // The sizes of what the task reads: the file to divide, or the parts in join order. The
    // bytes done are told from them and the bar's position.
    void SetFileSizes(std::vector<std::uint64_t> sizes);
    // What the task reads is a stream, of no length known ahead: the line tells the bytes so far
    // and the rate, without a bar, a share or a time left, and a part begun is told without
    // the number of parts.
    void SetStream() { m_bStream = true; }
    // The clock that paces the redraws and measures the rate (tests set their own).
    void SetClock(std::function<Clock::time_point()> fnNow) { m_fnNow = std::move(fnNow); }
    // Width of the terminal in characters; the line never reaches the last column.
    void SetColumns(int nColumns) { m_nColumns = nColumns; }

    // Width of the bar in characters, when the terminal has room for it.
    static constexpr int BAR_WIDTH = 30;
    static constexpr int MIN_BAR_WIDTH = 10;
    // The line is redrawn at most this often, whatever the number of blocks or parts.
    static constexpr std::chrono::milliseconds REDRAW_INTERVAL{250};

    // "999 B", "1.5 KiB", "512.0 MiB": the sizes and rates of the line.
    static std::string FormatBytes(std::uint64_t nBytes);
    // "0:07", "12:34", "1:02:03".
    static std::string FormatDuration(std::uint64_t nSeconds);
    // strText as the terminal may show it: every control character escaped as ls -b writes it
    // (\033, \t, \n), also a C1 control (as UTF-8, or a lone byte of 0x80 to 0x9F, which an
    // 8-bit terminal obeys), so that no name can move the cursor, set the title or clear the
    // screen. bKeepLineEnds leaves the line ends of the program's own texts; a name's line end
    // then breaks its line but commands nothing.
    static std::string Shown(std::string_view strText, bool bKeepLineEnds = false);

private:
    void Redraw(bool bForce);
    // After a change of the line: redrawn in place, or printed as a line of its own.
    void ShowLine(bool bPlainLine);
    // Writes the plain lines that wait, now, or where the last went out REDRAW_INTERVAL ago.
    void WritePending(bool bNow);
    // Around every box: the progress line ends before it and comes back after it.
    void BeginBox();
    void EndBox();
    std::string ProgressLine() const;
    std::string StreamLine() const;
    void EndLine();
    int ReadChar();
    std::string ReadAnswer();

    TaskAction m_action;
    std::FILE* m_pOut;
    std::FILE* m_pIn;
    CTerminalChoices m_choices;
    std::function<Clock::time_point()> m_fnNow;
    int m_nColumns = 80;
    // The bytes done of the total, the bar's position and the time since the first part, counted
    // as the progress window counts them.
    CProgressFigures m_figures;
    std::string m_strLine;
    Clock::time_point m_tDrawn;
    bool m_bLineOpen = false;
    // Plain lines not yet written, and when the last of them were.
    std::string m_strPending;
    Clock::time_point m_tPendingWritten;
    bool m_bPendingWritten = false;
    std::string m_strDrawn;
    bool m_bAnswered = true;
    bool m_bStream = false;
    // A stream's bytes in the parts before the current one.
    std::uint64_t m_nStreamBytesBefore = 0;
    // After an error the line is gone for good.
    bool m_bErrorShown = false;
    std::set<Question> m_yesToAll;
};
