#pragma once

#include "platform/TaskWnd.h"
#include "task/TaskAction.h"

#include <cstdio>
#include <string>

// The worker's window in a terminal: progress on standard error (one line redrawn in place with
// a bar when that is a terminal, plain lines otherwise), questions answered from standard input.
// No input answers No or Cancel, so a run without input never replaces a file and never waits.
class CTerminalWnd : public CTaskWnd {
public:
    CTerminalWnd(TaskAction nAction, std::FILE* pOut, std::FILE* pIn, bool bInteractive);
    ~CTerminalWnd() override;

    void PostMessage(std::uint32_t nMessage, std::uintptr_t wParam, std::intptr_t lParam) override;
    int MessageBox(const std::string& strText, const std::string& strCaption,
                   std::uint32_t nStyle) override;

    // Width of the bar in characters.
    static constexpr int BAR_WIDTH = 30;

private:
    void Redraw();
    void EndLine();
    std::string ReadAnswer();

    TaskAction m_nAction;
    std::FILE* m_pOut;
    std::FILE* m_pIn;
    bool m_bInteractive;
    std::string m_strLine;
    int m_nPos = 0;
    bool m_bLineOpen = false;
    std::string m_strDrawn;
};
