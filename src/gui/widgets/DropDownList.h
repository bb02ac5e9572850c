// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// A drop-down list of a dialog template. A screen reader on Linux names a plain list by the item
// it shows ("kB"); this one is named by its accessible name where it has one, and tells the
// item as its value.
class CDropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit CDropDownList(QWidget* pParent = nullptr);
};
