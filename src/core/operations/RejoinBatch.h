#pragma once

#include "operations/Progress.h"

#include <string>

// The batch file that rejoins the parts of a divide with one binary copy command. Its text
// grows while the parts are written and goes to disk in one piece after the last part.
class CRejoinBatch {
public:
    // False when the name cannot stand inside a batch line (a double quote or a control
    // character would change the command).
    static bool CanCarryName(const std::string& strName);
    // Names as the command interpreter reads them inside double quotes: % doubled.
    static std::string Escape(const std::string& strName);
    // The batch file's name for a source name.
    static std::string BatchFileName(const std::string& strSourceName);

    void Start();
    void AddPart(const std::string& strPartName);
    // Completes the text; the whole file content.
    std::string Finish(const std::string& strSourceName);
    // Completes the text and writes it into strFolder. bFlush forces it to the disk.
    void FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                        const std::string& strSourceName, bool bFlush);

private:
    std::string m_strText;
    bool m_bHasParts = false;
};
