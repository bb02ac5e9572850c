#include "widgets/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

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

// The buttons of a style with their answers, in the box's order: the first is the default, the
// last the safe answer of Escape and the close box.
std::vector<CChoice> ChoicesOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case BoxButtons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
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

Answer CQtMessageBoxes::Show(QWidget* pOwner, const std::string& strText,
                             const std::string& strCaption, CBoxStyle style,
                             const std::string& strDetail) {
    QMessageBox box(IconOf(style.m_icon), QString::fromUtf8(strCaption), QString::fromUtf8(strText),
                    QMessageBox::NoButton, pOwner);
    // The texts carry file names, which may look like markup: they are shown as they are.
    box.setTextFormat(Qt::PlainText);
    // Paths are the file system's bytes, not necessarily UTF-8.
    if (!strDetail.empty())
        box.setDetailedText(QFile::decodeName(QByteArray::fromStdString(strDetail)));
    const std::vector<CChoice> choices = ChoicesOf(style.m_buttons);
    for (const CChoice& choice : choices)
        box.addButton(choice.m_button);
    box.setDefaultButton(choices.front().m_button);
    // Escape and the close box answer like the last button (Cancel, No or OK), never a
    // destructive Yes or Retry.
    box.setEscapeButton(box.button(choices.back().m_button));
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
