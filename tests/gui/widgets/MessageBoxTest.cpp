#include "widgets/MessageBox.h"
#include "platform/TaskWnd.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

// The real box, not the seam: a name that looks like markup is shown as the text it is.
TEST(MessageBoxTest, TextIsShownAsPlainText) {
    const std::string strText = "<b>film</b>.avi<br><img src=x> already exists.";
    Qt::TextFormat nFormat = Qt::RichText;
    QString strShown;
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(pBox, nullptr);
        nFormat = pBox->textFormat();
        for (const QLabel* pLabel : pBox->findChildren<QLabel*>())
            if (pLabel->text().contains("film"))
                strShown = pLabel->text();
        pBox->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, strText, "Confirm File Replace",
                             (CBoxStyle{BoxButtons::YesNo, BoxIcon::None})),
              Answer::No);
    EXPECT_EQ(nFormat, Qt::PlainText);
    EXPECT_EQ(strShown.toStdString(), strText);
}
