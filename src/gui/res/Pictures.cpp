// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/Pictures.h"

#include "text/Resource.h"

#include <QBitmap>
#include <QString>

// Resources of a static library are registered by hand: nothing else refers to them.
static void InitPictures() {
    static const bool bDone = [] {
        Q_INIT_RESOURCE(quarvel);
        return true;
    }();
    (void)bDone;
}

namespace {

QString PicturePath(const char* pszName) {
    return QStringLiteral(":/pictures/") + QString::fromLatin1(pszName);
}

// A picture at its size and, where it has one, its twice as large drawing for screens of twice
// the density ("NAME@2x.xpm", loaded with a pixel ratio of 2): the icon gives each screen the
// one that suits it.
void AddPicture(QIcon& icon, const QString& strPath) {
    for (const QString& strFile :
         {strPath, QString(strPath).replace(QStringLiteral(".xpm"), QStringLiteral("@2x.xpm"))}) {
        const QPixmap pixmap(strFile);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
}

} // namespace

QIcon LoadAppIcon(int nID) {
    InitPictures();
    const char* pszName = nullptr;
    switch (nID) {
    case IDR_MAINFRAME:
        pszName = "app";
        break;
    case IDI_ABOUT:
        pszName = "about";
        break;
    case IDI_DIVIDE:
        pszName = "divide";
        break;
    case IDI_JOIN:
        pszName = "join";
        break;
    default:
        return {};
    }
    QIcon icon;
    for (const char* pszSize : {"16", "32", "48"})
        AddPicture(icon, PicturePath(pszName) + QLatin1Char('-') + QString::fromLatin1(pszSize) +
                             QStringLiteral(".xpm"));
    return icon;
}

QCursor LoadAppCursor(int nID) {
    InitPictures();
    if (nID != IDC_HAND_CURSOR)
        return QCursor(Qt::ArrowCursor);
    const QPixmap pixmap(PicturePath("hand.xpm"));
    if (pixmap.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(pixmap, 5, 0);
}

QPixmap LoadAppBitmap(int nID) {
    InitPictures();
    if (nID != IDB_ARROW)
        return {};
    const QPixmap small(PicturePath("arrow.xpm"));
    if (small.isNull())
        return {};
    QIcon bitmap;
    AddPicture(bitmap, PicturePath("arrow.xpm"));
    // The bitmap's size, drawn for the application's pixel ratio.
    return bitmap.pixmap(small.size());
}
