// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DropDownList.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Tells screen readers a drop-down list's name and value separately. The first list constructed
// registers a factory with Qt's accessibility layer; when Qt asks it for an interface, it answers
// for this list class and returns null for other objects.
class CDropDownListAccessible : public QAccessibleWidget {
public:
    explicit CDropDownListAccessible(QWidget* pWidget)
        : QAccessibleWidget(pWidget, QAccessible::ComboBox) {}

    QString text(QAccessible::Text nText) const override {
        const auto* pList = static_cast<const QComboBox*>(widget());
        switch (nText) {
        case QAccessible::Name:
            // Without an accessible name the shown item serves as the name too, so the list is not
            // left nameless while an item is shown.
            return pList->accessibleName().isEmpty() ? pList->currentText()
                                                     : pList->accessibleName();
        case QAccessible::Value:
            return pList->currentText();
        default:
            return QAccessibleWidget::text(nText);
        }
    }
};

QAccessibleInterface* DropDownListFactory(const QString& strClass, QObject* pObject) {
    if (strClass == QLatin1String(CDropDownList::staticMetaObject.className()) && pObject &&
        pObject->isWidgetType())
        return new CDropDownListAccessible(static_cast<QWidget*>(pObject));
    return nullptr;
}

} // namespace

CDropDownList::CDropDownList(QWidget* pParent) : QComboBox(pParent) {
    // A function-local static is initialised once, so further lists do not register the factory
    // again.
    static const bool bInstalled = [] {
        QAccessible::installFactory(DropDownListFactory);
        return true;
    }();
    static_cast<void>(bInstalled);
}
