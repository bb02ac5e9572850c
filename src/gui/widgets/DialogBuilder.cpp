#include "widgets/DialogBuilder.h"

#include "res/Pictures.h"
#include "widgets/DialogButton.h"
#include "widgets/TabPagesCtrl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// Size of an icon control: icons are shown at their own size, not stretched to the template.
constexpr int ICON_PIXELS = 32;

int MulDiv(int nValue, int nNumerator, int nDenominator) {
    return static_cast<int>(std::lround(static_cast<double>(nValue) * nNumerator / nDenominator));
}

bool HasStyle(const CDlgItem& item, std::uint32_t nStyle) {
    return (item.m_nStyle & nStyle) != 0;
}

QWidget* MakeListView(const CDlgItem& item, QWidget* pParent) {
    QAbstractItemView* pView = nullptr;
    if (HasStyle(item, DIS_REPORT)) {
        auto* pTree = new QTreeWidget(pParent);
        pTree->setHeaderLabels({QString()});
        pTree->setRootIsDecorated(false);
        pTree->setUniformRowHeights(true);
        pTree->setItemsExpandable(false);
        pTree->setHeaderHidden(HasStyle(item, DIS_NOCOLUMNHEADER));
        pTree->header()->setSectionsClickable(!HasStyle(item, DIS_NOSORTHEADER));
        pTree->header()->setSectionsMovable(false);
        pView = pTree;
    } else {
        auto* pList = new QListWidget(pParent);
        if (HasStyle(item, DIS_ICONVIEW)) {
            pList->setViewMode(QListView::IconMode);
            pList->setMovement(QListView::Static);
            pList->setFlow(QListView::TopToBottom);
            pList->setWrapping(false);
        }
        pView = pList;
    }
    pView->setSelectionMode(HasStyle(item, DIS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                          : QAbstractItemView::ExtendedSelection);
    pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (HasStyle(item, DIS_NOSCROLL)) {
        pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (!HasStyle(item, DIS_BORDER))
        pView->setFrameShape(QFrame::NoFrame);
    return pView;
}

QWidget* MakeControl(const CDlgItem& item, QWidget* pParent) {
    const QString strText = QString::fromUtf8(item.m_strText);
    switch (item.m_nKind) {
    case DlgItemKind::PushButton:
    case DlgItemKind::DefPushButton: {
        auto* pButton = new CDialogButton(strText, pParent);
        if (item.m_nKind == DlgItemKind::DefPushButton)
            pButton->setDefault(true);
        return pButton;
    }
    case DlgItemKind::Static:
    case DlgItemKind::StaticCenter: {
        auto* pLabel = new QLabel(strText, pParent);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(
            (item.m_nKind == DlgItemKind::StaticCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
            Qt::AlignTop);
        // Only a control higher than one line wraps: a one-line text is cut at the right
        // instead of vanishing into an invisible second line.
        pLabel->setWordWrap(!HasStyle(item, DIS_NOWORDWRAP) && item.m_nHeight >= 16);
        return pLabel;
    }
    case DlgItemKind::GroupBox:
        return new QGroupBox(strText, pParent);
    case DlgItemKind::RadioButton: {
        auto* pRadio = new QRadioButton(strText, pParent);
        // Exclusion is by the template's groups (a QButtonGroup), not by the parent.
        pRadio->setAutoExclusive(false);
        return pRadio;
    }
    case DlgItemKind::CheckBox:
        return new QCheckBox(strText, pParent);
    case DlgItemKind::Edit: {
        auto* pEdit = new QLineEdit(strText, pParent);
        if (HasStyle(item, DIS_NUMBER))
            pEdit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), pEdit));
        pEdit->setReadOnly(HasStyle(item, DIS_READONLY));
        pEdit->setFrame(HasStyle(item, DIS_BORDER));
        return pEdit;
    }
    case DlgItemKind::DropDownList: {
        auto* pCombo = new QComboBox(pParent);
        for (const std::string& strItem : item.m_strItems)
            pCombo->addItem(QString::fromUtf8(strItem));
        pCombo->setCurrentIndex(-1);
        return pCombo;
    }
    case DlgItemKind::EtchedLine: {
        auto* pLine = new QFrame(pParent);
        pLine->setFrameShape(QFrame::HLine);
        pLine->setFrameShadow(QFrame::Sunken);
        return pLine;
    }
    case DlgItemKind::ListView:
        return MakeListView(item, pParent);
    case DlgItemKind::TabControl:
        return new CTabPagesCtrl(pParent);
    case DlgItemKind::ProgressBar: {
        auto* pBar = new QProgressBar(pParent);
        pBar->setRange(0, 100);
        pBar->setValue(0);
        pBar->setTextVisible(false);
        return pBar;
    }
    case DlgItemKind::Icon: {
        auto* pLabel = new QLabel(pParent);
        pLabel->setPixmap(LoadAppIcon(item.m_nPicture).pixmap(ICON_PIXELS, ICON_PIXELS));
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return pLabel;
    }
    case DlgItemKind::Bitmap: {
        auto* pLabel = new QLabel(pParent);
        pLabel->setPixmap(LoadAppBitmap(item.m_nPicture));
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return pLabel;
    }
    }
    return new QWidget(pParent);
}

// The caller's own widget takes the template's text where it has one.
void ApplyText(QWidget* pWidget, const CDlgItem& item) {
    const QString strText = QString::fromUtf8(item.m_strText);
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        pLabel->setText(strText);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        pButton->setText(strText);
}

QRect ItemRect(const CDlgItem& item, QWidget* pWidget, const QFont& font) {
    QRect rc =
        CDialogBuilder::UnitsToPixels(item.m_nX, item.m_nY, item.m_nWidth, item.m_nHeight, font);
    switch (item.m_nKind) {
    case DlgItemKind::DropDownList:
        // The template gives the height of the open list; the closed box is one line high.
        rc.setHeight(std::min(rc.height(), pWidget->sizeHint().height()));
        break;
    case DlgItemKind::EtchedLine:
        rc.setHeight(std::max(rc.height(), 2));
        break;
    case DlgItemKind::Icon:
        rc.setSize({ICON_PIXELS, ICON_PIXELS});
        break;
    case DlgItemKind::Bitmap:
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget); pLabel && !pLabel->pixmap().isNull())
            rc.setSize(pLabel->pixmap().deviceIndependentSize().toSize());
        break;
    default:
        break;
    }
    return rc;
}

bool TakesFocus(const CDlgItem& item) {
    switch (item.m_nKind) {
    case DlgItemKind::Static:
    case DlgItemKind::StaticCenter:
    case DlgItemKind::GroupBox:
    case DlgItemKind::EtchedLine:
    case DlgItemKind::ProgressBar:
    case DlgItemKind::Icon:
    case DlgItemKind::Bitmap:
        return false;
    default:
        return true;
    }
}

} // namespace

QWidget* CDialogItems::GetItem(int nID) const {
    const auto it = m_mapItems.find(nID);
    return it == m_mapItems.end() ? nullptr : it->second;
}

QButtonGroup* CDialogItems::GetRadioGroup(int nFirstID) const {
    const auto it = m_mapRadioGroups.find(nFirstID);
    return it == m_mapRadioGroups.end() ? nullptr : it->second;
}

int CDialogItems::GetCheckedRadio(int nFirstID) const {
    const QButtonGroup* pGroup = GetRadioGroup(nFirstID);
    if (!pGroup)
        return -1;
    const QList<QAbstractButton*> buttons = pGroup->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void CDialogItems::CheckRadio(int nFirstID, int nIndex) const {
    QButtonGroup* pGroup = GetRadioGroup(nFirstID);
    if (!pGroup)
        return;
    const QList<QAbstractButton*> buttons = pGroup->buttons();
    // An exclusive group refuses to uncheck its checked button.
    pGroup->setExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == nIndex);
    pGroup->setExclusive(true);
}

CDialogItems CDialogBuilder::Build(QWidget* pParent, const CDlgTemplate& tmpl, const QFont& font,
                                   const std::map<int, QWidget*>& bound) {
    CDialogItems items;
    pParent->setFont(font);
    if (!tmpl.m_strCaption.empty())
        pParent->setWindowTitle(QString::fromUtf8(tmpl.m_strCaption));

    QButtonGroup* pRadioGroup = nullptr;
    QWidget* pLastInTabOrder = nullptr;
    std::vector<QLabel*> labelsWaitingForBuddy;
    for (const CDlgItem& item : tmpl.m_items) {
        QWidget* pWidget = nullptr;
        if (const auto it = item.m_nID == IDC_STATIC ? bound.end() : bound.find(item.m_nID);
            it != bound.end() && it->second) {
            pWidget = it->second;
            pWidget->setParent(pParent);
            ApplyText(pWidget, item);
        } else {
            pWidget = MakeControl(item, pParent);
        }
        pWidget->setFont(font);
        pWidget->setGeometry(ItemRect(item, pWidget, font));
        pWidget->setEnabled(!HasStyle(item, DIS_DISABLED));
        pWidget->setVisible(!HasStyle(item, DIS_HIDDEN));

        if (item.m_nKind == DlgItemKind::RadioButton) {
            if (!pRadioGroup || HasStyle(item, DIS_GROUP)) {
                pRadioGroup = new QButtonGroup(pParent);
                pRadioGroup->setExclusive(true);
                items.m_mapRadioGroups[item.m_nID] = pRadioGroup;
            }
            if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
                pRadioGroup->addButton(pButton);
        } else {
            pRadioGroup = nullptr;
        }

        if (TakesFocus(item)) {
            if (!HasStyle(item, DIS_TABSTOP)) {
                // Reached by the mouse only, as a control without a tab stop.
                pWidget->setFocusPolicy(pWidget->focusPolicy() == Qt::NoFocus ? Qt::NoFocus
                                                                              : Qt::ClickFocus);
            } else {
                if (pLastInTabOrder)
                    QWidget::setTabOrder(pLastInTabOrder, pWidget);
                pLastInTabOrder = pWidget;
            }
            // A mnemonic of a text moves the focus to the next control that takes it.
            for (QLabel* pLabel : labelsWaitingForBuddy)
                pLabel->setBuddy(pWidget);
            labelsWaitingForBuddy.clear();
        } else if (auto* pLabel = qobject_cast<QLabel*>(pWidget);
                   pLabel && item.m_strText.find('&') != std::string::npos) {
            labelsWaitingForBuddy.push_back(pLabel);
        }

        if (item.m_nID != IDC_STATIC)
            items.m_mapItems[item.m_nID] = pWidget;
        items.m_all.push_back(pWidget);
    }
    pParent->resize(UnitsToPixelsX(tmpl.m_nWidth, font), UnitsToPixelsY(tmpl.m_nHeight, font));
    return items;
}

QFont CDialogBuilder::DialogFont() {
    return QApplication::font();
}

int CDialogBuilder::AverageCharWidth(const QFont& font) {
    // The mean advance of the letters, as dialog layouts have always measured it, rounded up:
    // the templates' texts were fitted to another font, and a text cut short is worse than a
    // little more room. (The font's own average width is far narrower than real text.)
    static const QString strLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double dAverage = QFontMetricsF(font).horizontalAdvance(strLetters) / 52.0;
    return std::max(1, static_cast<int>(std::ceil(dAverage)));
}

int CDialogBuilder::UnitsToPixelsX(int nX, const QFont& font) {
    return MulDiv(nX, AverageCharWidth(font), 4);
}

int CDialogBuilder::UnitsToPixelsY(int nY, const QFont& font) {
    return MulDiv(nY, QFontMetrics(font).height(), 8);
}

QRect CDialogBuilder::UnitsToPixels(int nX, int nY, int nWidth, int nHeight, const QFont& font) {
    const int nLeft = UnitsToPixelsX(nX, font);
    const int nTop = UnitsToPixelsY(nY, font);
    return QRect(nLeft, nTop, UnitsToPixelsX(nX + nWidth, font) - nLeft,
                 UnitsToPixelsY(nY + nHeight, font) - nTop);
}
