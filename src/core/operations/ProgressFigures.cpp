// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/ProgressFigures.h"

#include "platform/TaskWnd.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numeric>

// Turns what a run reports into bytes done, a bar position, a rate and the time left. The
// reporting calls only store the latest part, position and part bytes; the getters work everything
// out anew from these and the sizes, so the sizes may arrive late. BytesDone is the base of Text
// and of a join's Position, while a divide derives its bytes from the position instead.
CProgressFigures::CProgressFigures(TaskAction nAction, std::vector<std::uint64_t> sizes)
    : m_action(nAction), m_sizes(std::move(sizes)) {}

// Only the first call sets the start time, so the rate covers the whole run. The byte count
// restarts because it belongs to the part just begun.
void CProgressFigures::PartBegins(std::uint64_t nPart, Clock::time_point tNow) {
    if (!m_bStarted) {
        m_bStarted = true;
        m_tStart = tNow;
    }
    m_nPart = nPart;
    m_nPartBytes = 0;
}

void CProgressFigures::PositionMoved(int nPosition) {
    // The clamp keeps the bytes derived from the position within the total.
    m_nPos = std::clamp(nPosition, 0, PROGRESS_RANGE);
}

void CProgressFigures::PartBytesDone(std::uint64_t nBytes) {
    m_nPartBytes = nBytes;
}

void CProgressFigures::Finished() {
    m_nPos = PROGRESS_RANGE;
    // Parts count from 1, so one past the last makes BytesDone take every size in full.
    m_nPart = m_sizes.size() + 1;
    m_nPartBytes = 0;
}

std::uint64_t CProgressFigures::TotalBytes() const {
    return std::accumulate(m_sizes.begin(), m_sizes.end(), std::uint64_t{0});
}

std::uint64_t CProgressFigures::BytesDone() const {
    const std::uint64_t nTotal = TotalBytes();
    if (m_action != TaskAction::Join) {
        const auto nPos = static_cast<std::uint64_t>(m_nPos);
        // Dividing before multiplying keeps a large total from overflowing; the remainder's term
        // restores what the division dropped, so the full range gives exactly the total.
        return nTotal / PROGRESS_RANGE * nPos + nTotal % PROGRESS_RANGE * nPos / PROGRESS_RANGE;
    }
    // The parts before the current one are done, and what it told of the current one.
    const std::size_t nDone =
        std::min<std::uint64_t>(m_nPart > 0 ? m_nPart - 1 : 0, m_sizes.size());
    // A count above the part's listed size is capped, so the sum never passes the total.
    const std::uint64_t nCurrent =
        nDone < m_sizes.size() ? std::min(m_nPartBytes, m_sizes[nDone]) : 0;
    return std::accumulate(m_sizes.begin(), m_sizes.begin() + static_cast<std::ptrdiff_t>(nDone),
                           std::uint64_t{0}) +
           nCurrent;
}

int CProgressFigures::Position() const {
    const std::uint64_t nTotal = TotalBytes();
    // A join whose sizes add up to zero falls back on the reported position, as there is nothing
    // to divide by.
    if (m_action == TaskAction::Join && nTotal > 0)
        return static_cast<int>(static_cast<double>(BytesDone()) / static_cast<double>(nTotal) *
                                PROGRESS_RANGE);
    return m_nPos;
}

double CProgressFigures::SecondsSinceStart(Clock::time_point tNow) const {
    return m_bStarted ? std::chrono::duration<double>(tNow - m_tStart).count() : 0.0;
}

std::string CProgressFigures::Text(Clock::time_point tNow) const {
    if (m_sizes.empty())
        return std::string();
    const std::uint64_t nTotal = TotalBytes();
    const std::uint64_t nDone = BytesDone();
    std::string strText = FormatBytes(nDone) + LoadText(IDS_PROGRESS_OF) + FormatBytes(nTotal);
    // The average since the start: steady enough to tell the time left after a second.
    const double dSeconds = SecondsSinceStart(tNow);
    if (dSeconds >= 1.0 && nDone > 0) {
        const double dRate = static_cast<double>(nDone) / dSeconds;
        // The bytes done never exceed the total, so the unsigned difference cannot wrap. 12 MiB of
        // 30 MiB after 2 seconds is 6 MiB/s, which leaves 18 MiB or 3 seconds.
        const double dLeft = static_cast<double>(nTotal - nDone) / dRate;
        strText += ", " + FormatBytes(static_cast<std::uint64_t>(dRate)) + "/s, " +
                   FormatDuration(static_cast<std::uint64_t>(std::round(dLeft))) +
                   LoadText(IDS_PROGRESS_LEFT);
    }
    return strText;
}

std::string CProgressFigures::FormatBytes(std::uint64_t nBytes) {
    if (nBytes < 1024)
        return std::to_string(nBytes) + " B";
    static const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    // 1048575 bytes are about 1023.999 KiB here, so one more division prints them as 1.0 MiB.
    double dValue = static_cast<double>(nBytes) / 1024.0;
    std::size_t nUnit = 0;
    // 1023.95 and more would print as 1024.0 of the smaller unit.
    while (dValue >= 1023.95 && nUnit + 1 < std::size(units)) {
        dValue /= 1024.0;
        ++nUnit;
    }
    char szValue[32];
    std::snprintf(szValue, sizeof szValue, "%.1f %s", dValue, units[nUnit]);
    return szValue;
}

std::string CProgressFigures::FormatDuration(std::uint64_t nSeconds) {
    char szTime[48];
    // 3599 seconds give 59:59, 3600 give 1:00:00.
    if (nSeconds < 3600)
        std::snprintf(szTime, sizeof szTime, "%u:%02u", static_cast<unsigned>(nSeconds / 60),
                      static_cast<unsigned>(nSeconds % 60));
    else
        std::snprintf(szTime, sizeof szTime, "%llu:%02u:%02u",
                      static_cast<unsigned long long>(nSeconds / 3600),
                      static_cast<unsigned>(nSeconds / 60 % 60),
                      static_cast<unsigned>(nSeconds % 60));
    return szTime;
}
