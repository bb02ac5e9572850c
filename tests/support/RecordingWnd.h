#pragma once

#include "platform/TaskWnd.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A worker window for tests: logs every posted message and every box, and answers the boxes
// from a script (IDCANCEL for a question, IDOK for a plain box, once the script is used up).
class CRecordingWnd : public CTaskWnd {
public:
    struct CPosted {
        std::uint32_t m_nMessage;
        std::uintptr_t m_wParam;
        std::intptr_t m_lParam;
        bool operator==(const CPosted&) const = default;
    };
    struct CBox {
        std::string m_strText;
        std::string m_strCaption;
        std::uint32_t m_nStyle;
        int m_nAnswer;
        // The detail under an error box, empty for a question or none.
        std::string m_strDetail;
    };

    // nAbortAtCheck: the abort check (from 0) that throws the user's abort; none by default.
    explicit CRecordingWnd(std::vector<int> answers = {}, std::size_t nAbortAtCheck = SIZE_MAX);

    void CheckAbort() override;

    void PostMessage(std::uint32_t nMessage, std::uintptr_t wParam, std::intptr_t lParam) override;
    int MessageBox(const std::string& strText, const std::string& strCaption,
                   std::uint32_t nStyle) override;
    void ShowError(const std::string& strText, const std::string& strCaption, std::uint32_t nStyle,
                   const std::string& strDetail) override;

    // The posted messages of one kind, in order.
    std::vector<CPosted> Posted(std::uint32_t nMessage) const;
    // Just the wParams of one kind of message.
    std::vector<std::uintptr_t> WParams(std::uint32_t nMessage) const;

    std::vector<CPosted> m_posted;
    std::vector<CBox> m_boxes;
    // The number of messages posted before each box was shown.
    std::vector<std::size_t> m_postedBeforeBox;
    // The abort checks made, and how many had been made when each message was posted.
    std::size_t m_nChecks = 0;
    std::vector<std::size_t> m_checksBeforePost;
    // Called with each box before it is answered, while the worker waits in it: what another
    // program does meanwhile.
    std::function<void(const CBox&)> m_fnOnBox;

private:
    int Record(const std::string& strText, const std::string& strCaption, std::uint32_t nStyle,
               const std::string& strDetail);

    std::deque<int> m_answers;
    std::size_t m_nAbortAtCheck;
    mutable std::mutex m_mutex;
};
