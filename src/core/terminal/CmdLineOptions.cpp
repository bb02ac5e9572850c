// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/CmdLineOptions.h"

#include "terminal/CmdLineInfo.h"
#include "text/Numbers.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <array>

namespace {

// Each apply function writes its option straight into the record and answers 0 or the text number
// of a usage error. ParseLetters and ParseLongOption drop the answer of an option without a value,
// so such a function has to answer 0. The flags are only ever set here, so repeating an option
// changes nothing.
unsigned ApplyNoDialog(CCmdLineInfo& info, const std::string&) {
    info.m_bShowDialog = false;
    return 0;
}

// Shares m_action with ApplyJoin, so the later of the two decides: -dj joins, -jd divides.
unsigned ApplyDivide(CCmdLineInfo& info, const std::string&) {
    info.m_choices.m_action = TaskAction::Divide;
    return 0;
}

unsigned ApplyJoin(CCmdLineInfo& info, const std::string&) {
    info.m_choices.m_action = TaskAction::Join;
    return 0;
}

// The switch of old: digits only, a part size from 1 to 4294967295.
unsigned ApplySizeSwitch(CCmdLineInfo& info, const std::string& strValue) {
    if (!ReadCount(strValue, info.m_choices.m_nPartSize))
        return IDS_USAGE_SIZE_SWITCH;
    // Set only once the size was read. Size and count are alternatives and the later option wins:
    // after --parts=3 -s1000 the task goes by size, though the 3 stays in m_nPartCount.
    info.m_choices.m_bByPartCount = false;
    return 0;
}

unsigned ApplyBytes(CCmdLineInfo& info, const std::string& strValue) {
    if (!ParsePartSize(strValue, info.m_choices.m_nPartSize))
        return IDS_USAGE_PART_SIZE;
    info.m_choices.m_bByPartCount = false;
    return 0;
}

unsigned ApplyParts(CCmdLineInfo& info, const std::string& strValue) {
    if (!ReadCount(strValue, info.m_choices.m_nPartCount))
        return IDS_USAGE_PART_COUNT;
    info.m_choices.m_bByPartCount = true;
    return 0;
}

unsigned ApplyDest(CCmdLineInfo& info, const std::string& strValue) {
    // Never empty when it comes from ParseLongOption, which refuses an empty value first;
    // CheckStandardOutput relies on an empty folder meaning that none was given.
    info.m_choices.m_strDestFolder = strValue;
    return 0;
}

unsigned ApplyName(CCmdLineInfo& info, const std::string& strValue) {
    info.m_choices.m_strJoinedName = strValue;
    return 0;
}

unsigned ApplyBatch(CCmdLineInfo& info, const std::string&) {
    info.m_choices.m_bCreateBatch = true;
    return 0;
}

unsigned ApplyChecksums(CCmdLineInfo& info, const std::string&) {
    info.m_choices.m_bCreateChecksums = true;
    return 0;
}

unsigned ApplyScript(CCmdLineInfo& info, const std::string&) {
    info.m_choices.m_bCreateScript = true;
    return 0;
}

unsigned ApplyNoCheck(CCmdLineInfo& info, const std::string&) {
    info.m_choices.m_bNoCheck = true;
    return 0;
}

unsigned ApplyDelete(CCmdLineInfo& info, const std::string&) {
    info.m_choices.m_bDeleteOriginals = true;
    return 0;
}

unsigned ApplySync(CCmdLineInfo& info, const std::string&) {
    info.m_choices.m_bSync = true;
    return 0;
}

unsigned ApplyStandardOutput(CCmdLineInfo& info, const std::string&) {
    // Only recorded here. Whether it fits the action and the other choices is checked in
    // EndOfArguments, so the order of the options does not matter.
    info.m_choices.m_bToStandardOutput = true;
    return 0;
}

unsigned ApplyYes(CCmdLineInfo& info, const std::string&) {
    info.m_bAnswerYes = true;
    return 0;
}

unsigned ApplyQuiet(CCmdLineInfo& info, const std::string&) {
    info.m_bQuiet = true;
    return 0;
}

unsigned ApplyHelp(CCmdLineInfo& info, const std::string&) {
    // Leaving Task stops the parser, even inside a cluster: in -hx the x is never looked at, so
    // help is shown and no usage error.
    info.m_request = CmdLineRequest::Help;
    return 0;
}

unsigned ApplyVersion(CCmdLineInfo& info, const std::string&) {
    info.m_request = CmdLineRequest::Version;
    return 0;
}

// A value name that is not null is what makes the parser take a value for the option. The size
// must follow the rows: with one too large, the help would list rows of nulls. The last row has no
// apply function, so ParseLongOption passes over it.
constexpr std::array<CCmdLineOption, 20> OPTIONS{{
    {nullptr, 'c', 0, nullptr, IDS_OPT_SHOW_DIALOG, ApplyNoDialog},
    {nullptr, 'd', 0, nullptr, IDS_OPT_DIVIDE, ApplyDivide},
    {nullptr, 'j', 0, nullptr, IDS_OPT_JOIN, ApplyJoin},
    {nullptr, 's', 0, "BYTES", IDS_OPT_PART_SIZE, ApplySizeSwitch},
    {"bytes", 0, 0, "SIZE", IDS_OPT_BYTES, ApplyBytes},
    {"parts", 0, 0, "N", IDS_OPT_PARTS, ApplyParts},
    {"dest", 0, 0, "FOLDER", IDS_OPT_DEST, ApplyDest},
    {"name", 0, 0, "NAME", IDS_OPT_NAME, ApplyName},
    {"batch", 0, 0, nullptr, IDS_OPT_BATCH, ApplyBatch},
    {"checksums", 0, 0, nullptr, IDS_OPT_CHECKSUMS, ApplyChecksums},
    {"script", 0, 0, nullptr, IDS_OPT_SCRIPT, ApplyScript},
    {"no-check", 0, 0, nullptr, IDS_OPT_NO_CHECK, ApplyNoCheck},
    {"delete", 0, 0, nullptr, IDS_OPT_DELETE, ApplyDelete},
    {"sync", 0, 0, nullptr, IDS_OPT_SYNC, ApplySync},
    {"stdout", 0, 0, nullptr, IDS_OPT_STDOUT, ApplyStandardOutput},
    {"yes", 0, 0, nullptr, IDS_OPT_YES, ApplyYes},
    {"quiet", 0, 0, nullptr, IDS_OPT_QUIET, ApplyQuiet},
    {"help", 'h', '?', nullptr, IDS_OPT_HELP, ApplyHelp},
    {"version", 'V', 0, nullptr, IDS_OPT_VERSION, ApplyVersion},
    {"", 0, 0, nullptr, IDS_OPT_END, nullptr},
}};

// How an option is written in the help: "-c, /c", "    --bytes=SIZE", "-h, --help, /?". A
// switch of the old kind shows its '/' form; an option with a long name shows that instead.
std::string OptionForms(const CCmdLineOption& option) {
    // A null pointer must not reach std::string, hence the empty text for an option without a
    // value.
    const std::string strValue = option.m_pszValue ? option.m_pszValue : "";
    std::string strForms;
    if (option.m_cLetter) {
        strForms += std::string("-") + option.m_cLetter;
        if (!option.m_pszLong)
            strForms += strValue + ", /" + option.m_cLetter + strValue;
    } else {
        // As wide as "-h, ", so that long names line up whether or not a letter precedes them.
        strForms += "    ";
    }
    if (option.m_pszLong) {
        if (option.m_cLetter)
            strForms += ", ";
        strForms += std::string("--") + option.m_pszLong;
        if (option.m_pszValue)
            strForms += "=" + strValue;
    }
    if (option.m_cAlias)
        strForms += std::string(", /") + option.m_cAlias;
    return strForms;
}

// Column of the options' descriptions and width of the help.
constexpr std::size_t HELP_COLUMN = 24;
constexpr std::size_t HELP_WIDTH = 79;

// strText broken into lines at blanks, each starting at HELP_COLUMN, after strLead.
std::string WrapAt(std::string strLead, const std::string& strText) {
    std::string strOut;
    std::string strLine = std::move(strLead);
    // At least one blank has to separate the forms from the description: 23 characters still fit
    // before column 24, while 24 get a line of their own.
    if (strLine.size() + 1 > HELP_COLUMN) {
        strOut += strLine + "\n";
        strLine.clear();
    }
    strLine.resize(HELP_COLUMN, ' ');
    std::size_t nAt = 0;
    bool bFirstWord = true;
    while (nAt < strText.size()) {
        // After the last blank find answers npos, which min turns into the end of the text.
        const std::size_t nEnd = std::min(strText.find(' ', nAt), strText.size());
        const std::string strWord = strText.substr(nAt, nEnd - nAt);
        // The 1 is the blank before the word: at 70 characters a word of 8 still fits, one of 9
        // moves down. The first word of a line is placed unchecked, so an overlong word sticks out
        // instead of leaving an empty line.
        if (!bFirstWord && strLine.size() + 1 + strWord.size() > HELP_WIDTH) {
            strOut += strLine + "\n";
            strLine.assign(HELP_COLUMN, ' ');
            bFirstWord = true;
        }
        strLine += (bFirstWord ? "" : " ") + strWord;
        bFirstWord = false;
        // Steps over the blank; after the last word this lies past the end and stops the loop.
        nAt = nEnd + 1;
    }
    return strOut + strLine + "\n";
}

} // namespace

std::span<const CCmdLineOption> CmdLineOptions() {
    return OPTIONS;
}

const CCmdLineOption* OptionOfLetter(char cLetter) {
    // Rows store 0 for a letter or alias they lack, so 0 would otherwise match the very first row.
    if (cLetter == 0)
        return nullptr;
    for (const CCmdLineOption& option : OPTIONS)
        if (option.m_cLetter == cLetter || option.m_cAlias == cLetter)
            return &option;
    return nullptr;
}

// ParseLetters asks this only for letters that OptionOfLetter does not find, so a table row using
// b or n would silence the hint. For -b10M the hint becomes --bytes=10M.
const char* LongFormOfSplitLetter(char cLetter) {
    switch (cLetter) {
    case 'b':
        return "bytes";
    case 'n':
        return "parts";
    default:
        return nullptr;
    }
}

bool ParsePartSize(const std::string& strText, std::uint32_t& nSize) {
    std::uint64_t nBytes = 0;
    // Checked in 64 bits before narrowing: 4G is 4294967296, one too many, and the cast would make
    // it 0. On failure nSize keeps its value.
    if (!ReadSize(strText, nBytes) || nBytes == 0 || nBytes > UINT32_MAX)
        return false;
    nSize = static_cast<std::uint32_t>(nBytes);
    return true;
}

std::string HelpText() {
    std::string strHelp = LoadText(IDS_HELP_USAGE) + "\n\n";
    // The two leading blanks count towards HELP_COLUMN.
    for (const CCmdLineOption& option : OPTIONS)
        strHelp += WrapAt("  " + OptionForms(option), LoadText(option.m_nHelp));
    for (const unsigned nText :
         {IDS_HELP_NOTES, IDS_HELP_EXIT_STATUS, IDS_HELP_EXAMPLES, IDS_HELP_HOME_PAGE})
        // Appended piece by piece: GCC 12 sees an overlap that cannot be in "\n" + a temporary.
        strHelp.append("\n").append(LoadText(nText)).append("\n");
    return strHelp;
}

std::string VersionText() {
    // The form of GNU's tools, which help2man and packagers read.
    return LoadText(IDS_VERSION) + "\n" + LoadText(IDS_VERSION_NOTICE) + "\n";
}

// Adds the prefix and the line ends itself, so strError comes without them.
std::string UsageErrorText(const std::string& strError) {
    return LoadText(IDS_USAGE_PREFIX) + strError + "\n" + LoadText(IDS_USAGE_TRY) + "\n";
}
