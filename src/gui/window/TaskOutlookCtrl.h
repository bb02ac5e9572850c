// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task/TaskAction.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QRect>
#include <QString>

class CTaskSet;

// The task bar down the left of the main dialog: three bands of 64 pixels (Divide, Join, About),
// each an icon above its label. It follows the pointer with a raised frame, shows a sunken one
// while the left button is down, and switches the task when the button is released over another
// task's band. The bar paints its items itself so that the bands are exactly 64 pixels apart.
// It is no tab stop (Ctrl+1, Ctrl+2 and Ctrl+3 of the main dialog choose the tasks from the
// keyboard); to a screen reader it is a list of the three tasks, the current one selected.
class CTaskOutlookCtrl : public QFrame {
    Q_OBJECT

public:
    static constexpr int BAND_HEIGHT = 64;
    // The mark of the current task: a bar this wide, this far inside its band's left edge.
    static constexpr int CURRENT_MARK_WIDTH = 4;
    static constexpr int CURRENT_MARK_INSET = 3;
    static constexpr int ITEM_COUNT = TASK_COUNT;
    static constexpr int ICON_SIZE = 32;

    explicit CTaskOutlookCtrl(QWidget* pParent = nullptr);
    ~CTaskOutlookCtrl() override;

    // Called once by the main dialog when it initialises. Reads the background and text colours
    // (they stay as read here) and loads the items.
    bool InitTaskBar(CTaskSet* pTaskSet, QWidget* pMainDlg);

    // Makes task nItem current (nothing when it is already, or for -1), as a release over its
    // band does, and then says Chosen.
    void ChooseTask(int nItem);
    // The current task has changed, by the bar or not: screen readers are told.
    void OnTaskShown();

    // The label of item nItem, and the text that says which keys choose it.
    QString GetLabel(int nItem) const;
    QString GetKeysTip(int nItem) const;
    // The current task, -1 before InitTaskBar.
    int GetCurrentTask() const;
    // The band of item nItem, in widget coordinates.
    QRect GetBandRect(int nItem) const;

    // The band under the pointer while it is inside the bar, -1 for none.
    int GetHotItem() const { return m_nHotItem; }
    bool IsPressedFrame() const { return m_bPressedFrame; }
    // The client area: the inside of the border, in widget coordinates.
    QRect GetClientRect() const { return contentsRect(); }

signals:
    // Sent to the owner after the bar has changed the task; the owner shows the new task.
    void TaskChanged();
    // Sent by every ChooseTask, once the task has changed (if it has): after every release of
    // the left button on the bar, also outside any band, every choice of a screen reader, and
    // Ctrl+1, Ctrl+2 or Ctrl+3 in the main dialog. The bar draws no focus, so the owner moves it
    // on to the task's page.
    void Chosen();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    enum class FrameMode { Raised, Pressed };

    // The band at a point of the client area (below the frame), -1 below the last band.
    static int ItemAt(const QPoint& ptClient);

    void DrawHotFrame(FrameMode mode);
    void OnLButtonDown();
    void StopTracking();
    QPoint ToClient(const QPointF& pt) const;

    bool m_bTracking = false;
    int m_nHotItem = -1;
    int m_nFramedItem = -1;
    bool m_bPressedFrame = false;
    QRect m_rcClient;
    QWidget* m_pMainDlg = nullptr;
    CTaskSet* m_pTaskSet = nullptr;
    QColor m_clrBack;
    QColor m_clrText;
    QIcon m_arrIcons[ITEM_COUNT];
    QString m_arrLabels[ITEM_COUNT];
    QString m_arrKeysTips[ITEM_COUNT];
};
