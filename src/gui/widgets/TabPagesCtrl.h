// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

class CPage;
class QTabBar;

// A tab control that owns up to four pages: it places them over its display area, shows the
// page of the selected tab, and keeps the selection and the visible page in step. While the
// control is hidden, selecting a page moves the selection but leaves the page hidden.
class CTabPagesCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int MAX_PAGES = 4;

    explicit CTabPagesCtrl(QWidget* pParent = nullptr);
    ~CTabPagesCtrl() override;

    // Appends a tab captioned with text nCaptionID and takes pPage over; the first page added
    // becomes the selected one. A page beyond the fourth is refused and deleted.
    void AddPage(CPage* pPage, int nCaptionID);
    // Selects the tab and shows its page; an index below 0 wraps to the last page, one past
    // the last to the first. Selecting the current page changes nothing, not even the focus.
    void SelectPage(int nIndex);
    // The next or previous page, wrapping; nothing with a single page.
    void NextPage();
    void PrevPage();
    // Shows or hides the control with its current page.
    void ShowPages();
    void HidePages();
    // Removes every tab and deletes every page; the hidden flag stays as it was.
    void RemoveAllPages();
    // UpdateTask on every page, in order; false when a page refused a value the user typed
    // (and said so).
    bool UpdateTasks();

    CPage* GetPage(int nIndex) const;
    int GetPageCount() const { return m_nPageCount; }
    // The selected page's index, -1 while there is none.
    int GetCurPage() const { return m_nCurPage; }
    bool IsPagesHidden() const { return m_bHidden; }
    QTabBar* GetTabBar() const { return m_ctlTabBar; }
    // Where the pages lie, in the control's coordinates.
    QRect GetDisplayRect() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    void OnTabChanged(int nIndex);
    void LayOut();

    bool m_bHidden = false;
    int m_nCurPage = -1;
    int m_nPageCount = 0;
    std::array<CPage*, MAX_PAGES> m_pPages = {};
    QTabBar* m_ctlTabBar;
};
