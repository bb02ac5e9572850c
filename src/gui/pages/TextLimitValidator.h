// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

class QLineEdit;

// Lets the user type at most nLimit characters into an edit. Unlike a maximum length it never
// cuts a longer text that the program puts into the edit (a picked or dropped path): such a
// text may be shortened but not lengthened.
class CTextLimitValidator : public QValidator {
public:
    CTextLimitValidator(int nLimit, QLineEdit* pEdit);

    State validate(QString& strInput, int& nPos) const override;

private:
    int m_nLimit;
    // Length of the edit's text before the change being validated (the edit already holds the
    // new text then).
    qsizetype m_nLength;
};
