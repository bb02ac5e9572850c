// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TabPagesCtrl.h"

#include "text/StringTable.h"
#include "widgets/Page.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

// The frame of a tab widget around rcWhole, with the tab row of pTabBar at its top.
QStyleOptionTabWidgetFrame FrameOption(const QWidget* pCtrl, const QTabBar* pTabBar) {
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(pCtrl);
    opt.shape = QTabBar::RoundedNorth;
    opt.lineWidth = pCtrl->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pCtrl);
    opt.midLineWidth = 0;
    // The style places the bar by the size it asks for, not by the size it has, so LayOut can use
    // this before the bar is in place.
    opt.tabBarSize = pTabBar->sizeHint();
    opt.tabBarRect = pTabBar->geometry();
    // tabRect is in the bar's coordinates and the option in the control's, hence the shift.
    if (pTabBar->currentIndex() >= 0)
        opt.selectedTabRect =
            pTabBar->tabRect(pTabBar->currentIndex()).translated(pTabBar->geometry().topLeft());
    return opt;
}

} // namespace

CTabPagesCtrl::CTabPagesCtrl(QWidget* pParent) : QWidget(pParent), m_ctlTabBar(new QTabBar(this)) {
    // paintEvent draws the frame under the tabs, so the bar draws no base line of its own.
    m_ctlTabBar->setDrawBase(false);
    m_ctlTabBar->setFocusPolicy(Qt::TabFocus);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_ctlTabBar);
    connect(m_ctlTabBar, &QTabBar::currentChanged, this, &CTabPagesCtrl::OnTabChanged);
    LayOut();
}

CTabPagesCtrl::~CTabPagesCtrl() {
    for (int i = 0; i < m_nPageCount; ++i) {
        delete m_pPages[i];
        m_pPages[i] = nullptr;
    }
}

void CTabPagesCtrl::AddPage(CPage* pPage, int nCaptionID) {
    if (!pPage)
        return;
    if (m_nPageCount >= MAX_PAGES) {
        // The table has room for four; a fifth would be written past its end.
        delete pPage;
        return;
    }
    {
        // The first tab inserted becomes current at once. Unblocked, the signal would run
        // SelectPage(0) while the slot is still empty; m_nCurPage would become 0 and the page
        // would never be shown below.
        const QSignalBlocker blocker(m_ctlTabBar);
        m_ctlTabBar->insertTab(m_nPageCount,
                               QString::fromUtf8(LoadText(static_cast<unsigned>(nCaptionID))));
    }
    m_pPages[m_nPageCount] = pPage;
    pPage->setParent(this);
    LayOut();
    // LayOut goes by m_nPageCount, which does not count this page yet, so the page is placed here.
    pPage->setGeometry(GetDisplayRect());
    pPage->raise();
    pPage->hide();
    // The count is still 0 for the first page; SelectPage wraps index 0 to 0.
    if (m_nCurPage == -1)
        SelectPage(0);
    ++m_nPageCount;
}

void CTabPagesCtrl::SelectPage(int nIndex) {
    if (nIndex == m_nCurPage)
        return;
    // Hidden before nIndex is wrapped: with three pages, 3 becomes 0 and -1 becomes 2.
    if (m_nCurPage != -1)
        m_pPages[m_nCurPage]->hide();
    if (nIndex < 0)
        nIndex = m_nPageCount - 1;
    else if (nIndex >= m_nPageCount)
        nIndex = 0;
    {
        // Unblocked, the bar would call back through OnTabChanged into SelectPage while m_nCurPage
        // still holds the old index.
        const QSignalBlocker blocker(m_ctlTabBar);
        m_ctlTabBar->setCurrentIndex(nIndex);
    }
    m_ctlTabBar->setFocus(Qt::TabFocusReason);
    if (!m_bHidden && m_pPages[nIndex]) {
        m_pPages[nIndex]->show();
        m_pPages[nIndex]->raise();
    }
    m_nCurPage = nIndex;
    update();
}

void CTabPagesCtrl::NextPage() {
    // The wrap would lead back to the same page, hiding and showing it again and pulling the focus
    // to the tab bar.
    if (m_nPageCount == 1)
        return;
    SelectPage(m_nCurPage + 1);
}

void CTabPagesCtrl::PrevPage() {
    if (m_nPageCount == 1)
        return;
    SelectPage(m_nCurPage - 1);
}

void CTabPagesCtrl::ShowPages() {
    show();
    if (m_nCurPage != -1) {
        m_pPages[m_nCurPage]->show();
        m_pPages[m_nCurPage]->raise();
    }
    m_bHidden = false;
}

// The page is hidden in its own right, so ShowPages has to show it again; until then m_bHidden
// keeps SelectPage from showing one.
void CTabPagesCtrl::HidePages() {
    hide();
    if (m_nCurPage != -1 && !m_bHidden)
        m_pPages[m_nCurPage]->hide();
    m_bHidden = true;
}

void CTabPagesCtrl::RemoveAllPages() {
    {
        // Removing the current tab makes another one current; the signal would have SelectPage
        // show a page that is about to be deleted.
        const QSignalBlocker blocker(m_ctlTabBar);
        while (m_ctlTabBar->count() > 0)
            m_ctlTabBar->removeTab(m_ctlTabBar->count() - 1);
    }
    for (int i = 0; i < m_nPageCount; ++i) {
        delete m_pPages[i];
        m_pPages[i] = nullptr;
    }
    m_nPageCount = 0;
    m_nCurPage = -1;
    // Comes after the count is reset, as the page pointers are null by now.
    LayOut();
}

bool CTabPagesCtrl::UpdateTasks() {
    bool bTaken = true;
    // A refusal does not end the loop: the later pages still write their values. Each page is
    // asked right after its own UpdateTask, the call its answer is about.
    for (int i = 0; i < m_nPageCount; ++i) {
        m_pPages[i]->UpdateTask();
        if (m_pPages[i]->HasRefusedValue())
            bTaken = false;
    }
    return bTaken;
}

CPage* CTabPagesCtrl::GetPage(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nPageCount ? m_pPages[nIndex] : nullptr;
}

QRect CTabPagesCtrl::GetDisplayRect() const {
    QStyleOptionTabWidgetFrame opt = FrameOption(this, m_ctlTabBar);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, this);
}

// The bar reports -1 when no tab is left, which SelectPage would take as a wrap to the last page.
void CTabPagesCtrl::OnTabChanged(int nIndex) {
    // A tab chosen by the user, with the mouse or the arrow keys.
    if (nIndex >= 0)
        SelectPage(nIndex);
}

void CTabPagesCtrl::LayOut() {
    QStyleOptionTabWidgetFrame opt = FrameOption(this, m_ctlTabBar);
    m_ctlTabBar->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabBar, &opt, this));
    // Read only after the bar has been placed, because FrameOption takes in the bar's geometry.
    const QRect rcDisplay = GetDisplayRect();
    for (int i = 0; i < m_nPageCount; ++i)
        m_pPages[i]->setGeometry(rcDisplay);
    update();
}

void CTabPagesCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame opt = FrameOption(this, m_ctlTabBar);
    // Narrowed to the pane, so that the frame starts at the tab row instead of running around it.
    opt.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &opt, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &painter, this);
}

void CTabPagesCtrl::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    LayOut();
}

bool CTabPagesCtrl::event(QEvent* pEvent) {
    switch (pEvent->type()) {
    // Style, font and captions decide how large the tabs are, and no QLayout places the bar here,
    // so it is laid out again by hand.
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutRequest:
        LayOut();
        break;
    default:
        break;
    }
    return QWidget::event(pEvent);
}
