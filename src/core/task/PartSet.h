// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IFileServices;

// Why the parts found from one part's name are no set to join.
enum class PartSetRefusal {
    None,
    // The name ends in no number: a join starts from a numbered part.
    NotNumbered,
    // A number between the first part and the highest one is missing.
    Missing,
    // More numbers than a join lists from one part's name.
    TooMany,
};

// The parts that one part's name stands for, found in one read of its folder. A part's number
// may have any width: the set is every name of the same stem whose number is written the same
// way, zero-padded to the given width (split -d's f.00, -a 4's f.0000, x.1), or as a divide
// writes them (three digits, film.avi.1000 after film.avi.999). It begins at .000 where that
// exists (split numbers from zero) and at .001 otherwise, and holds every number up to the
// highest one present, whichever part was given.
class CPartSet {
public:
    // The missing parts named in a refusal; the rest are counted.
    static constexpr std::size_t NAMED_MISSING = 5;

    static CPartSet Find(IFileServices& files, const std::string& strPart, std::uint64_t nMaxParts);

    // The parts present, in their numbers' order; the given name alone when it is no part's,
    // when its folder cannot be read, or past nMaxParts.
    const std::vector<std::string>& GetParts() const { return m_parts; }
    PartSetRefusal GetRefusal() const { return m_refusal; }
    // The first NAMED_MISSING missing parts' paths, and how many are missing in all.
    const std::vector<std::string>& GetMissing() const { return m_missing; }
    std::uint64_t GetMissingCount() const { return m_nMissing; }
    // For a name that ends in no number: the path of the first part of that name that exists
    // (NAME.000 or NAME.001 in any width), empty for none.
    const std::string& GetFirstPart() const { return m_strFirstPart; }

    // The parts of one divide (and of split and of 7-Zip) have one size but the last: the index
    // of the first other part whose size differs from that of most of them, with that size in
    // nExpected; false when there is none.
    static bool FindOddSize(const std::vector<std::uint64_t>& sizes, std::size_t& nOdd,
                            std::uint64_t& nExpected);

private:
    std::vector<std::string> m_parts;
    PartSetRefusal m_refusal = PartSetRefusal::None;
    std::vector<std::string> m_missing;
    std::uint64_t m_nMissing = 0;
    std::string m_strFirstPart;
};
