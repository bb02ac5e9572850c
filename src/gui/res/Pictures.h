// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

// The program's pictures, compiled into it, by their numbers in res/Resource.h. Icons and the
// bitmap carry drawings for screens of twice the density too, which Qt picks there.

// Icons 128 (the application), 129 (About), 130 (Divide), 131 (Join); a null icon otherwise.
QIcon LoadAppIcon(int nID);
// Cursor 104, the pointing hand with its hot spot at the tip of the finger (5, 0); the arrow
// cursor for any other number.
QCursor LoadAppCursor(int nID);
// Bitmap 140, the thin downward arrow; a null pixmap otherwise.
QPixmap LoadAppBitmap(int nID);
