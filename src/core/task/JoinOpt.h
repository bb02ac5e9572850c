// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/PartSet.h"
#include "task/TaskOpt.h"

#include <vector>

class CJoinOpt : public CTaskOpt {
public:
    explicit CJoinOpt(IFileServices& files = PosixFileServices()) : CTaskOpt(files) {}
    // The base rules, after the name rules and the part expansion's bound.
    ErrorNumber Validate() override;

    std::string GetJoinedName() const { return m_strJoinedName; }
    std::string SetJoinedName(std::string strName);

    // The most parts one part's name brings into the list.
    static constexpr std::uint64_t MAX_EXPANDED_PARTS = 1000000;
    // Lists the set of parts that one part's name stands for (CPartSet: one read of its folder,
    // any numbering width, every part of the set whichever was given). A set with a missing
    // number, or of more than nMaxParts parts besides the given one, is refused by Validate
    // while the list is that set; so is a name that ends in no number, where no joined name is
    // given. A name that is no part's stands alone.
    void ExpandParts(const std::string& strPart, std::uint64_t nMaxParts = MAX_EXPANDED_PARTS);
    // The list is still the set that ExpandParts found: its parts, not files named one by one,
    // so that their sizes and the checksum list beside them tell which files belong to it.
    bool IsFoundSet() const;

    std::string m_strJoinedName;
    // Join without the checksum list beside the first part.
    bool m_bNoCheck = false;
    // Write the joined bytes onto standard output: no joined file, no folder, nothing deleted.
    bool m_bToStandardOutput = false;
    // The part whose expansion went past MAX_EXPANDED_PARTS: such a list is refused while it
    // holds that part alone.
    std::string m_strTooManyParts;

private:
    // The set ExpandParts found, and why it is refused (PartSetRefusal::None for a set to join).
    std::vector<std::string> m_foundParts;
    PartSetRefusal m_setRefusal = PartSetRefusal::None;
    std::string m_strSetDetail;
};
