// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/TaskOpt.h"

#include <cstdint>
#include <string>
#include <vector>

// The floppy disk part size, the default.
constexpr std::uint32_t FLOPPY_PART_SIZE = 1457664;

class CDivideOpt : public CTaskOpt {
public:
    explicit CDivideOpt(IFileServices& files = PosixFileServices()) : CTaskOpt(files) {}
    // The base rules, then, with the batch file, whether it can carry the file's name. A stream
    // must still be one (standard input, a pipe or a character device).
    ErrorNumber Validate() override;

    std::uint32_t GetPartCount() const { return m_nPartCount; }
    std::uint32_t GetPartSize() const { return m_nPartSize; }
    // 0 is ignored; both answer the value after the call.
    std::uint32_t SetPartCount(std::uint32_t n);
    std::uint32_t SetPartSize(std::uint32_t n);

    bool m_bCreateBatch = false;
    bool m_bByPartCount = false;
    // Also write the SHA-256 list of the parts and the whole file, and the rejoin script for
    // POSIX shells.
    bool m_bCreateChecksums = false;
    bool m_bCreateScript = false;
    // Not empty when the file to divide is a stream ("-" for standard input, a pipe or a
    // character device): the name its parts take, since a stream has none of its own. Its
    // length is not known ahead, so it is divided by part size only.
    std::string m_strStreamName;
    bool IsStream() const { return !m_strStreamName.empty(); }

private:
    ErrorNumber ValidateStream();

    std::uint32_t m_nPartCount = 5;
    std::uint32_t m_nPartSize = FLOPPY_PART_SIZE;
};
