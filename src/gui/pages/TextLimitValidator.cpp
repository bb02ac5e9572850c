// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/TextLimitValidator.h"

#include <QLineEdit>

// Holds typing to a limit by comparing each proposed text with the length from the last
// textChanged, which Qt emits after validating.
CTextLimitValidator::CTextLimitValidator(int nLimit, QLineEdit* pEdit)
    : QValidator(pEdit), m_nLimit(nLimit), m_nLength(pEdit->text().size()) {
    connect(pEdit, &QLineEdit::textChanged, this,
            [this](const QString& strText) { m_nLength = strText.size(); });
}

QValidator::State CTextLimitValidator::validate(QString& strInput, int& /*nPos*/) const {
    // With limit 5 and 8 characters present, 7 pass but 9 are refused.
    if (strInput.size() > m_nLimit && strInput.size() > m_nLength)
        return Invalid;
    return Acceptable;
}
