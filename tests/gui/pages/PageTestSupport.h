// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QValidator>
#include <QWidget>

#include <string>

// A page with its controls open to the test.
template <class TPage> class CExposedPage : public TPage {
public:
    using TPage::TPage;
    template <class T> T* Item(int nID) const { return this->m_items.template Get<T>(nID); }
    int CheckedRadio(int nFirstID) const { return this->m_items.GetCheckedRadio(nFirstID); }
};

// Shows the page as an active window, so that it takes the keyboard focus as on a desktop.
inline bool ShowActive(QWidget* pPage) {
    pPage->show();
    QApplication::setActiveWindow(pPage);
    return QTest::qWaitForWindowActive(pPage);
}

// Types keys into an edit as the user does, replacing everything it holds.
inline void TypeOver(QLineEdit* pEdit, const char* pszKeys) {
    pEdit->setFocus(Qt::MouseFocusReason);
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QString::fromUtf8(pszKeys));
}

// Whether the edit's limit lets nLength typed characters stand.
inline bool Takes(const QLineEdit* pEdit, std::size_t nLength) {
    QString strText(static_cast<qsizetype>(nLength), QLatin1Char('a'));
    int nPos = static_cast<int>(nLength);
    return pEdit->validator()->validate(strText, nPos) == QValidator::Acceptable;
}

inline std::string Text(const QLabel* pLabel) {
    return pLabel->text().toStdString();
}

inline std::string Text(const QLineEdit* pEdit) {
    return pEdit->text().toStdString();
}
