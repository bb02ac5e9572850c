#pragma once

#include "platform/CommandLineInfo.h"
#include "task/DivideOpt.h"
#include "task/TaskAction.h"

#include <cstdint>
#include <string>
#include <vector>

// What a command line asks for besides a task. The first of help, version or a usage error
// decides; the arguments after it are not looked at.
using CmdLineRequest = std::int32_t;
constexpr CmdLineRequest RequestTask = 0;
constexpr CmdLineRequest RequestHelp = 1;
constexpr CmdLineRequest RequestVersion = 2;
constexpr CmdLineRequest RequestUsageError = 3;

// The command line as start-up reads it: the switches /c /d /j /sBYTES (also with '-') and the
// long options of the option table (terminal/CmdLineOptions.h).
class CCmdLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;
    bool ParseLongOption(const std::string& strName, const char* pszValue,
                         const char* pszNext) override;

    TaskAction m_nAction = TaskDivide;
    bool m_bShowDialog = true;
    std::uint32_t m_nPartSize = FLOPPY_PART_SIZE;

    // Every plain argument in order; after -j, several of them are the join's list.
    std::vector<std::string> m_fileNames;
    std::uint32_t m_nPartCount = 0; // 0 when not given
    bool m_bByPartCount = false;
    std::string m_strDestFolder; // empty when not given: derived from the file
    std::string m_strJoinedName; // empty when not given: derived from the first part
    bool m_bCreateBatch = false;
    bool m_bCreateChecksums = false;
    bool m_bCreateScript = false;
    bool m_bDeleteOriginals = false;
    // Choices of the terminal run only.
    bool m_bAnswerYes = false;
    bool m_bQuiet = false;

    CmdLineRequest m_nRequest = RequestTask;
    // With RequestUsageError: what was wrong, without the program's name.
    std::string m_strUsageError;

private:
    void SetUsageError(unsigned nText, const std::string& strWhat);
};
