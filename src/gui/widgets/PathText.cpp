// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PathText.h"

#include <QFontMetrics>
#include <QStringList>

namespace {

const QChar ELLIPSIS(0x2026);

bool IsBreakAfter(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char(' ');
}

// The longest run of strText from nStart, at least one character, that is at most nWidth wide.
qsizetype FittingLength(const QString& strText, qsizetype nStart, const QFontMetrics& fm,
                        int nWidth) {
    qsizetype nLow = 1;
    qsizetype nHigh = strText.size() - nStart;
    while (nLow < nHigh) {
        const qsizetype nMid = nLow + (nHigh - nLow + 1) / 2;
        if (fm.horizontalAdvance(strText.mid(nStart, nMid)) <= nWidth)
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    // A surrogate pair is one character.
    if (nLow > 1 && nStart + nLow < strText.size() && strText.at(nStart + nLow).isLowSurrogate())
        --nLow;
    return nLow;
}

// Breaks strText into lines of at most nWidth pixels, after a '/' or a blank where
// bAtSeparators asks for it and the line has one, else where the line is full. False when
// more than nMaxLines lines are needed.
bool BreakLines(const QString& strText, const QFontMetrics& fm, int nWidth, int nMaxLines,
                bool bAtSeparators, QStringList& lines) {
    lines.clear();
    qsizetype nStart = 0;
    while (nStart < strText.size()) {
        if (lines.size() == nMaxLines)
            return false;
        qsizetype nLength = strText.size() - nStart;
        if (fm.horizontalAdvance(strText.mid(nStart)) > nWidth) {
            nLength = FittingLength(strText, nStart, fm, nWidth);
            // A line of the root's '/' alone would waste the line.
            if (bAtSeparators)
                for (qsizetype i = nLength; i > 1; --i)
                    if (IsBreakAfter(strText.at(nStart + i - 1))) {
                        nLength = i;
                        break;
                    }
        }
        lines.push_back(strText.mid(nStart, nLength));
        nStart += nLength;
    }
    return true;
}

// strText in lines when it fits, breaking at separators if that fits too.
bool Fits(const QString& strText, const QFontMetrics& fm, int nWidth, int nLines,
          QStringList& lines) {
    // Far too wide for the lines: no need to lay it out.
    if (fm.horizontalAdvance(strText) > static_cast<qint64>(nWidth) * nLines)
        return false;
    return BreakLines(strText, fm, nWidth, nLines, true, lines) ||
           BreakLines(strText, fm, nWidth, nLines, false, lines);
}

// nKeep characters of strName, the first half and the last, around an ellipsis.
QString ElideName(const QString& strName, qsizetype nKeep) {
    qsizetype nHead = nKeep / 2;
    qsizetype nTail = nKeep - nHead;
    if (nHead > 0 && strName.at(nHead - 1).isHighSurrogate())
        --nHead;
    if (nTail > 0 && strName.at(strName.size() - nTail).isLowSurrogate())
        --nTail;
    return strName.left(nHead) + ELLIPSIS + strName.right(nTail);
}

} // namespace

QString ElidePath(const QString& strPath, const QFontMetrics& fm, int nWidth, int nLines) {
    if (nWidth <= 0 || nLines <= 0)
        return strPath;
    QStringList lines;
    if (Fits(strPath, fm, nWidth, nLines, lines))
        return lines.join(QLatin1Char('\n'));

    const qsizetype nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    const QString strName = strPath.mid(nSlash + 1);
    QString strFolders = nSlash > 0 ? strPath.left(nSlash) : QString();
    const QString strRoot = strPath.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    if (!strRoot.isEmpty())
        strFolders.remove(0, 1);
    const QStringList folders =
        strFolders.isEmpty() ? QStringList() : strFolders.split(QLatin1Char('/'));

    // Folders go from the one next to the name backwards: the first ones tell where the file
    // lies (which disk, whose home), the name what it is.
    for (qsizetype nHead = folders.size() - 1; nSlash >= 0 && nHead >= 0; --nHead) {
        QString strText = strRoot;
        for (qsizetype i = 0; i < nHead; ++i)
            strText += folders.at(i) + QLatin1Char('/');
        strText += ELLIPSIS;
        strText += QLatin1Char('/');
        strText += strName;
        if (Fits(strText, fm, nWidth, nLines, lines))
            return lines.join(QLatin1Char('\n'));
    }

    // The name alone is too long: as much of its beginning and its end as fits.
    qsizetype nLow = 0;
    qsizetype nHigh = strName.size() - 1;
    while (nLow < nHigh) {
        const qsizetype nMid = nLow + (nHigh - nLow + 1) / 2;
        if (Fits(ElideName(strName, nMid), fm, nWidth, nLines, lines))
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    if (!Fits(ElideName(strName, nLow), fm, nWidth, nLines, lines))
        return QString(ELLIPSIS);
    return lines.join(QLatin1Char('\n'));
}
