#pragma once

#include "task/TaskOpt.h"

class CJoinOpt : public CTaskOpt {
public:
    explicit CJoinOpt(IFileServices& files = PosixFileServices()) : CTaskOpt(files) {}
    // The base rules, after the name rules and the part expansion's bound.
    ErrorNumber Validate() override;

    std::string GetJoinedName() const { return m_strJoinedName; }
    std::string SetJoinedName(std::string strName);

    // The most parts one part's name brings into the list.
    static constexpr std::uint64_t MAX_EXPANDED_PARTS = 1000000;
    // Lists the parts that one part's name stands for: from the first part (number 1, or 0 as
    // split numbers them) that part and those after it up to the first number that does not
    // exist; from a later part the parts before it and the part itself. FILE.000 comes first
    // wherever it exists. A name that is no part's stands alone. Past nMaxParts parts besides
    // the given one, it stands alone too and is refused.
    void ExpandParts(const std::string& strPart, std::uint64_t nMaxParts = MAX_EXPANDED_PARTS);

    std::string m_strJoinedName;
    // Join without the checksum list beside the first part.
    bool m_bNoCheck = false;
    // Write the joined bytes onto standard output: no joined file, no folder, nothing deleted.
    bool m_bToStandardOutput = false;
    // Set by the expansion from a later part when the part after it exists too (it is not
    // joined): that part's path.
    std::string m_strNextPart;
    // The part whose expansion went past MAX_EXPANDED_PARTS: such a list is refused while it
    // holds that part alone.
    std::string m_strTooManyParts;
};
