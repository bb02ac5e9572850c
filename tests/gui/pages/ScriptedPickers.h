// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/Pickers.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Answers the pages' file and folder pickers from a script instead of showing them, and records
// every call. Installed for its lifetime. An answer without a value cancels; once the script is
// used up, every picker is cancelled.
class CScriptedPickers : public IPickers {
public:
    enum class Kind { File, Files, Folder };
    struct CCall {
        Kind m_kind;
        QWidget* m_pOwner;
        // The start folder of a file picker, the title of a folder picker.
        std::string m_strStartOrTitle;
    };
    using Answer = std::optional<std::vector<std::string>>;

    explicit CScriptedPickers(std::vector<Answer> answers = {});
    ~CScriptedPickers() override;
    CScriptedPickers(const CScriptedPickers&) = delete;
    CScriptedPickers& operator=(const CScriptedPickers&) = delete;

    bool PickFile(QWidget* pOwner, const std::string& strStartFolder,
                  std::string& strPath) override;
    bool PickFiles(QWidget* pOwner, const std::string& strStartFolder,
                   std::vector<std::string>& paths) override;
    bool PickFolder(QWidget* pOwner, const std::string& strTitle, std::string& strFolder) override;

    void Add(Answer answer) { m_answers.push_back(std::move(answer)); }

    std::vector<CCall> m_calls;

private:
    Answer Next(Kind nKind, QWidget* pOwner, const std::string& strStartOrTitle);

    std::deque<Answer> m_answers;
    IPickers* m_pPrevious;
};
