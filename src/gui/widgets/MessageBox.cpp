// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MessageBox.h"

#include "widgets/DialogBuilder.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace {

// The real box, used when no seam is installed.
class CQtMessageBoxes : public IMessageBoxSeam {
public:
    Answer Show(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
                CBoxStyle style, const std::string& strDetail) override;
};

struct CChoice {
    QMessageBox::StandardButton m_button;
    Answer m_answer;
};

// The buttons of a style with their answers, in the box's order: the first is the default (the
// last where the style says so), the last the safe answer of Escape and the close box.
std::vector<CChoice> ChoicesOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case BoxButtons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case BoxButtons::YesAllNo:
        return {{QMessageBox::Yes, Answer::Yes},
                {QMessageBox::YesToAll, Answer::YesToAll},
                {QMessageBox::No, Answer::No}};
    case BoxButtons::Ok:
        break;
    }
    return {{QMessageBox::Ok, Answer::Ok}};
}

QMessageBox::Icon IconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The widest a box's text may run on a screen of rcScreen, as Qt's box wraps its text: half the
// screen, at most 500 pixels. A word wider than that would push the box past the screen.
int TextWidthLimit(const QRect& rcScreen) {
    return std::max(100, std::min(rcScreen.width() / 2, 500));
}

// strText with every word wider than nWidth (a long path, which has no space to wrap at)
// shortened in its middle: the start of the path and its file name stay. Sets bShortened when
// one was.
QString FitWords(const QString& strText, const QFontMetrics& fm, int nWidth, bool& bShortened) {
    static const QRegularExpression reWord(QStringLiteral("\\S+"));
    QString strFitted;
    qsizetype nDone = 0;
    for (auto it = reWord.globalMatch(strText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        strFitted += strText.mid(nDone, match.capturedStart() - nDone);
        const QString strWord = match.captured();
        if (fm.horizontalAdvance(strWord) > nWidth) {
            strFitted += fm.elidedText(strWord, Qt::ElideMiddle, nWidth);
            bShortened = true;
        } else {
            strFitted += strWord;
        }
        nDone = match.capturedEnd();
    }
    return strFitted + strText.mid(nDone);
}

// The screen the box goes on: that of its owner's window, else the one under the mouse.
QRect ScreenOf(const QWidget* pOwner) {
    const QWidget* pWindow = pOwner ? pOwner->window() : nullptr;
    const QScreen* pScreen =
        pWindow ? QGuiApplication::screenAt(pWindow->geometry().center()) : nullptr;
    if (!pScreen && pWindow)
        pScreen = pWindow->screen();
    if (!pScreen)
        pScreen = QGuiApplication::screenAt(QCursor::pos());
    if (!pScreen)
        pScreen = QGuiApplication::primaryScreen();
    return pScreen ? pScreen->availableGeometry() : QRect(0, 0, 800, 600);
}

Answer CQtMessageBoxes::Show(QWidget* pOwner, const std::string& strText,
                             const std::string& strCaption, CBoxStyle style,
                             const std::string& strDetail) {
    QMessageBox box(IconOf(style.m_icon), QString::fromUtf8(strCaption), QString::fromUtf8(strText),
                    QMessageBox::NoButton, pOwner);
    // The texts carry file names, which may look like markup: they are shown as they are.
    box.setTextFormat(Qt::PlainText);
    // A long path is shortened in the box so that it fits the screen, and stands whole in the
    // details, where it can be selected and copied. An error's reason (the detail's end) is in
    // the box itself, not only behind Show Details.
    const QFontMetrics fm(box.font());
    const int nWidth = TextWidthLimit(ScreenOf(pOwner));
    bool bTextShortened = false;
    box.setText(FitWords(QString::fromUtf8(strText), fm, nWidth, bTextShortened));
    QStringList details;
    if (bTextShortened)
        details.push_back(QString::fromUtf8(strText));
    if (!strDetail.empty()) {
        // Paths are the file system's bytes, not necessarily UTF-8.
        const QString strFullDetail = QFile::decodeName(QByteArray::fromStdString(strDetail));
        bool bDetailShortened = false;
        box.setInformativeText(FitWords(strFullDetail, fm, nWidth, bDetailShortened));
        details.push_back(strFullDetail);
    }
    if (!details.isEmpty())
        box.setDetailedText(details.join(QLatin1Char('\n')));
    const std::vector<CChoice> choices = ChoicesOf(style.m_buttons);
    for (const CChoice& choice : choices)
        box.addButton(choice.m_button);
    box.setDefaultButton(style.m_bSafeDefault ? choices.back().m_button : choices.front().m_button);
    // Escape and the close box answer like the last button (Cancel, No or OK), never a
    // destructive Yes or Retry.
    box.setEscapeButton(box.button(choices.back().m_button));
    // Once Qt has sized and placed it over its owner. Qt sizes a box for the screen under the
    // mouse, which may be a larger one than the owner's: on a narrow screen the text then
    // wraps to the screen's width. The box stays on the screen, title bar first.
    QMetaObject::invokeMethod(
        &box,
        [&box, pOwner] {
            const QMargins frame = CDialogBuilder::FrameEstimate(&box);
            const int nRoom = ScreenOf(pOwner).width() - frame.left() - frame.right();
            if (box.width() > nRoom && box.layout()) {
                const int nHeight = box.layout()->hasHeightForWidth()
                                        ? box.layout()->totalHeightForWidth(nRoom)
                                        : box.height();
                box.setFixedSize(nRoom, nHeight);
            }
            CDialogBuilder::KeepOnScreen(&box);
        },
        Qt::QueuedConnection);
    box.exec();
    const QAbstractButton* pClicked = box.clickedButton();
    for (const CChoice& choice : choices)
        if (pClicked == box.button(choice.m_button))
            return choice.m_answer;
    return SafeAnswer(style.m_buttons);
}

CQtMessageBoxes g_qtBoxes;
IMessageBoxSeam* g_pSeam = nullptr;

} // namespace

IMessageBoxSeam* SetMessageBoxSeam(IMessageBoxSeam* pSeam) {
    IMessageBoxSeam* pOld = g_pSeam;
    g_pSeam = pSeam;
    return pOld;
}

Answer ShowMessageBox(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
                      CBoxStyle style, const std::string& strDetail) {
    IMessageBoxSeam* pSeam = g_pSeam ? g_pSeam : &g_qtBoxes;
    return pSeam->Show(pOwner, strText, strCaption, style, strDetail);
}

void CloseMessageBoxes() {
    for (QWidget* pWnd : QApplication::topLevelWidgets()) {
        auto* pBox = qobject_cast<QMessageBox*>(pWnd);
        if (!pBox || !pBox->isVisible())
            continue;
        if (QAbstractButton* pEscape = pBox->escapeButton())
            pEscape->click();
        else
            pBox->reject();
    }
}
