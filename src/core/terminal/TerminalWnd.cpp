// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/TerminalWnd.h"

#include "operations/Progress.h"
#include "operations/ProgressFigures.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <numeric>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

CTerminalWnd::CTerminalWnd(TaskAction action, std::FILE* pOut, std::FILE* pIn,
                           const CTerminalChoices& choices)
    : CInterruptibleWnd(choices.m_pInterrupt), m_action(action), m_pOut(pOut), m_pIn(pIn),
      m_choices(choices), m_fnNow([] { return Clock::now(); }), m_figures(action, {}) {
    struct winsize size {};
    if (m_choices.m_bInteractive && ::ioctl(::fileno(m_pOut), TIOCGWINSZ, &size) == 0 &&
        size.ws_col > 0)
        m_nColumns = size.ws_col;
}

// Ends a line still open, so that whatever is printed next starts on a line of its own.
CTerminalWnd::~CTerminalWnd() {
    EndLine();
}

void CTerminalWnd::SetFileSizes(std::vector<std::uint64_t> sizes) {
    m_figures.SetSizes(std::move(sizes));
}

void CTerminalWnd::PartBegins(std::uint64_t part, std::uint64_t parts) {
    m_nStreamBytesBefore += m_figures.PartBytes();
    m_figures.PartBegins(part, m_fnNow());
    // A stream's divide does not know its number of parts.
    m_strLine = LoadText(m_action == TaskAction::Join ? IDS_PROGRESS_JOINING_PART
                                                      : IDS_PROGRESS_DIVIDING_PART) +
                std::to_string(part) +
                (parts > 0 ? LoadText(IDS_PROGRESS_OF) + std::to_string(parts) : std::string()) +
                "...";
    ShowLine(true);
}

void CTerminalWnd::StepBegins(unsigned text) {
    m_strLine = LoadText(text);
    ShowLine(true);
}

void CTerminalWnd::PositionMoved(int position) {
    m_figures.PositionMoved(position);
    ShowLine(false);
}

void CTerminalWnd::PartBytesDone(std::uint64_t bytes) {
    m_figures.PartBytesDone(bytes);
    // Only the line that redraws tells bytes; plain lines go by parts.
    if (!m_choices.m_bQuiet && m_choices.m_bInteractive)
        Redraw(false);
    else
        WritePending(false);
}

void CTerminalWnd::TaskDone(const CTaskResult& result) {
    // A join reports its position before each part only: at its end the line shows all.
    if (result.m_error == 0 && m_figures.HasStarted() && !m_bErrorShown && !m_bStream) {
        m_figures.Finished();
        if (m_choices.m_bInteractive && !m_choices.m_bQuiet)
            Redraw(true);
    }
    EndLine();
}

void CTerminalWnd::ShowLine(bool bPlainLine) {
    if (m_choices.m_bQuiet)
        return;
    if (m_choices.m_bInteractive) {
        Redraw(false);
        return;
    }
    if (bPlainLine) {
        m_strPending += m_strLine;
        m_strPending += '\n';
    }
    WritePending(false);
}

void CTerminalWnd::WritePending(bool bNow) {
    if (m_strPending.empty())
        return;
    // The lines of thousands of small parts go out together, a few times a second, rather than
    // in a write each; whatever else is printed comes after them.
    const Clock::time_point tNow = m_fnNow();
    if (!bNow && m_bPendingWritten && tNow - m_tPendingWritten < REDRAW_INTERVAL)
        return;
    std::fputs(m_strPending.c_str(), m_pOut);
    std::fflush(m_pOut);
    m_strPending.clear();
    m_tPendingWritten = tNow;
    m_bPendingWritten = true;
}

std::string CTerminalWnd::FormatBytes(std::uint64_t nBytes) {
    return CProgressFigures::FormatBytes(nBytes);
}

namespace {

// The length of the UTF-8 sequence at the start of strText, 0 when it is none.
std::size_t Utf8Length(std::string_view strText) {
    // strText must not be empty. The first byte gives the length, and the bytes after it must have
    // the form 10xxxxxx; a sequence cut off by the end of the text gives 0.
    const auto c = static_cast<unsigned char>(strText.front());
    const std::size_t nLength = c < 0x80                ? 1
                                : c >= 0xC2 && c < 0xE0 ? 2
                                : c >= 0xE0 && c < 0xF0 ? 3
                                : c >= 0xF0 && c < 0xF5 ? 4
                                                        : 0;
    if (nLength == 0 || nLength > strText.size())
        return 0;
    for (std::size_t i = 1; i < nLength; ++i)
        if ((static_cast<unsigned char>(strText[i]) & 0xC0) != 0x80)
            return 0;
    return nLength;
}

void AppendEscaped(std::string& strOut, unsigned char c) {
    // \a to \r by their letters, everything else in octal.
    if (c >= '\a' && c <= '\r') {
        strOut += '\\';
        // The letters stand in code order from 7 to 13: a tab is 9, index 2, and becomes \t.
        strOut += "abtnvfr"[c - '\a'];
        return;
    }
    char szOctal[8];
    std::snprintf(szOctal, sizeof szOctal, "\\%03o", static_cast<unsigned>(c));
    strOut += szOctal;
}

} // namespace

std::string CTerminalWnd::Shown(std::string_view strText, bool bKeepLineEnds) {
    std::string strOut;
    strOut.reserve(strText.size());
    while (!strText.empty()) {
        const auto c = static_cast<unsigned char>(strText.front());
        const std::size_t nLength = Utf8Length(strText);
        // A byte that starts no sequence is taken alone, so each round removes at least one byte
        // and the loop ends.
        const std::size_t nTaken = nLength == 0 ? 1 : nLength;
        // Only control characters are escaped. A two-byte C1 control is written byte by byte, so
        // C2 9B becomes \302\233, while a stray byte outside the C1 range passes unchanged.
        const bool bC0 = c < 0x20 || c == 0x7F;
        // U+0080 to U+009F, and a byte of that range outside any sequence.
        const bool bC1 =
            (nLength == 2 && c == 0xC2 && static_cast<unsigned char>(strText[1]) < 0xA0) ||
            (nLength == 0 && c >= 0x80 && c < 0xA0);
        if (c == '\n' && bKeepLineEnds)
            strOut += '\n';
        else if (bC0 || bC1)
            for (std::size_t i = 0; i < nTaken; ++i)
                AppendEscaped(strOut, static_cast<unsigned char>(strText[i]));
        else
            strOut.append(strText.substr(0, nTaken));
        strText.remove_prefix(nTaken);
    }
    return strOut;
}

std::string CTerminalWnd::FormatDuration(std::uint64_t nSeconds) {
    return CProgressFigures::FormatDuration(nSeconds);
}

std::string CTerminalWnd::ProgressLine() const {
    if (m_bStream)
        return StreamLine();
    const int nPos = m_figures.Position();
    const std::string strPercent = std::to_string(nPos * 100 / PROGRESS_RANGE) + "%";
    std::string strBytes;
    std::string strRate;
    if (m_figures.HasSizes()) {
        const std::uint64_t nTotal = m_figures.TotalBytes();
        const std::uint64_t nDone = m_figures.BytesDone();
        strBytes = "  " + FormatBytes(nDone) + LoadText(IDS_PROGRESS_OF) + FormatBytes(nTotal);
        // The average since the start: steady enough to tell the time left after a second.
        const double dSeconds = m_figures.SecondsSinceStart(m_fnNow());
        if (dSeconds >= 1.0 && nDone > 0) {
            const double dRate = static_cast<double>(nDone) / dSeconds;
            const double dLeft = static_cast<double>(nTotal - nDone) / dRate;
            strRate = "  " + FormatBytes(static_cast<std::uint64_t>(dRate)) + "/s  " +
                      FormatDuration(static_cast<std::uint64_t>(std::round(dLeft))) +
                      LoadText(IDS_PROGRESS_LEFT);
        }
    }
    // Wider than the terminal, the line would wrap and each redraw would start a new one. The
    // figures tell more than the bar: the bar shrinks and then goes, then the bytes done go,
    // then the rate and the time left (the bar coming back), and at last the line is cut.
    const auto width = [](const std::string& strText) { return static_cast<int>(strText.size()); };
    const int nRoom = m_nColumns - 1;
    // The line, its bar's brackets and the blanks around them.
    const int nFixed = width(m_strLine) + 4 + width(strPercent);
    std::string strStats = strBytes + strRate;
    int nBar = std::min(BAR_WIDTH, nRoom - nFixed - width(strStats));
    if (nBar < MIN_BAR_WIDTH) {
        nBar = 0;
        const auto fits = [&] {
            return width(m_strLine) + 1 + width(strPercent) + width(strStats) <= nRoom;
        };
        if (!fits())
            strStats = strRate;
        if (!fits())
            strStats.clear();
        if (strStats.empty())
            nBar = std::max(MIN_BAR_WIDTH, std::min(BAR_WIDTH, nRoom - nFixed));
    }
    std::string strLine = m_strLine + " ";
    if (nBar > 0) {
        const int nFilled = nPos * nBar / PROGRESS_RANGE;
        // Appended piece by piece: GCC 12 sees an overlap that cannot be in "[" + a temporary.
        strLine.append("[")
            .append(static_cast<std::size_t>(nFilled), '#')
            .append(static_cast<std::size_t>(nBar - nFilled), '.')
            .append("] ");
    }
    strLine += strPercent + strStats;
    if (m_nColumns > 1 && width(strLine) > nRoom)
        strLine.resize(static_cast<std::size_t>(nRoom));
    return strLine;
}

std::string CTerminalWnd::StreamLine() const {
    const std::uint64_t nDone = m_nStreamBytesBefore + m_figures.PartBytes();
    std::string strLine = m_strLine + "  " + FormatBytes(nDone);
    const double dSeconds = m_figures.SecondsSinceStart(m_fnNow());
    if (dSeconds >= 1.0 && nDone > 0)
        strLine += "  " +
                   FormatBytes(static_cast<std::uint64_t>(static_cast<double>(nDone) / dSeconds)) +
                   "/s";
    if (m_nColumns > 1 && static_cast<int>(strLine.size()) > m_nColumns - 1)
        strLine.resize(static_cast<std::size_t>(m_nColumns - 1));
    return strLine;
}

void CTerminalWnd::Redraw(bool bForce) {
    if (m_bErrorShown)
        return;
    const Clock::time_point tNow = m_fnNow();
    // The first drawing of a line does not wait, nor does a forced one; both still skip a text
    // that is already on the screen.
    if (!bForce && m_bLineOpen && tNow - m_tDrawn < REDRAW_INTERVAL)
        return;
    const std::string strLine = ProgressLine();
    if (strLine == m_strDrawn)
        return;
    m_strDrawn = strLine;
    m_tDrawn = tNow;
    // The return goes back to the first column, and the escape sequence clears what a longer
    // previous line left behind.
    std::fprintf(m_pOut, "\r%s\033[K", strLine.c_str());
    std::fflush(m_pOut);
    m_bLineOpen = true;
}

void CTerminalWnd::EndLine() {
    WritePending(true);
    if (m_bLineOpen) {
        std::fputc('\n', m_pOut);
        std::fflush(m_pOut);
        m_bLineOpen = false;
        m_strDrawn.clear();
    }
}

// Gives the next byte of the input, or EOF at its end, on a failure or after an interrupt. Without
// an interrupt object there is nothing to wake the wait, and plain stdio reading is enough.
int CTerminalWnd::ReadChar() {
    if (IsInterrupted())
        return EOF;
    const int fd = ::fileno(m_pIn);
    if (fd < 0 || !GetInterrupt())
        return std::fgetc(m_pIn);
    // Byte by byte from the descriptor, so that nothing waits in a buffer that the poll cannot
    // see, and the wait ends when Ctrl-C comes.
    for (;;) {
        // Built anew each round, so revents is 0 when a signal cuts the poll short and the loop
        // simply waits again. A negative wake descriptor is left out by polling the first entry
        // only.
        pollfd fds[2] = {{fd, POLLIN, 0}, {GetInterrupt()->GetWakeFd(), POLLIN, 0}};
        if (::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1) < 0 && errno != EINTR)
            return EOF;
        if (IsInterrupted())
            return EOF;
        if (fds[0].revents == 0)
            continue;
        unsigned char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        return n == 1 ? c : EOF;
    }
}

std::string CTerminalWnd::ReadAnswer() {
    std::string strAnswer;
    bool bEchoed = false;
    // The end of the input before anything came: nobody is there to answer.
    m_bAnswered = false;
    if (m_pIn) {
        int c = 0;
        // Lowered as it is read, so that MessageBox need compare small letters only.
        while ((c = ReadChar()) != EOF && c != '\n')
            strAnswer += static_cast<char>(std::tolower(c));
        // A bare Enter counts as an answer, though an empty one, which MessageBox takes as No or
        // Cancel.
        m_bAnswered = c == '\n' || !strAnswer.empty();
        // A terminal shows what was typed, line end included; from a file or a pipe nothing is
        // shown, and at the end of the input no line end was typed.
        bEchoed = c == '\n' && ::isatty(::fileno(m_pIn));
    }
    if (!bEchoed)
        std::fputc('\n', m_pOut);
    // An answer cut short by Ctrl-C is no answer, but the user's wish to stop.
    if (IsInterrupted()) {
        m_bAnswered = true;
        return std::string();
    }
    const auto nFirst = strAnswer.find_first_not_of(" \t\r");
    if (nFirst == std::string::npos)
        return std::string();
    // Blanks and a carriage return around the word are dropped: " yes \r" has its first letter at
    // 1 and its last at 3, which leaves "yes".
    return strAnswer.substr(nFirst, strAnswer.find_last_not_of(" \t\r") - nFirst + 1);
}

Answer CTerminalWnd::Ask(Question question, const std::string& text, const std::string& caption) {
    BeginBox();
    m_bAnswered = true;
    const bool bYesNo = StyleOf(question).m_buttons == BoxButtons::YesNo;
    Answer answer = Answer::Ok;
    std::set<Question>& yesToAll = m_choices.m_pYesToAll ? *m_choices.m_pYesToAll : m_yesToAll;
    if (bYesNo && (m_choices.m_bAnswerYes || yesToAll.count(question) != 0)) {
        if (!m_choices.m_bQuiet)
            std::fprintf(m_pOut, "%s: %s [y/N] y\n", Shown(caption).c_str(),
                         Shown(text, true).c_str());
        answer = Answer::Yes;
    } else {
        std::fprintf(m_pOut, "%s: %s %s ", Shown(caption).c_str(), Shown(text, true).c_str(),
                     bYesNo ? "[y/N/a]" : "[r/C]");
        std::fflush(m_pOut);
        const std::string strAnswer = ReadAnswer();
        if (bYesNo && (strAnswer == "a" || strAnswer == "all"))
            yesToAll.insert(question);
        if (bYesNo)
            answer = strAnswer == "y" || strAnswer == "yes" || yesToAll.count(question) != 0
                         ? Answer::Yes
                         : Answer::No;
        else
            answer = strAnswer == "r" || strAnswer == "retry" ? Answer::Retry : Answer::Cancel;
    }
    std::fflush(m_pOut);
    EndBox();
    return answer;
}

// Forced, so that the line left standing above the box shows the latest figures and not those of
// the last timed redraw.
void CTerminalWnd::BeginBox() {
    if (m_choices.m_bInteractive && !m_choices.m_bQuiet && m_bLineOpen)
        Redraw(true);
    EndLine();
}

void CTerminalWnd::EndBox() {
    if (m_choices.m_bInteractive && !m_choices.m_bQuiet && m_figures.HasStarted())
        Redraw(true);
}

void CTerminalWnd::PrintError(std::FILE* pOut, const std::string& strText,
                              const std::string& strDetail) {
    std::fprintf(pOut, "%s%s\n", LoadText(IDS_USAGE_PREFIX).c_str(), Shown(strText, true).c_str());
    if (!strDetail.empty())
        std::fprintf(pOut, "  %s\n", Shown(strDetail).c_str());
    std::fflush(pOut);
}

void CTerminalWnd::ShowError(const std::string& text, const std::string& /*caption*/,
                             BoxIcon /*icon*/, const std::string& detail) {
    WritePending(true);
    // The line's last figures are no longer true: it is cleared, and not drawn again.
    if (m_bLineOpen) {
        std::fputs("\r\033[K", m_pOut);
        m_bLineOpen = false;
        m_strDrawn.clear();
    }
    m_bErrorShown = true;
    PrintError(m_pOut, text, detail);
}
