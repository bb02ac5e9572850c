// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TaskWnd.h"

// Two fixed mappings: a button set to the answer of a box closed without a choice, and a question
// to its buttons and icon. Neither switch has a default, so each enumerator is named.
Answer SafeAnswer(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::YesNo:
    case BoxButtons::YesAllNo:
        return Answer::No;
    case BoxButtons::RetryCancel:
        return Answer::Cancel;
    case BoxButtons::Ok:
        break;
    }
    return Answer::Ok;
}

CBoxStyle StyleOf(Question question) {
    switch (question) {
    case Question::DiskFull:
        return {BoxButtons::RetryCancel, BoxIcon::Error};
    case Question::Replace:
    case Question::Leftovers:
        break;
    }
    return {BoxButtons::YesNo, BoxIcon::Warning};
}
