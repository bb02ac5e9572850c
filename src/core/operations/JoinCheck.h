// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/ChecksumList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CFileList;
class IFileServices;

// What the checksum list beside the first part says about a join, and so which files it joins.
// The list is STEM.sha256 for the first part STEM.NNN. For a set found from one part's name the
// list decides: the join is its part lines in its order, each of which must be in the set, and
// the set's other files are left out. For files named one by one, a list that names one of them
// or the whole file is this join's, and the files are joined as given. Either way each part is
// compared with its line, and the joined bytes with the whole-file line wherever there is one.
class CJoinCheck {
public:
    // Reads the list beside the first of parts, unless bUse is false; bFoundSet tells that the
    // parts are a set found from one part's name. Throws CError for a list that cannot be read
    // (naming the line), and for a set that lacks a part the list names.
    void Prepare(IFileServices& files, const CFileList& parts, bool bUse, bool bFoundSet);

    // The files to join, in order.
    const std::vector<std::string>& GetFiles() const { return m_files; }
    // The set's files that the list does not name, and that are not joined.
    const std::vector<std::string>& GetLeftOut() const { return m_leftOut; }

    // The list is this join's.
    bool IsUsed() const { return m_bUsed; }
    // The hash the list gives for file i, or null.
    const std::string* PartHash(std::uint32_t i) const;
    // The joined bytes must be hashed as they are written (see Confirm).
    bool NeedsWholeHash() const { return m_bUsed && (m_nWhole >= 0 || !m_bExact); }
    // File i did not match its line: throws CError. Where no file before it matched either and
    // none of the others does, the list is another divide's; otherwise file i is damaged.
    [[noreturn]] void FailPart(std::uint32_t i) const;
    // After the last part: throws CError, naming the list and what did not match, unless the
    // joined file is the list's whole file. strWholeHash is the joined bytes' hash where
    // NeedsWholeHash asked for it.
    void Confirm(const std::string& strWholeHash) const;

    const std::string& GetListPath() const { return m_strListPath; }
    // A list beside the first of files named one by one that names none of them: its path,
    // empty otherwise.
    const std::string& GetUnusedList() const { return m_strUnusedList; }

private:
    // Sets the whole file's entry and the parts' entries in the list's order; the parts'
    // entries by name.
    std::unordered_multimap<std::string, std::ptrdiff_t> SortEntries();
    // The list decides which of the set's files are joined.
    void TakeListedParts(const std::string& strFolder);
    // Sets the list's entry of each file joined; whether any file has one.
    bool MatchParts(const std::string& strFolder,
                    const std::unordered_multimap<std::string, std::ptrdiff_t>& byName);
    // Why the joined file is not the list's whole file, for the error's detail.
    std::string MismatchReason() const;

    // The file system of the run, from Prepare on.
    IFileServices* m_pFiles = nullptr;
    CChecksumList m_sums;
    std::string m_strListPath;
    std::string m_strUnusedList;
    std::string m_strWholeName;
    std::vector<std::string> m_files;
    std::vector<std::string> m_leftOut;
    bool m_bUsed = false;
    bool m_bExact = false;
    // The list's entry of the whole file, -1 when it has none.
    std::ptrdiff_t m_nWhole = -1;
    // Per file: the entry of the list that names it, -1 for none.
    std::vector<std::ptrdiff_t> m_partEntries;
    // The entries of the parts, in the list's order.
    std::vector<std::ptrdiff_t> m_listedParts;
};
