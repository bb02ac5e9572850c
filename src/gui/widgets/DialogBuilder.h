// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplates.h"

#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <map>
#include <vector>

class QButtonGroup;
class QWidget;

// The widgets a template was built into, by control number.
class CDialogItems {
public:
    // The widget of control nID, or null (also for IDC_STATIC).
    QWidget* GetItem(int nID) const;
    template <class T> T* Get(int nID) const { return dynamic_cast<T*>(GetItem(nID)); }
    // Every control, numbered or not, in template order.
    const std::vector<QWidget*>& All() const { return m_all; }

    // A radio group is a run of radio buttons that starts at a group start; it is known by the
    // number of its first button.
    QButtonGroup* GetRadioGroup(int nFirstID) const;
    // The index in its group of the checked button, -1 when none is checked.
    int GetCheckedRadio(int nFirstID) const;
    // Checks the button of index nIndex; -1 (or any index out of range) clears the group.
    void CheckRadio(int nFirstID, int nIndex) const;

private:
    friend class CDialogBuilder;
    std::map<int, QWidget*> m_mapItems;
    std::vector<QWidget*> m_all;
    std::map<int, QButtonGroup*> m_mapRadioGroups;
};

// Places Qt widgets from a dialog template, converting dialog units by the font's metrics.
class CDialogBuilder {
public:
    // Creates every control of tmpl as a child of pParent, or, for a number found in bound,
    // places that widget instead (the way custom controls are bound to their control). Sets the
    // font, the tab order of the template, the title and the size of pParent.
    static CDialogItems Build(QWidget* pParent, const CDlgTemplate& tmpl, const QFont& font,
                              const std::map<int, QWidget*>& bound = {});

    // The font of every dialog: the desktop's general font, or the smaller one that
    // FitDialogFont chose for it on a screen too small for the main window.
    static QFont DialogFont();
    // Chooses the dialog font for a window of template tmpl that is to fit into sizeAvailable
    // with frame around it: the desktop's font where the window fits at it; otherwise the
    // largest font half a point smaller, a point smaller and so on, down to 6 points, at which
    // it fits (6 points where none does). It never goes below the smallest font at which
    // every control of the templates in held is whole (HoldsControls): where the window does
    // not fit even then, it is to scroll. DialogFont answers it from then on, as long as the
    // desktop's font stays what it was.
    static QFont FitDialogFont(const CDlgTemplate& tmpl, const QSize& sizeAvailable,
                               const QMargins& frame,
                               const std::vector<const CDlgTemplate*>& held = {});
    // Whether every button, radio button and check box of tmpl is whole at font: a button holds
    // its text in its frame, a radio button or check box its text and its indicator, which
    // keeps its size in pixels while the template's controls shrink with the font.
    static bool HoldsControls(const CDlgTemplate& tmpl, const QFont& font);
    // The frame a window of pWindow's style will have, as far as it is known before the window
    // is shown: a title bar and borders as the style draws them.
    static QMargins FrameEstimate(const QWidget* pWindow);
    // Fits a window that is about to be shown to the available area of its screen, frame
    // included: smaller where it is larger (not under its minimum size), moved onto it where
    // it lies off it.
    static void KeepOnScreen(QWidget* pWindow);
    // Places a window that is about to be shown centred over pOwner's window (over its screen
    // when there is none, or it is hidden), then keeps it on the screen. The window is placed
    // by its inside, as it is known before the window manager frames it.
    static void PlaceOver(QWidget* pWindow, const QWidget* pOwner);
    // The smallest dialog font FitDialogFont chooses, in points.
    static constexpr double MIN_FONT_POINTS = 6.0;

    // A control's text as it reads: "&&" is one "&", any other "&" goes.
    static QString StripMnemonic(const QString& strText);

    // The horizontal base: the mean width of the letters A-Z and a-z, rounded up to a pixel.
    static int AverageCharWidth(const QFont& font);
    // Dialog units to pixels: x * average character width / 4, y * font height / 8, rounded.
    static int UnitsToPixelsX(int nX, const QFont& font);
    static int UnitsToPixelsY(int nY, const QFont& font);
    // A rectangle's corners are converted, so that touching controls keep touching.
    static QRect UnitsToPixels(int nX, int nY, int nWidth, int nHeight, const QFont& font);
};
