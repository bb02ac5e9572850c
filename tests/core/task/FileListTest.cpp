#include "task/FileList.h"

#include "support/FaultFileServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {
std::string LastName(const std::string& strPath) {
    return strPath.substr(strPath.find_last_of('/') + 1);
}
} // namespace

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

TEST(FileListTest, PathCheck) {
    CTempDir dir;
    const std::string strFile = dir.Write("data.txt", "12345");
    const std::string strFolder = dir.MakeFolder("folder");
    const std::string strReadOnlyFolder = dir.MakeFolder("ro-folder");
    ::chmod(strReadOnlyFolder.c_str(), 0555);
    const std::string strReadOnlyFile = dir.Write("ro.txt", "1");
    ::chmod(strReadOnlyFile.c_str(), 0444);
    // A path of exactly the longest length, and one longer, both naming real files.
    std::string strLong = dir.Path() + "/";
    strLong += std::string(CFileList::MAX_PATH_LENGTH - strLong.size(), 'a');
    dir.Write(LastName(strLong), "");
    std::string strTooLong = dir.Path() + "/";
    strTooLong += std::string(CFileList::MAX_PATH_LENGTH + 1 - strTooLong.size(), 'b');
    dir.Write(LastName(strTooLong), "");

    const struct {
        std::string strPath;
        bool bValid;
    } cases[] = {
        {strFile, true},
        {strReadOnlyFile, true},
        {dir / "missing.txt", false},
        {dir / "*.txt", false},
        {dir / "data.tx?", false},
        {strFolder, false},
        // Whatever further bits a folder carries, it is no file to work on.
        {strReadOnlyFolder, false},
        {strLong, true},
        {strTooLong, false},
        {"", false},
    };
    for (const auto& c : cases) {
        CFileList list;
        list.Add(c.strPath);
        EXPECT_EQ(list.IsValidPath(0), c.bValid) << c.strPath;
        EXPECT_EQ(list.AreAllValid(), c.bValid) << c.strPath;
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
    CFileList list;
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
    CFileList list;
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
