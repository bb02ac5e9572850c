// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TaskWnd.h"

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
    virtual Answer Show(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
                        CBoxStyle style, const std::string& strDetail) = 0;
};

// Installs pSeam (null restores the real boxes) and returns the one it replaces.
IMessageBoxSeam* SetMessageBoxSeam(IMessageBoxSeam* pSeam);

// Shows a box owned by pOwner, on the GUI thread, with the icon and the buttons of the style,
// and strDetail as the box's detail text when it is not empty; answers the button chosen.
Answer ShowMessageBox(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
                      CBoxStyle style, const std::string& strDetail = std::string());

// Closes every box on screen as if its last button were pressed, so that whoever waits for one
// (a worker's question) goes on with the safe answer.
void CloseMessageBoxes();
