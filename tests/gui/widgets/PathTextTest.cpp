// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PathText.h"
#include "widgets/PathItemDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QChar ELLIPSIS(0x2026);

// Every line within the width and no more lines than asked for.
void ExpectWithin(const QString& strShown, const QFontMetrics& fm, int nWidth, int nLines) {
    const QStringList lines = strShown.split(QLatin1Char('\n'));
    EXPECT_LE(lines.size(), nLines) << strShown.toStdString();
    for (const QString& strLine : lines)
        EXPECT_LE(fm.horizontalAdvance(strLine), nWidth) << strLine.toStdString();
}

const QString DEEP =
    QStringLiteral("/home/ann/Videos/Trips/2024/Summer holidays in the mountains/holiday-2024.mp4");

// One line exactly as wide as what it should show: the folders next to the name go first, as
// many as they must.
TEST(PathTextTest, OneLineLosesTheFoldersNextToTheName) {
    const QString strLongName =
        QStringLiteral("/home/ann/") + QString(60, QLatin1Char('n')) + QStringLiteral(".avi.001");
    const struct {
        QString m_strPath;
        QString m_strShown;
    } cases[] = {
        {QStringLiteral("/home/ann/film.avi"), QStringLiteral("/home/ann/film.avi")},
        {DEEP, QStringLiteral("/home/ann/Videos/Trips/…/holiday-2024.mp4")},
        {DEEP, QStringLiteral("/home/ann/…/holiday-2024.mp4")},
        {DEEP, QStringLiteral("/…/holiday-2024.mp4")},
        {QStringLiteral("/a b/c d/e f/last one.bin"), QStringLiteral("/a b/…/last one.bin")},
        {QStringLiteral("Videos/film.avi"), QStringLiteral("…/film.avi")},
        // A name too long alone keeps its beginning and its end.
        {strLongName, QString(10, QLatin1Char('n')) + ELLIPSIS + QString(10, QLatin1Char('n')) +
                          QStringLiteral(".avi.001")},
    };
    const QFontMetrics fm(QApplication::font());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_strShown.toStdString());
        const int nWidth = fm.horizontalAdvance(c.m_strShown);
        const QString strShown = ElidePath(c.m_strPath, fm, nWidth, 1);
        EXPECT_LE(fm.horizontalAdvance(strShown), nWidth);
        if (c.m_strShown.startsWith(QLatin1Char('n'))) {
            // Letters differ in width: the name keeps about as many, its ends for certain.
            EXPECT_TRUE(strShown.startsWith(QStringLiteral("nnnn"))) << strShown.toStdString();
            EXPECT_TRUE(strShown.endsWith(QStringLiteral("n.avi.001"))) << strShown.toStdString();
            EXPECT_TRUE(strShown.contains(ELLIPSIS));
        } else {
            EXPECT_EQ(strShown.toStdString(), c.m_strShown.toStdString());
        }
    }
    // Without room the path is left as it is.
    EXPECT_EQ(ElidePath(DEEP, fm, 0, 1), DEEP);
}

// Two lines: a path that fits is only broken, after a folder where it can; one that does not
// keeps its beginning and its whole name.
TEST(PathTextTest, TwoLinesKeepTheNameWhole) {
    const QFontMetrics fm(QApplication::font());
    for (const int nChars : {80, 60, 45, 30, 20, 12}) {
        SCOPED_TRACE(nChars);
        const int nWidth = fm.horizontalAdvance(QString(nChars, QLatin1Char('x')));
        const QString strShown = ElidePath(DEEP, fm, nWidth, 2);
        ExpectWithin(strShown, fm, nWidth, 2);
        const QString strJoined = QString(strShown).remove(QLatin1Char('\n'));
        if (!strJoined.contains(ELLIPSIS)) {
            EXPECT_EQ(strJoined, DEEP);
            if (strShown.contains(QLatin1Char('\n'))) {
                const QString strFirst = strShown.section(QLatin1Char('\n'), 0, 0);
                EXPECT_TRUE(strFirst.endsWith(QLatin1Char('/')) ||
                            strFirst.endsWith(QLatin1Char(' ')))
                    << strShown.toStdString();
            }
        } else {
            EXPECT_TRUE(strJoined.endsWith(QStringLiteral("/holiday-2024.mp4")));
            EXPECT_TRUE(DEEP.startsWith(strJoined.section(ELLIPSIS, 0, 0)));
            // The name is on one line where a line has room for it.
            if (nChars >= 20) {
                EXPECT_TRUE(strShown.contains(QStringLiteral("holiday-2024.mp4")));
            }
        }
    }
}

// True when no line of strShown holds half of a surrogate pair (an emoji cut in two).
bool PairsWhole(const QString& strShown) {
    for (const QString& strLine : strShown.split(QLatin1Char('\n'))) {
        for (qsizetype i = 0; i < strLine.size(); ++i) {
            const bool bHigh = strLine.at(i).isHighSurrogate();
            const bool bLow = strLine.at(i).isLowSurrogate();
            if (bHigh && (i + 1 == strLine.size() || !strLine.at(i + 1).isLowSurrogate()))
                return false;
            if (bLow && (i == 0 || !strLine.at(i - 1).isHighSurrogate()))
                return false;
        }
    }
    return true;
}

// A name of characters outside the basic plane (two UTF-16 units each, emoji here): wherever a
// line breaks or the name is elided, no character is cut in two.
TEST(PathTextTest, EmojiAreNeverCutInTwo) {
    const QString strEmoji = QString::fromUtf8("\xF0\x9F\x8E\xAC"); // a clapper board
    QString strName;
    for (int i = 0; i < 30; ++i)
        strName += strEmoji + (i % 7 == 6 ? QStringLiteral("x") : QString());
    const QString strPath = QStringLiteral("/home/ann/") + strName + QStringLiteral(".mp4");
    const QFontMetrics fm(QApplication::font());
    for (const int nLines : {1, 2, 3}) {
        for (int nChars = 4; nChars <= 40; ++nChars) {
            SCOPED_TRACE(std::to_string(nLines) + " " + std::to_string(nChars));
            const int nWidth = fm.horizontalAdvance(QString(nChars, QLatin1Char('x')));
            const QString strShown = ElidePath(strPath, fm, nWidth, nLines);
            EXPECT_TRUE(PairsWhole(strShown)) << strShown.toStdString();
        }
    }
}

// Twenty-one parts of one deep file: each row shows its own part number.
TEST(PathTextTest, ListRowsShowTheirPartNumbers) {
    QTreeWidget list;
    list.setColumnCount(1);
    list.resize(300, 400);
    list.setColumnWidth(0, 280);
    list.setItemDelegate(new CPathItemDelegate(&list));
    const QString strFolder =
        QStringLiteral("/home/ann/Videos/Trips/2024/Summer holidays in the mountains/");
    for (int i = 1; i <= 21; ++i)
        new QTreeWidgetItem(
            &list,
            {strFolder + QStringLiteral("holiday-2024.mp4.%1").arg(i, 3, 10, QLatin1Char('0'))});
    list.show();
    auto* pDelegate = static_cast<CPathItemDelegate*>(list.itemDelegate());
    for (int i = 0; i < 21; ++i) {
        const QModelIndex index = list.model()->index(i, 0);
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.widget = &list;
        option.rect = list.visualRect(index);
        pDelegate->initStyleOption(&option, index);
        const QString strPart =
            QStringLiteral("holiday-2024.mp4.%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        EXPECT_TRUE(option.text.endsWith(QLatin1Char('/') + strPart)) << option.text.toStdString();
        EXPECT_TRUE(option.text.contains(ELLIPSIS)) << option.text.toStdString();
        EXPECT_LE(option.fontMetrics.horizontalAdvance(option.text), option.rect.width());
    }
}

} // namespace
