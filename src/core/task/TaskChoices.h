// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/DivideOpt.h"
#include "task/TaskAction.h"

#include <cstdint>
#include <string>
#include <vector>

// The choices a run starts with, as the command line gives them: the task set is made from
// them. The terminal's command-line record fills them in.
struct CTaskChoices {
    TaskAction m_action = TaskAction::Divide;
    // The first plain argument, even an empty one: the file to divide, or the part a join's
    // list is made from.
    std::string m_strFileName;
    // Every plain argument in order; after -j, several of them are the join's list.
    std::vector<std::string> m_fileNames;
    std::uint32_t m_nPartSize = FLOPPY_PART_SIZE;
    std::uint32_t m_nPartCount = 0; // 0 when not given
    bool m_bByPartCount = false;
    std::string m_strDestFolder; // empty when not given: derived from the file
    std::string m_strJoinedName; // empty when not given: derived from the first part
    bool m_bCreateBatch = false;
    bool m_bCreateChecksums = false;
    bool m_bCreateScript = false;
    bool m_bDeleteOriginals = false;
    // Every file the run writes is on the disk before it ends, even where nothing else depends
    // on it.
    bool m_bSync = false;
    // A join without the checksum list beside the first part.
    bool m_bNoCheck = false;
    // The file to divide is a stream ("-", a pipe or a character device): its parts take the
    // name given for the joined file.
    bool m_bStream = false;
    // A join that writes the joined bytes onto standard output rather than into a file.
    bool m_bToStandardOutput = false;
};
