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

    std::int32_t m_bAlwaysOnTop = 0;
    std::int32_t m_bExitAfterTask = 0;
};
