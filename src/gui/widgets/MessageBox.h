#pragma once

#include <cstdint>
#include <string>

class QWidget;

// Everything the program shows in a message box goes through here: the worker's questions and
// errors, validation errors and the pages' messages. Tests replace the box with a seam that
// answers from a script.
class IMessageBoxSeam {
public:
    virtual ~IMessageBoxSeam() = default;
    // strDetail (the path and the reason of an error) is shown apart from the text, empty for
    // none.
    virtual int Show(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
                     std::uint32_t nStyle, const std::string& strDetail) = 0;
};

// Installs pSeam (null restores the real boxes) and returns the one it replaces.
IMessageBoxSeam* SetMessageBoxSeam(IMessageBoxSeam* pSeam);

// Shows a box owned by pOwner, on the GUI thread, with the icon and the buttons of the style
// (MB_ values of platform/TaskWnd.h), and strDetail as the box's detail text when it is not
// empty; returns IDOK, IDYES, IDNO, IDRETRY or IDCANCEL.
int ShowMessageBox(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
                   std::uint32_t nStyle, const std::string& strDetail = std::string());

// What a box of the style answers when it is closed without a choice: its last button, No,
// Cancel or OK, never a destructive Yes or Retry.
int SafeAnswer(std::uint32_t nStyle);

// Closes every box on screen as if its last button were pressed, so that whoever waits for one
// (a worker's question) goes on with the safe answer.
void CloseMessageBoxes();
