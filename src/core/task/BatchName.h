// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The rules of the rejoin batch file's names: which source names it can carry and what it is
// called. The divide's options refuse a name by them before the task starts; the batch file
// (operations/RejoinBatch.h) is written by them.
class CBatchName {
public:
    // False when the batch file cannot carry the source name: a Windows folder cannot hold it
    // (a forbidden or control character, a trailing dot or blank, a device name), the batch
    // file's name would be too long, or the code page of the user's interpreter has no place
    // for one of its characters.
    static bool CanCarryName(const std::string& strName);
    // The batch file's name for a source name.
    static std::string BatchFileName(const std::string& strSourceName);
};
