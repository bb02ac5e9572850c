/*
 * Stands in for the worker's window: logs messages, boxes and abort checks under one mutex, and
 * both kinds of box go through Record. The counters taken with each entry let a test tell how
 * messages, checks and boxes interleaved.
 */
#include "support/RecordingWnd.h"

#include "operations/Error.h"

CRecordingWnd::CRecordingWnd(std::vector<int> answers, std::size_t nAbortAtCheck)
    : m_answers(answers.begin(), answers.end()), m_nAbortAtCheck(nAbortAtCheck) {}

void CRecordingWnd::CheckAbort() {
    std::lock_guard lock(m_mutex);
    // The count before the increment is compared, so 0 throws at the first check, and the check
    // that throws is counted too.
    if (m_nChecks++ == m_nAbortAtCheck)
        throw CError::Aborted();
}

void CRecordingWnd::PostMessage(std::uint32_t nMessage, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    std::lock_guard lock(m_mutex);
    m_posted.push_back({nMessage, wParam, lParam});
    m_checksBeforePost.push_back(m_nChecks);
}

int CRecordingWnd::MessageBox(const std::string& strText, const std::string& strCaption,
                              std::uint32_t nStyle) {
    return Record(strText, strCaption, nStyle, std::string());
}

void CRecordingWnd::ShowError(const std::string& strText, const std::string& strCaption,
                              std::uint32_t nStyle, const std::string& strDetail) {
    Record(strText, strCaption, nStyle, strDetail);
}

int CRecordingWnd::Record(const std::string& strText, const std::string& strCaption,
                          std::uint32_t nStyle, const std::string& strDetail) {
    CBox box;
    {
        std::lock_guard lock(m_mutex);
        const std::uint32_t nType = nStyle & MB_TYPEMASK;
        int nAnswer = nType == MB_OK ? IDOK : IDCANCEL;
        // A plain box uses up no scripted answer: with one answer given, an MB_OK box followed by
        // a question leaves that answer for the question.
        if (nType != MB_OK && !m_answers.empty()) {
            nAnswer = m_answers.front();
            m_answers.pop_front();
        }
        box = {strText, strCaption, nStyle, nAnswer, strDetail};
        m_boxes.push_back(box);
        m_postedBeforeBox.push_back(m_posted.size());
    }
    // Runs after the lock is released, since the callback may call Posted, which takes the same
    // non-recursive mutex. The answer is already chosen and logged by then.
    if (m_fnOnBox)
        m_fnOnBox(box);
    return box.m_nAnswer;
}

std::vector<CRecordingWnd::CPosted> CRecordingWnd::Posted(std::uint32_t nMessage) const {
    std::lock_guard lock(m_mutex);
    std::vector<CPosted> out;
    for (const auto& p : m_posted)
        if (p.m_nMessage == nMessage)
            out.push_back(p);
    return out;
}

std::vector<std::uintptr_t> CRecordingWnd::WParams(std::uint32_t nMessage) const {
    std::vector<std::uintptr_t> out;
    // Posted does the locking; holding the mutex here as well would deadlock.
    for (const auto& p : Posted(nMessage))
        out.push_back(p.m_wParam);
    return out;
}
