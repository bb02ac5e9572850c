#pragma once

#include <cstdint>
#include <string>

// The settings holder. Nothing persists between runs: every answer is fixed.
class CRegistryDB {
public:
    virtual ~CRegistryDB() = default;

    std::string GetDivideDestFolder() const { return "<same>"; }
    std::string GetJoinDestFolder() const { return "<same>"; }
    // The folder the file dialogs start in the first time: the user's home folder.
    std::string GetBrowseFolder() const;

    bool m_bAlwaysOnTop = false;
    bool m_bExitAfterTask = false;
};
