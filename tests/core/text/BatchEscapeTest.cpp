// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/BatchEscape.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

TEST(BatchEscapeTest, Quoted) {
    EXPECT_EQ(EscapeQuotedForBatch("plain & (simple) ^!"), "plain & (simple) ^!");
    EXPECT_EQ(EscapeQuotedForBatch("100% %PATH% %%"), "100%% %%PATH%% %%%%");
}

TEST(BatchEscapeTest, Echo) {
    const struct {
        std::string strText, strEscaped;
    } cases[] = {
        {"https://quarvel.example.org", "https://quarvel.example.org"},
        {"https://x.example/?a=1&b=2", "https://x.example/?a=1^&b=2"},
        {"a|b<c>d^e", "a^|b^<c^>d^^e"},
        {"50%off", "50%%off"},
        // Between quotes the interpreter takes & as it stands, and a caret would be printed.
        {"say \"a&b\" & c", "say \"a&b\" ^& c"},
        {"\"%x%\"", "\"%%x%%\""},
        {"line\r\nend&", "lineend^&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeEchoForBatch(c.strText), c.strEscaped) << c.strText;
}

// The batch file's last line echoes the build's address, escaped whatever it holds.
TEST(BatchEscapeTest, FooterEndsWithTheEscapedAddress) {
    const std::string strFooter = LoadText(IDS_BATCH_FOOTER);
    const std::string strLast = "\r\n@echo " + EscapeEchoForBatch(LoadText(IDS_LINK_HOME));
    EXPECT_EQ(strFooter.substr(strFooter.size() - strLast.size()), strLast);
}
