// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws the paths of a list on one line each, with folders from the middle elided where a path
// is too long for its column (see ElidePath), so that the file names of long paths stay apart.
// A selection in a list without the focus is drawn paler than one with it.
class CPathItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CPathItemDelegate(QObject* pParent = nullptr);

    // Public, so that what a row shows can be asked for.
    void initStyleOption(QStyleOptionViewItem* pOption, const QModelIndex& index) const override;

    // The colours of a selection without the focus, put into palette's current group.
    static void ShowUnfocused(QPalette& palette);
};
