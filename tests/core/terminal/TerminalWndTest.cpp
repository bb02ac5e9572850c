#include "terminal/TerminalWnd.h"

#include "operations/Progress.h"
#include "text/Resource.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A terminal window writing into a memory file and reading its answers from strInput.
class CTerminal {
public:
    explicit CTerminal(bool bInteractive, const std::string& strInput = "",
                       TaskAction nAction = TaskDivide)
        : m_strInput(strInput), m_pOut(std::tmpfile()),
          m_pIn(m_strInput.empty() ? std::fopen("/dev/null", "r")
                                   : fmemopen(m_strInput.data(), m_strInput.size(), "r")),
          m_wnd(nAction, m_pOut, m_pIn, bInteractive) {}
    ~CTerminal() {
        std::fclose(m_pOut);
        std::fclose(m_pIn);
    }
    CTerminal(const CTerminal&) = delete;
    CTerminal& operator=(const CTerminal&) = delete;

    std::string Output() {
        std::fflush(m_pOut);
        std::string strOut;
        std::rewind(m_pOut);
        for (int c; (c = std::fgetc(m_pOut)) != EOF;)
            strOut += static_cast<char>(c);
        return strOut;
    }

    std::string m_strInput;
    std::FILE* m_pOut;
    std::FILE* m_pIn;
    CTerminalWnd m_wnd;
};

} // namespace

TEST(TerminalWndTest, PlainLinesWithoutATerminal) {
    CTerminal t(false, "", TaskJoin);
    t.m_wnd.PostMessage(WM_PROGRESS_PART, 1, 2);
    t.m_wnd.PostMessage(WM_PROGRESS_POS, 0, 0);
    t.m_wnd.PostMessage(WM_PROGRESS_PART, 2, 2);
    t.m_wnd.PostMessage(WM_PROGRESS_POS, 500, 0);
    t.m_wnd.PostMessage(WM_PROGRESS_TEXT, IDS_PROGRESS_DELETE_ORIGINALS, 0);
    t.m_wnd.PostMessage(WM_TASK_DONE, 0, 0);
    EXPECT_EQ(t.Output(), "Joining part 1 of 2...\nJoining part 2 of 2...\n"
                          "Deleting original files...\n");
}

TEST(TerminalWndTest, OneLineRedrawnOnATerminal) {
    CTerminal t(true);
    t.m_wnd.PostMessage(WM_PROGRESS_PART, 3, 7);
    t.m_wnd.PostMessage(WM_PROGRESS_POS, 500, 0);
    // A block that does not move the bar draws nothing.
    t.m_wnd.PostMessage(WM_PROGRESS_POS, 501, 0);
    t.m_wnd.PostMessage(WM_PROGRESS_POS, 1000, 0);
    t.m_wnd.PostMessage(WM_TASK_DONE, 0, 0);
    const std::string strEmpty(30, '.');
    const std::string strHalf = std::string(15, '#') + std::string(15, '.');
    const std::string strFull(30, '#');
    EXPECT_EQ(t.Output(), "\rDividing part 3 of 7... [" + strEmpty +
                              "] 0%\033[K"
                              "\rDividing part 3 of 7... [" +
                              strHalf +
                              "] 50%\033[K"
                              "\rDividing part 3 of 7... [" +
                              strFull + "] 100%\033[K\n");
}

TEST(TerminalWndTest, Answers) {
    const struct {
        std::string strInput;
        std::uint32_t nStyle;
        int nAnswer;
    } cases[] = {
        {"y\n", MB_YESNO | MB_ICONWARNING, IDYES},
        {"YES\n", MB_YESNO | MB_ICONWARNING, IDYES},
        {" yes \n", MB_YESNO | MB_ICONWARNING, IDYES},
        {"y es\n", MB_YESNO | MB_ICONWARNING, IDNO},
        {"n\n", MB_YESNO | MB_ICONWARNING, IDNO},
        {"yep\n", MB_YESNO | MB_ICONWARNING, IDNO},
        {"", MB_YESNO | MB_ICONWARNING, IDNO},
        {"r\n", MB_RETRYCANCEL | MB_ICONERROR, IDRETRY},
        {"Retry", MB_RETRYCANCEL | MB_ICONERROR, IDRETRY},
        {"y\n", MB_RETRYCANCEL | MB_ICONERROR, IDCANCEL},
        {"", MB_RETRYCANCEL | MB_ICONERROR, IDCANCEL},
        {"y\n", MB_ICONERROR, IDOK},
    };
    for (const auto& c : cases) {
        CTerminal t(false, c.strInput);
        EXPECT_EQ(t.m_wnd.MessageBox("text", "Caption", c.nStyle), c.nAnswer) << c.strInput;
    }
}

TEST(TerminalWndTest, BoxTexts) {
    CTerminal t(false, "y\n");
    t.m_wnd.MessageBox("/x/a.001 already exists.\nDo you want to replace it?",
                       "Confirm File Replace", MB_YESNO | MB_ICONWARNING);
    t.m_wnd.MessageBox("There is not enough free space on the destination disk.", "Disk is Full",
                       MB_RETRYCANCEL | MB_ICONERROR);
    t.m_wnd.MessageBox("An error occurred during the operation.", "Error", MB_ICONERROR);
    EXPECT_EQ(t.Output(), "Confirm File Replace: /x/a.001 already exists.\nDo you want to replace "
                          "it? [y/N] \nDisk is Full: There is not enough free space on the "
                          "destination disk. [r/C] \nError: An error occurred during the "
                          "operation.\n");
}
