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
    for (const char* pszSize : {"16", "32", "48"}) {
        const QString strPath = PicturePath(pszName) + QLatin1Char('-') +
                                QString::fromLatin1(pszSize) + QStringLiteral(".xpm");
        QPixmap pixmap(strPath);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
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
    return QPixmap(PicturePath("arrow.xpm"));
}
