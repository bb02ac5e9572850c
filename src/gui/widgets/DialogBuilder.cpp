// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DialogBuilder.h"

#include "res/Pictures.h"
#include "widgets/BitmapStaticCtrl.h"
#include "widgets/DialogButton.h"
#include "widgets/DropDownList.h"
#include "widgets/FocusFrameStyle.h"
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
#include <QScreen>
#include <QStyle>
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
    switch (item.m_kind) {
    case DlgItemKind::PushButton:
    case DlgItemKind::DefPushButton: {
        auto* pButton = new CDialogButton(strText, pParent);
        if (item.m_kind == DlgItemKind::DefPushButton)
            pButton->setDefault(true);
        return pButton;
    }
    case DlgItemKind::Static:
    case DlgItemKind::StaticCenter: {
        auto* pLabel = new QLabel(strText, pParent);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(
            (item.m_kind == DlgItemKind::StaticCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
            Qt::AlignTop);
        // Only a control higher than one line wraps: a one-line text is cut at the right
        // instead of vanishing into an invisible second line.
        pLabel->setWordWrap(!HasStyle(item, DIS_NOWORDWRAP) && item.m_nHeight >= 16);
        return pLabel;
    }
    case DlgItemKind::GroupBox:
        return new QGroupBox(strText, pParent);
    case DlgItemKind::RadioButton:
        // Exclusive by the template's groups: the builder puts each run into a QButtonGroup,
        // which rules over the parent's auto-exclusion (kept on, so that it stays a radio
        // button to a screen reader too).
        return new QRadioButton(strText, pParent);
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
        auto* pCombo = new CDropDownList(pParent);
        for (const std::string& strItem : item.m_listItems)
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
    case DlgItemKind::Bitmap:
        return new CBitmapStaticCtrl(LoadAppBitmap(item.m_nPicture), pParent);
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
    switch (item.m_kind) {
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
    switch (item.m_kind) {
    case DlgItemKind::Static:
    case DlgItemKind::StaticCenter:
        // A text that reports clicks and is a tab stop is a link.
        return HasStyle(item, DIS_NOTIFY) && HasStyle(item, DIS_TABSTOP);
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

// A field whose own face says nothing of what it holds: a screen reader names it by its label.
bool IsField(const CDlgItem& item) {
    switch (item.m_kind) {
    case DlgItemKind::Edit:
    case DlgItemKind::DropDownList:
    case DlgItemKind::ListView:
    case DlgItemKind::ProgressBar:
        return true;
    default:
        return false;
    }
}

// The height a control shows: a drop-down list's template height is that of its open list.
int ShownHeight(const CDlgItem& item) {
    constexpr int CLOSED_LIST_HEIGHT = 14;
    return item.m_kind == DlgItemKind::DropDownList ? std::min(item.m_nHeight, CLOSED_LIST_HEIGHT)
                                                    : item.m_nHeight;
}

// A text that can name the field beside or below it.
bool IsLabel(const CDlgItem& item) {
    switch (item.m_kind) {
    case DlgItemKind::Static:
    case DlgItemKind::StaticCenter:
    case DlgItemKind::RadioButton:
    case DlgItemKind::CheckBox:
        return !item.m_strText.empty() && !HasStyle(item, DIS_NOTIFY);
    default:
        return false;
    }
}

// The label before a field as it is read: the nearest text to its left on its line, else the
// nearest text above it; null when there is none.
const CDlgItem* LabelBefore(const CDlgTemplate& tmpl, const CDlgItem& field) {
    const int nMiddle = field.m_nY + ShownHeight(field) / 2;
    const CDlgItem* pLeft = nullptr;
    const CDlgItem* pAbove = nullptr;
    for (const CDlgItem& item : tmpl.m_items) {
        if (!IsLabel(item))
            continue;
        const int nRight = item.m_nX + item.m_nWidth;
        const int nBottom = item.m_nY + item.m_nHeight;
        if (nRight <= field.m_nX && item.m_nY <= nMiddle && nMiddle <= nBottom) {
            if (!pLeft || nRight > pLeft->m_nX + pLeft->m_nWidth)
                pLeft = &item;
        } else if (nBottom <= field.m_nY && item.m_nX < field.m_nX + field.m_nWidth &&
                   nRight > field.m_nX) {
            if (!pAbove || nBottom > pAbove->m_nY + pAbove->m_nHeight)
                pAbove = &item;
        }
    }
    return pLeft ? pLeft : pAbove;
}

// The group box around a control, or null.
const CDlgItem* GroupAround(const CDlgTemplate& tmpl, const CDlgItem& control) {
    for (const CDlgItem& item : tmpl.m_items)
        if (item.m_kind == DlgItemKind::GroupBox && item.m_nX <= control.m_nX &&
            item.m_nY <= control.m_nY &&
            control.m_nX + control.m_nWidth <= item.m_nX + item.m_nWidth &&
            control.m_nY + ShownHeight(control) <= item.m_nY + item.m_nHeight)
            return &item;
    return nullptr;
}

// What a screen reader says of a control: a field's name from its label, and for a control
// inside a group box the group's title as its description (two "Custom:" fields on one page
// tell apart that way, as they do to the eye).
void NameForReaders(const CDlgTemplate& tmpl, const CDlgItem& item, QWidget* pWidget) {
    if (IsField(item) && pWidget->accessibleName().isEmpty())
        if (const CDlgItem* pLabel = LabelBefore(tmpl, item))
            pWidget->setAccessibleName(
                CDialogBuilder::StripMnemonic(QString::fromUtf8(pLabel->m_strText)));
    if (TakesFocus(item) && pWidget->accessibleDescription().isEmpty())
        if (const CDlgItem* pGroup = GroupAround(tmpl, item))
            pWidget->setAccessibleDescription(QString::fromUtf8(pGroup->m_strText));
}

} // namespace

QString CDialogBuilder::StripMnemonic(const QString& strText) {
    QString strPlain;
    for (qsizetype i = 0; i < strText.size(); ++i) {
        if (strText[i] == QLatin1Char('&') && i + 1 < strText.size())
            ++i;
        strPlain += strText[i];
    }
    return strPlain;
}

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
        QRect rc = ItemRect(item, pWidget, font);
        // A one-line text that the font makes wider than its control grows to its text, as far
        // as the window reaches, rather than losing its last letter. (Links fit themselves.)
        if (const auto* pLabel = qobject_cast<QLabel*>(pWidget);
            pLabel && !pLabel->wordWrap() && pLabel->pixmap().isNull() &&
            !HasStyle(item, DIS_NOTIFY) &&
            (item.m_kind == DlgItemKind::Static || item.m_kind == DlgItemKind::StaticCenter)) {
            const int nText = QFontMetrics(font).horizontalAdvance(
                StripMnemonic(QString::fromUtf8(item.m_strText)));
            const int nRoom = UnitsToPixelsX(tmpl.m_nWidth, font) - rc.left();
            if (nText > rc.width())
                rc.setWidth(std::min(nText, std::max(rc.width(), nRoom)));
        }
        pWidget->setGeometry(rc);
        pWidget->setEnabled(!HasStyle(item, DIS_DISABLED));
        pWidget->setVisible(!HasStyle(item, DIS_HIDDEN));

        if (item.m_kind == DlgItemKind::RadioButton) {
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

        // A frame that shows where the keyboard is, on every control that draws one around
        // its text (a field shows its cursor instead).
        if (TakesFocus(item) &&
            (qobject_cast<QAbstractButton*>(pWidget) || qobject_cast<QLabel*>(pWidget)))
            pWidget->setStyle(CFocusFrameStyle::Shared());
        NameForReaders(tmpl, item, pWidget);
        if (item.m_nID != IDC_STATIC)
            items.m_mapItems[item.m_nID] = pWidget;
        items.m_all.push_back(pWidget);
    }
    pParent->resize(UnitsToPixelsX(tmpl.m_nWidth, font), UnitsToPixelsY(tmpl.m_nHeight, font));
    return items;
}

namespace {

// The font FitDialogFont chose, and the desktop's font it was chosen for.
struct CFittedFont {
    bool m_bChosen = false;
    QFont m_fontDesktop;
    QFont m_fontFitted;
};

CFittedFont& FittedFont() {
    static CFittedFont fitted;
    return fitted;
}

} // namespace

QFont CDialogBuilder::DialogFont() {
    const CFittedFont& fitted = FittedFont();
    if (fitted.m_bChosen && fitted.m_fontDesktop == QApplication::font())
        return fitted.m_fontFitted;
    return QApplication::font();
}

QMargins CDialogBuilder::FrameEstimate(const QWidget* pWindow) {
    const QStyle* pStyle = pWindow->style();
    const int nBorder = pStyle->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, pWindow);
    return QMargins(nBorder,
                    nBorder + pStyle->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, pWindow),
                    nBorder, nBorder);
}

void CDialogBuilder::KeepOnScreen(QWidget* pWindow) {
    const QScreen* pScreen = pWindow->screen();
    if (!pScreen)
        return;
    const QMargins frame = FrameEstimate(pWindow);
    const QRect rcInside = pScreen->availableGeometry() - frame;
    QRect rc = pWindow->geometry();
    rc.setSize(rc.size().boundedTo(rcInside.size()).expandedTo(pWindow->minimumSize()));
    rc.moveLeft(std::max(std::min(rc.left(), rcInside.right() + 1 - rc.width()), rcInside.left()));
    rc.moveTop(std::max(std::min(rc.top(), rcInside.bottom() + 1 - rc.height()), rcInside.top()));
    if (rc != pWindow->geometry())
        pWindow->setGeometry(rc);
}

void CDialogBuilder::PlaceOver(QWidget* pWindow, const QWidget* pOwner) {
    const QWidget* pOwnerWindow = pOwner ? pOwner->window() : nullptr;
    QRect rcOver;
    if (pOwnerWindow && pOwnerWindow->isVisible())
        rcOver = pOwnerWindow->frameGeometry();
    else if (const QScreen* pScreen = pWindow->screen())
        rcOver = pScreen->availableGeometry();
    else
        return;
    const QMargins frame = FrameEstimate(pWindow);
    QRect rc(QPoint(), pWindow->size().grownBy(frame));
    rc.moveCenter(rcOver.center());
    pWindow->setGeometry(rc - frame);
    KeepOnScreen(pWindow);
}

bool CDialogBuilder::HoldsControls(const CDlgTemplate& tmpl, const QFont& font) {
    const QStyle* pStyle = QApplication::style();
    const int nText = QFontMetrics(font).height();
    // A pixel of air on either side of an indicator, and a button's frame around its text.
    const int nRadio =
        std::max(nText, pStyle->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight) + 2);
    const int nCheck = std::max(nText, pStyle->pixelMetric(QStyle::PM_IndicatorHeight) + 2);
    const int nButton = nText + 2 * (pStyle->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1);
    for (const CDlgItem& item : tmpl.m_items) {
        int nNeeded = 0;
        switch (item.m_kind) {
        case DlgItemKind::PushButton:
        case DlgItemKind::DefPushButton:
            nNeeded = nButton;
            break;
        case DlgItemKind::RadioButton:
            nNeeded = nRadio;
            break;
        case DlgItemKind::CheckBox:
            nNeeded = nCheck;
            break;
        default:
            break;
        }
        if (UnitsToPixels(item.m_nX, item.m_nY, item.m_nWidth, item.m_nHeight, font).height() <
            nNeeded)
            return false;
    }
    return true;
}

QFont CDialogBuilder::FitDialogFont(const CDlgTemplate& tmpl, const QSize& sizeAvailable,
                                    const QMargins& frame,
                                    const std::vector<const CDlgTemplate*>& held) {
    const QFont fontDesktop = QApplication::font();
    auto fits = [&](const QFont& font) {
        const QSize size =
            QSize(UnitsToPixelsX(tmpl.m_nWidth, font), UnitsToPixelsY(tmpl.m_nHeight, font))
                .grownBy(frame);
        return size.width() <= sizeAvailable.width() && size.height() <= sizeAvailable.height();
    };
    const auto holds = [&](const QFont& font) {
        return std::all_of(held.begin(), held.end(),
                           [&](const CDlgTemplate* pHeld) { return HoldsControls(*pHeld, font); });
    };
    QFont font = fontDesktop;
    // A font given in pixels steps in pixels, down to the pixels of 6 points at 96 dots per inch.
    const bool bPixels = font.pointSizeF() <= 0;
    constexpr double MIN_PIXELS = MIN_FONT_POINTS * 96.0 / 72.0;
    while (!fits(font)) {
        QFont smaller = font;
        if (bPixels) {
            if (font.pixelSize() - 1 < MIN_PIXELS)
                break;
            smaller.setPixelSize(font.pixelSize() - 1);
        } else {
            const double dPoints = std::floor(font.pointSizeF() * 2.0 - 1e-9) / 2.0;
            if (dPoints < MIN_FONT_POINTS)
                break;
            smaller.setPointSizeF(dPoints);
        }
        // A smaller font would cut controls: the window scrolls instead.
        if (holds(font) && !holds(smaller))
            break;
        font = smaller;
    }
    CFittedFont& fitted = FittedFont();
    fitted.m_bChosen = true;
    fitted.m_fontDesktop = fontDesktop;
    fitted.m_fontFitted = font;
    return font;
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
