#include "terminal/TerminalWnd.h"

#include "operations/Progress.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cctype>
#include <unistd.h>

CTerminalWnd::CTerminalWnd(TaskAction nAction, std::FILE* pOut, std::FILE* pIn, bool bInteractive)
    : m_nAction(nAction), m_pOut(pOut), m_pIn(pIn), m_bInteractive(bInteractive) {}

CTerminalWnd::~CTerminalWnd() {
    EndLine();
}

void CTerminalWnd::PostMessage(std::uint32_t nMessage, std::uintptr_t wParam,
                               std::intptr_t lParam) {
    switch (nMessage) {
    case WM_PROGRESS_PART:
        m_strLine = LoadText(m_nAction == TaskJoin ? IDS_PROGRESS_JOINING_PART
                                                   : IDS_PROGRESS_DIVIDING_PART) +
                    std::to_string(wParam) + LoadText(IDS_PROGRESS_OF) + std::to_string(lParam) +
                    "...";
        break;
    case WM_PROGRESS_TEXT:
        m_strLine = LoadText(static_cast<unsigned>(wParam));
        break;
    case WM_PROGRESS_POS:
        m_nPos = std::clamp(static_cast<int>(wParam), 0, PROGRESS_RANGE);
        break;
    case WM_TASK_DONE:
        EndLine();
        return;
    default:
        return;
    }
    if (m_bInteractive) {
        Redraw();
    } else if (nMessage != WM_PROGRESS_POS) {
        std::fprintf(m_pOut, "%s\n", m_strLine.c_str());
        std::fflush(m_pOut);
    }
}

void CTerminalWnd::Redraw() {
    const int nFilled = m_nPos * BAR_WIDTH / PROGRESS_RANGE;
    std::string strBar = m_strLine + " [" + std::string(static_cast<std::size_t>(nFilled), '#') +
                         std::string(static_cast<std::size_t>(BAR_WIDTH - nFilled), '.') + "] " +
                         std::to_string(m_nPos / 10) + "%";
    // A block of a large file rarely moves the bar: draw only what changed.
    if (strBar == m_strDrawn)
        return;
    m_strDrawn = strBar;
    std::fprintf(m_pOut, "\r%s\033[K", strBar.c_str());
    std::fflush(m_pOut);
    m_bLineOpen = true;
}

void CTerminalWnd::EndLine() {
    if (m_bLineOpen) {
        std::fputc('\n', m_pOut);
        std::fflush(m_pOut);
        m_bLineOpen = false;
        m_strDrawn.clear();
    }
}

std::string CTerminalWnd::ReadAnswer() {
    std::string strAnswer;
    bool bEchoed = false;
    if (m_pIn) {
        int c = 0;
        while ((c = std::fgetc(m_pIn)) != EOF && c != '\n')
            strAnswer += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A terminal shows what was typed, line end included; from a file or a pipe nothing is
        // shown, and at the end of the input no line end was typed.
        bEchoed = c == '\n' && ::isatty(::fileno(m_pIn));
    }
    if (!bEchoed)
        std::fputc('\n', m_pOut);
    const auto nFirst = strAnswer.find_first_not_of(" \t\r");
    if (nFirst == std::string::npos)
        return std::string();
    return strAnswer.substr(nFirst, strAnswer.find_last_not_of(" \t\r") - nFirst + 1);
}

int CTerminalWnd::MessageBox(const std::string& strText, const std::string& strCaption,
                             std::uint32_t nStyle) {
    EndLine();
    const std::uint32_t nType = nStyle & MB_TYPEMASK;
    int nAnswer = IDOK;
    if (nType == MB_YESNO || nType == MB_RETRYCANCEL) {
        const bool bYesNo = nType == MB_YESNO;
        std::fprintf(m_pOut, "%s: %s %s ", strCaption.c_str(), strText.c_str(),
                     bYesNo ? "[y/N]" : "[r/C]");
        std::fflush(m_pOut);
        const std::string strAnswer = ReadAnswer();
        if (bYesNo)
            nAnswer = strAnswer == "y" || strAnswer == "yes" ? IDYES : IDNO;
        else
            nAnswer = strAnswer == "r" || strAnswer == "retry" ? IDRETRY : IDCANCEL;
    } else {
        std::fprintf(m_pOut, "%s: %s\n", strCaption.c_str(), strText.c_str());
    }
    std::fflush(m_pOut);
    if (m_bInteractive)
        Redraw();
    return nAnswer;
}
