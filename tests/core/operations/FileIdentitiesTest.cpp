// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/FileIdentities.h"
#include "operations/Error.h"
#include "platform/FileServices.h"
#include "support/TempDir.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

// The confirmation before the originals go: each recorded path must still name its very file,
// unchanged. A file that is gone, replaced by another (a save by rename), rewritten at the same
// length or grown fails it, naming the file and why.
TEST(FileIdentitiesTest, ConfirmFailsForEveryChange) {
    const struct {
        const char* m_pszWhat;
        std::function<void(const std::string&)> m_change;
        std::string m_strReason;
    } rows[] = {
        {"nothing", [](const std::string&) {}, ""},
        {"gone", [](const std::string& strPath) { ::unlink(strPath.c_str()); }, ErrnoText(ENOENT)},
        {"replaced by rename",
         [](const std::string& strPath) {
             const std::string strNew = strPath + ".new";
             std::FILE* pFile = std::fopen(strNew.c_str(), "w");
             std::fputs("other", pFile);
             std::fclose(pFile);
             std::rename(strNew.c_str(), strPath.c_str());
         },
         LoadText(IDS_REASON_REPLACED)},
        {"rewritten at the same length",
         [](const std::string& strPath) {
             std::FILE* pFile = std::fopen(strPath.c_str(), "r+");
             std::fputs("XYZ", pFile);
             std::fclose(pFile);
         },
         LoadText(IDS_REASON_CHANGED)},
        {"grown",
         [](const std::string& strPath) {
             std::FILE* pFile = std::fopen(strPath.c_str(), "a");
             std::fputs("more", pFile);
             std::fclose(pFile);
         },
         LoadText(IDS_REASON_CHANGED)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_pszWhat);
        CTempDir dir;
        const std::string strFirst = dir.Write("a.001", "abcdef");
        const std::string strSecond = dir.Write("a.002", "ghijkl");
        CFileIdentities known;
        for (const std::string& strPath : {strFirst, strSecond}) {
            CFileIdentity identity;
            ASSERT_TRUE(PosixFileServices().GetIdentity(strPath, identity));
            known.Add(strPath, identity);
        }
        EXPECT_EQ(known.LastPath(), strSecond);
        ASSERT_NE(known.Find(strFirst), nullptr);
        EXPECT_EQ(known.Find(dir / "a.003"), nullptr);
        // Times on a coarse clock would not tell a rewrite at once.
        ::usleep(10000);
        row.m_change(strSecond);
        if (row.m_strReason.empty()) {
            EXPECT_NO_THROW(known.Confirm(PosixFileServices()));
            continue;
        }
        try {
            known.Confirm(PosixFileServices());
            ADD_FAILURE() << "confirmed";
        } catch (const CError& error) {
            EXPECT_EQ(error.GetError(), IDS_ERR_OPERATION);
            EXPECT_EQ(error.GetDetail(), strSecond + ": " + row.m_strReason);
        }
    }
}
