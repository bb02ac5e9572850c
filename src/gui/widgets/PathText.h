// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFontMetrics;

// A path shown in at most nLines lines of at most nWidth pixels each. A path that fits is shown
// whole, broken after a '/' or a blank where it can: only the line ends '\n' are added. One that
// does not fit loses the folders next to its name to an ellipsis, as many as it must
// ("/home/ann/…/holiday-2024.mp4"), so that the file name stays whole; only a name too long
// even alone loses characters from its own middle. A width or line count of 0 or less gives the
// path as it is.
QString ElidePath(const QString& strPath, const QFontMetrics& fm, int nWidth, int nLines);
