// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/FileList.h"

#include "support/FaultFileServices.h"
#include "support/TempDir.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

TEST(FileListTest, EmptyList) {
    CFileList list;
    EXPECT_FALSE(list.AreAllValid());
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetText(0), "");
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.SetAt(0, "x"), "");
    EXPECT_FALSE(list.IsValidPath(0));
    EXPECT_EQ(list.GetFileSize(0), 0u);
}

// Each entry that fails the check says why.
TEST(FileListTest, PathCheck) {
    CTempDir dir;
    const std::string strFile = dir.Write("data.txt", "12345");
    const std::string strFolder = dir.MakeFolder("folder");
    const std::string strReadOnlyFolder = dir.MakeFolder("ro-folder");
    ::chmod(strReadOnlyFolder.c_str(), 0555);
    const std::string strReadOnlyFile = dir.Write("ro.txt", "1");
    ::chmod(strReadOnlyFile.c_str(), 0444);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((dir / "pipe").c_str(), (dir / "link-to-pipe").c_str()), 0);
    ASSERT_EQ(::symlink(strFile.c_str(), (dir / "link-to-file").c_str()), 0);
    // A path of exactly the platform's longest length naming a real file, through folders of
    // long names; one byte more, or one name longer than a name may be, fails on the text.
    std::string strFolders;
    const auto nameLeft = [&] {
        return MAX_PATH_LENGTH - dir.Path().size() - 1 - strFolders.size();
    };
    while (nameLeft() > MAX_NAME_LENGTH)
        strFolders += std::string(MAX_NAME_LENGTH - 50, 'f') + "/";
    dir.MakeFolder(strFolders);
    const std::string strLong = dir.Write(strFolders + std::string(nameLeft(), 'a'), "");
    ASSERT_EQ(strLong.size(), MAX_PATH_LENGTH);
    const std::string strTooLong = strLong + "b";
    const std::string strLongName = dir / std::string(MAX_NAME_LENGTH + 1, 'n');
    // A real file whose name is as long as a name may be.
    const std::string strLongestName = dir.Write(std::string(MAX_NAME_LENGTH, 'n'), "");

    const std::string strTooLongText = std::strerror(ENAMETOOLONG);
    const struct {
        std::string strPath;
        std::string strReason; // empty: valid
    } cases[] = {
        {strFile, ""},
        {strReadOnlyFile, ""},
        {dir / "link-to-file", ""},
        {dir / "missing.txt", std::strerror(ENOENT)},
        // Wildcards are ordinary characters of a name: these name no file, nothing more.
        {dir / "*.txt", std::strerror(ENOENT)},
        {dir / "data.tx?", std::strerror(ENOENT)},
        {"data.txt", LoadText(IDS_REASON_NO_FOLDER)},
        {strFolder, std::strerror(EISDIR)},
        // Whatever further bits a folder carries, it is no file to work on.
        {strReadOnlyFolder, std::strerror(EISDIR)},
        // Pipes and devices hold no length to work on, also behind a link.
        {dir / "pipe", LoadText(IDS_REASON_NOT_REGULAR)},
        {dir / "link-to-pipe", LoadText(IDS_REASON_NOT_REGULAR)},
        {"/dev/null", LoadText(IDS_REASON_NOT_REGULAR)},
        {strLong, ""},
        {strTooLong, strTooLongText},
        {strLongName, strTooLongText},
        {strLongestName, ""},
        {"", LoadText(IDS_REASON_NO_FILE_GIVEN)},
    };
    for (const auto& c : cases) {
        CFileList list;
        list.Add(c.strPath);
        EXPECT_EQ(list.IsValidPath(0), c.strReason.empty()) << c.strPath;
        EXPECT_EQ(list.AreAllValid(), c.strReason.empty()) << c.strPath;
        EXPECT_EQ(list.GetInvalidReason(0), c.strReason) << c.strPath;
    }
}

// Real files whose names hold a wildcard are files like any other.
TEST(FileListTest, WildcardNamesAreOrdinaryNames) {
    CTempDir dir;
    for (const char* pszName : {"what?.txt", "all*.txt", "[a-z]*"}) {
        const std::string strPath = dir.Write(pszName, "x");
        CFileList list;
        list.Add(strPath);
        EXPECT_TRUE(list.AreAllValid()) << pszName;
        EXPECT_EQ(list.GetInvalidReason(0), "") << pszName;
        EXPECT_EQ(list.GetFileSize(0), 1u) << pszName;
    }
}

TEST(FileListTest, BareNameFailsEvenWhenItExistsHere) {
    CTempDir dir;
    dir.Write("readme.txt", "x");
    const std::string strOld = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    CFileList list;
    list.Add("readme.txt");
    EXPECT_FALSE(list.IsValidPath(0));
    list.SetAt(0, "./readme.txt");
    EXPECT_TRUE(list.IsValidPath(0));
    std::filesystem::current_path(strOld);
}

TEST(FileListTest, SizesAreSixtyFourBit) {
    CTempDir dir;
    CFaultFileServices files;
    const std::string strBig = dir / "big.iso";
    files.m_pretendSize[strBig] = 5ull << 30;
    CFileList list(files);
    list.Add(strBig);
    list.Add(dir.Write("small", "abc"));
    list.Add(dir / "missing");
    EXPECT_EQ(list.GetFileSize(0), 5ull << 30);
    EXPECT_EQ(list.GetFileSize(1), 3u);
    EXPECT_EQ(list.GetFileSize(2), 0u);
    EXPECT_EQ(list.GetFileSize(3), 0u);
    EXPECT_FALSE(list.AreAllValid());
}

// The stored name replaces the last component only; a text that fails the check stays as given.
TEST(FileListTest, StoredNameResolution) {
    struct CRenamingFiles : CFaultFileServices {
        bool GetStoredName(const std::string& strPath, std::string& strName) override {
            if (EndsWith(strPath, "README.TXT")) {
                strName = "Readme.txt";
                return true;
            }
            return CFaultFileServices::GetStoredName(strPath, strName);
        }
    };
    CTempDir dir;
    dir.Write("README.TXT", "x");
    dir.Write("Readme.txt", "y");
    CRenamingFiles files;
    CFileList list(files);
    EXPECT_EQ(list.Add(dir / "README.TXT"), dir / "Readme.txt");
    EXPECT_EQ(list.Add(dir / "missing"), dir / "missing");
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.SetAt(1, dir / "README.TXT"), dir / "Readme.txt");
    EXPECT_EQ(list.GetText(5), "");
}

TEST(FileListTest, RemoveAllStartsAgainAtZero) {
    CTempDir dir;
    CFileList list;
    list.Add(dir.Write("a", "1"));
    list.Add(dir.Write("b", "2"));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetText(0), "");
    list.Add(dir / "b");
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetText(0), dir / "b");
    EXPECT_TRUE(list.AreAllValid());
}
