#pragma once

#include <cstdint>
#include <string>

// Window messages by which the worker reports to the window that shows its progress.
constexpr std::uint32_t WM_USER = 0x400;

// Message-box styles and answers, with the values the operations are written against.
constexpr std::uint32_t MB_OK = 0x00;
constexpr std::uint32_t MB_RETRYCANCEL = 0x05;
constexpr std::uint32_t MB_YESNO = 0x04;
constexpr std::uint32_t MB_ICONERROR = 0x10;
constexpr std::uint32_t MB_ICONWARNING = 0x30;
constexpr std::uint32_t MB_TYPEMASK = 0x0F;
constexpr std::uint32_t MB_ICONMASK = 0xF0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The window the worker talks to: it posts progress messages (the window applies them in order,
// on its own thread, without the worker waiting) and shows message boxes that block the worker
// until answered.
class CTaskWnd {
public:
    virtual ~CTaskWnd() = default;
    // Where an operation may stop, between two of its steps (the operations call it at the
    // places where they post progress): throws the operation's abort once the run was asked to
    // stop, as by an interrupt. A window that nothing can stop never throws here.
    virtual void CheckAbort() {}
    // The operation begins to delete its originals and no longer stops: an interrupt from now
    // on waits for the deletes to end, whose run then succeeded.
    virtual void EnterLastStep() {}
    // Whether the last question had an answer. A window that cannot read one (a terminal run
    // whose standard input is at its end) answers safely, and the operation then says why
    // rather than that the user refused.
    virtual bool WasAnswered() const { return true; }
    // Never throws.
    virtual void PostMessage(std::uint32_t nMessage, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    // Returns IDOK, IDYES, IDNO, IDRETRY or IDCANCEL.
    virtual int MessageBox(const std::string& strText, const std::string& strCaption,
                           std::uint32_t nStyle) = 0;
    // An error box: the text, and under it strDetail (the path and the system's reason), when
    // there is one. Windows that cannot show a detail show the text alone.
    virtual void ShowError(const std::string& strText, const std::string& strCaption,
                           std::uint32_t nStyle, const std::string& strDetail) {
        static_cast<void>(strDetail);
        MessageBox(strText, strCaption, nStyle);
    }
};
