// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class QWidget;

// The file and folder pickers of the pages. The default shows Qt's dialogs; tests put their
// own in place with SetPickers and answer from a script.
class IPickers {
public:
    virtual ~IPickers() = default;
    // One existing file. An empty start folder leaves the dialog where it was last time.
    // False when the user cancels.
    virtual bool PickFile(QWidget* pOwner, const std::string& strStartFolder,
                          std::string& strPath) = 0;
    // One or more existing files, in the order the dialog gives them.
    virtual bool PickFiles(QWidget* pOwner, const std::string& strStartFolder,
                           std::vector<std::string>& paths) = 0;
    // An existing folder, under the title strTitle.
    virtual bool PickFolder(QWidget* pOwner, const std::string& strTitle,
                            std::string& strFolder) = 0;
};

// The pickers in use: Qt's dialogs unless SetPickers put others in place.
IPickers& Pickers();
// Puts pPickers in place (nullptr restores Qt's dialogs); returns the previous ones.
IPickers* SetPickers(IPickers* pPickers);
