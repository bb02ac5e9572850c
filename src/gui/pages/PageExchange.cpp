// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageExchange.h"

#include "pages/TextLimitValidator.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/MessageBox.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

// Moves single values between a page's variables and its Qt controls, a true flag reading the
// control and a false one filling it, and gives edits their length limit and their answer to a bad
// number.
void ExchangePath(bool bSaveAndValidate, QLineEdit* pEdit, std::string& strPath) {
    if (bSaveAndValidate)
        strPath = QFile::encodeName(pEdit->text()).toStdString();
    else
        pEdit->setText(QFile::decodeName(QByteArray::fromStdString(strPath)));
}

void ExchangeText(bool bSaveAndValidate, QLabel* pLabel, std::string& strText) {
    if (bSaveAndValidate)
        strText = pLabel->text().toStdString();
    else
        pLabel->setText(QString::fromUtf8(strText));
}

void LimitText(QLineEdit* pEdit, int nLimit) {
    // The edit is the validator's parent and so deletes it; setValidator alone takes no ownership.
    pEdit->setValidator(new CTextLimitValidator(nLimit, pEdit));
}

void RefuseNumber(QWidget* pPage, QLineEdit* pEdit) {
    ShowMessageBox(pPage, LoadText(IDS_INVALID_NUMBER), LoadText(IDS_ERROR_CAPTION),
                   CBoxStyle{BoxButtons::Ok, BoxIcon::Warning});
    pEdit->setFocus(Qt::OtherFocusReason);
    pEdit->selectAll();
}
