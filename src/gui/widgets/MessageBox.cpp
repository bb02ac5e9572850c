#include "widgets/MessageBox.h"

#include "platform/TaskWnd.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

// The real box, used when no seam is installed.
class CQtMessageBoxes : public IMessageBoxSeam {
public:
    int Show(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
             std::uint32_t nStyle, const std::string& strDetail) override;
};

struct CChoice {
    QMessageBox::StandardButton m_nButton;
    int m_nAnswer;
};

// The buttons of a style with their answers, in the box's order: the first is the default, the
// last the safe answer of Escape and the close box.
std::vector<CChoice> ChoicesOf(std::uint32_t nStyle) {
    switch (nStyle & MB_TYPEMASK) {
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(std::uint32_t nStyle) {
    switch (nStyle & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

int CQtMessageBoxes::Show(QWidget* pOwner, const std::string& strText,
                          const std::string& strCaption, std::uint32_t nStyle,
                          const std::string& strDetail) {
    QMessageBox box(IconOf(nStyle), QString::fromUtf8(strCaption), QString::fromUtf8(strText),
                    QMessageBox::NoButton, pOwner);
    // The texts carry file names, which may look like markup: they are shown as they are.
    box.setTextFormat(Qt::PlainText);
    // Paths are the file system's bytes, not necessarily UTF-8.
    if (!strDetail.empty())
        box.setDetailedText(QFile::decodeName(QByteArray::fromStdString(strDetail)));
    const std::vector<CChoice> choices = ChoicesOf(nStyle);
    for (const CChoice& choice : choices)
        box.addButton(choice.m_nButton);
    box.setDefaultButton(choices.front().m_nButton);
    // Escape and the close box answer like the last button (Cancel, No or OK), never a
    // destructive Yes or Retry.
    box.setEscapeButton(box.button(choices.back().m_nButton));
    box.exec();
    const QAbstractButton* pClicked = box.clickedButton();
    for (const CChoice& choice : choices)
        if (pClicked == box.button(choice.m_nButton))
            return choice.m_nAnswer;
    return SafeAnswer(nStyle);
}

CQtMessageBoxes g_qtBoxes;
IMessageBoxSeam* g_pSeam = nullptr;

} // namespace

IMessageBoxSeam* SetMessageBoxSeam(IMessageBoxSeam* pSeam) {
    IMessageBoxSeam* pOld = g_pSeam;
    g_pSeam = pSeam;
    return pOld;
}

int ShowMessageBox(QWidget* pOwner, const std::string& strText, const std::string& strCaption,
                   std::uint32_t nStyle, const std::string& strDetail) {
    IMessageBoxSeam* pSeam = g_pSeam ? g_pSeam : &g_qtBoxes;
    return pSeam->Show(pOwner, strText, strCaption, nStyle, strDetail);
}

int SafeAnswer(std::uint32_t nStyle) {
    return ChoicesOf(nStyle).back().m_nAnswer;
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
