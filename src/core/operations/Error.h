#pragma once

#include "platform/TaskWnd.h"
#include "task/TaskAction.h"

#include <cstdint>
#include <string>

// The exception of the operations: an error number and the message-box style it is shown with.
class CError {
public:
    CError(ErrorNumber nError, std::uint32_t nStyle) : m_nError(nError), m_nStyle(nStyle) {}

    ErrorNumber GetError() const { return m_nError; }
    std::uint32_t GetStyle() const { return m_nStyle; }
    std::string GetText() const;
    // A message box with the text and the error caption, owned by owner.
    void Show(CTaskWnd& owner) const;

    // The two kinds that occur: the user's abort, a warning, and every other failure.
    static CError Aborted();
    static CError Failed(ErrorNumber nError);

private:
    ErrorNumber m_nError;
    std::uint32_t m_nStyle;
};
