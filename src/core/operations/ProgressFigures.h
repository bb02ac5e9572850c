// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/TaskAction.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The figures of a run's progress, as the terminal's line and the progress window show them:
// the bytes done of the total, the rate since the start and the time left. Fed with what the
// worker tells (the part begun, the bar's position, a join's bytes of its current part) and the
// sizes of what the run reads.
class CProgressFigures {
public:
    using Clock = std::chrono::steady_clock;

    // nAction decides how bytes are counted: a divide by the bar's position over its one
    // source, a join by whole parts and the bytes of the current one.
    CProgressFigures(TaskAction nAction, std::vector<std::uint64_t> sizes);

    // The sizes, where they are known only after the start.
    void SetSizes(std::vector<std::uint64_t> sizes) { m_sizes = std::move(sizes); }
    void PartBegins(std::uint64_t nPart, Clock::time_point tNow);
    void PositionMoved(int nPosition);
    void PartBytesDone(std::uint64_t nBytes);
    // Everything read: the figures of the whole.
    void Finished();

    // The bytes of the current part told so far.
    std::uint64_t PartBytes() const { return m_nPartBytes; }
    std::uint64_t TotalBytes() const;
    std::uint64_t BytesDone() const;
    // The bar's position from 0 to PROGRESS_RANGE, by the bytes for a join, whose own position
    // moves by whole parts whatever their sizes.
    int Position() const;
    bool HasSizes() const { return !m_sizes.empty(); }
    // Whether the first part has begun, and the seconds since then.
    bool HasStarted() const { return m_bStarted; }
    double SecondsSinceStart(Clock::time_point tNow) const;
    // "12.0 MiB of 30.0 MiB", then, a second after the start, ", 6.0 MiB/s, 0:03 left"; empty
    // without sizes.
    std::string Text(Clock::time_point tNow) const;

    // "999 B", "1.5 KiB", "512.0 MiB".
    static std::string FormatBytes(std::uint64_t nBytes);
    // "0:07", "12:34", "1:02:03".
    static std::string FormatDuration(std::uint64_t nSeconds);

private:
    TaskAction m_action;
    std::vector<std::uint64_t> m_sizes;
    bool m_bStarted = false;
    Clock::time_point m_tStart;
    std::uint64_t m_nPart = 0;
    std::uint64_t m_nPartBytes = 0;
    int m_nPos = 0;
};
