#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The ordered list of file paths that every task option owns: for a divide entry 0 is the file
// to divide, for a join the entries are the parts in join order. Storing an entry replaces its
// last component by the name the file system stores for it.
class CFileList {
public:
    CFileList();
    virtual ~CFileList();
    CFileList(const CFileList&) = delete;
    CFileList& operator=(const CFileList&) = delete;

    const std::string* GetAt(std::uint32_t nIndex) const;
    std::string GetText(std::uint32_t nIndex) const;
    std::uint32_t GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    std::string Add(std::string strText);
    std::string SetAt(std::uint32_t nIndex, std::string strText);
    bool IsValidPath(std::uint32_t nIndex) const;
    // Why the entry fails the path check, empty when it passes.
    std::string GetInvalidReason(std::uint32_t nIndex) const;
    bool AreAllValid() const;
    // The file's size, 0 when the entry fails the path check.
    std::uint64_t GetFileSize(std::uint32_t nIndex) const;
    void RemoveAll();

private:
    struct CNode {
        std::string m_strText;
        CNode* m_pNext = nullptr;
    };

    CNode* NodeAt(std::uint32_t nIndex) const;
    // The path check; pReason, when given, receives why it fails.
    bool CheckPath(std::uint32_t nIndex, std::string* pReason) const;

    std::uint32_t m_nCount;
    CNode* m_pHead;
    CNode* m_pTail;
    // The entries' nodes by index, so that reaching one never walks the chain: a join of
    // thousands of parts looks at every entry several times.
    std::vector<CNode*> m_nodes;
};
