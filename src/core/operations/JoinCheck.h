#pragma once

#include "operations/ChecksumList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CFileList;

// What the checksum list beside the first part says about a join. A list that names one of
// the files joined, or the whole file (the first part's name without its number), is this
// join's: the join then succeeds only over the bytes of the list's whole-file line. Where the
// files joined are exactly the list's part lines in the list's order, each part's own line
// holds that by construction; otherwise the joined bytes are hashed as they are written and
// compared with the whole-file line.
class CJoinCheck {
public:
    // Reads the list beside the first of parts, unless bUse is false. Throws CError for a list
    // of this join that cannot be read, or holds a line that is no checksum line.
    void Prepare(IFileServices& files, const CFileList& parts, bool bUse);

    // The list is this join's.
    bool IsUsed() const { return m_bUsed; }
    // The hash the list gives for part i, or null.
    const std::string* PartHash(std::uint32_t i) const;
    // The joined bytes must be hashed as they are written (see Confirm).
    bool NeedsWholeHash() const { return m_bUsed && !m_bExact; }
    // After the last part: throws CError, naming the list and what did not match, unless the
    // joined file is the list's whole file. strWholeHash is the joined bytes' hash where
    // NeedsWholeHash asked for it.
    void Confirm(const std::string& strWholeHash) const;

    const std::string& GetListPath() const { return m_strListPath; }
    // A list beside the first part that is another divide's: its path, empty otherwise.
    const std::string& GetUnusedList() const { return m_strUnusedList; }

private:
    // Sets the whole file's entry and the parts' entries in the list's order; the parts'
    // entries by name.
    std::unordered_multimap<std::string, std::ptrdiff_t> SortEntries();
    // Sets the list's entry of each part joined; whether any part has one.
    bool MatchParts(IFileServices& files, const CFileList& parts, const std::string& strFolder,
                    const std::unordered_multimap<std::string, std::ptrdiff_t>& byName);
    // Why the joined file is not the list's whole file, for the error's detail.
    std::string MismatchReason() const;

    CChecksumList m_sums;
    std::string m_strListPath;
    std::string m_strUnusedList;
    std::string m_strWholeName;
    bool m_bUsed = false;
    bool m_bExact = false;
    // The list's entry of the whole file, -1 when it has none.
    std::ptrdiff_t m_nWhole = -1;
    // Per part: the entry of the list that names it, -1 for none.
    std::vector<std::ptrdiff_t> m_partEntries;
    // The entries of the parts, in the list's order.
    std::vector<std::ptrdiff_t> m_listedParts;
    std::vector<std::string> m_partPaths;
};
