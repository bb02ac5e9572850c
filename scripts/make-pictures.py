#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's pictures (icons, hand cursor, arrow bitmap) as XPM files in
src/gui/res/pictures. The drawings are this script; run it again after changing them.

The icons and the arrow come twice: at their size, and drawn anew at twice their size for
screens of twice the density ("divide-32@2x.xpm" is 64 by 64), which Qt picks there instead of
doubling every pixel of the small one. A 16-pixel icon at twice the density is the 32-pixel
one. The cursor has one size: the X server shows cursors pixel for pixel, whatever Qt's
scale."""

import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "gui", "res", "pictures")


class Canvas:
    def __init__(self, width, height, fill=None):
        self.w, self.h = width, height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def write(self, name, palette):
        keys = {None: " "}
        chars = ".#+@$%&*=-;:>,<1234567890abcdefghijklmnopqrstuvwxyz"
        for colour in palette:
            keys[colour] = chars[len(keys) - 1]
        lines = ["/* XPM */", "static const char* const %s[] = {" % name.replace("-", "_").replace("@", "_at_"),
                 '"%d %d %d 1",' % (self.w, self.h, len(keys)), '"  c None",']
        for colour in palette:
            lines.append('"%s c %s",' % (keys[colour], colour))
        rows = ['"%s"' % "".join(keys[c] for c in row) for row in self.px]
        lines.append(",\n".join(rows))
        lines.append("};")
        with open(os.path.join(OUT, name + ".xpm"), "w") as f:
            f.write("\n".join(lines) + "\n")


INK = "#202020"
PAPER = "#FFFFFF"
FOLD = "#C8C8C8"
BLUE = "#2A5DB0"
LIGHT_BLUE = "#8CB4F0"
GREEN = "#2E8B3E"
RED = "#C0392B"
GOLD = "#E8B830"


def sheet(c, x0, y0, x1, y1, body=PAPER):
    """A sheet of paper with a folded corner."""
    k = max(2, (x1 - x0) // 4)
    c.polygon([(x0, y0), (x1 - k + 1, y0), (x1 + 1, y0 + k), (x1 + 1, y1 + 1), (x0, y1 + 1)], body)
    for x in range(x0, x1 - k + 1):
        c.put(x, y0, INK)
    for y in range(y0, y1 + 1):
        c.put(x0, y, INK)
        c.put(x1, y, INK)
    for x in range(x0, x1 + 1):
        c.put(x, y1, INK)
    for i in range(k + 1):
        c.put(x1 - k + i, y0 + i, INK)
        c.put(x1 - k, y0 + i, INK)
        c.put(x1 - k + i, y0 + k, INK)
    c.polygon([(x1 - k + 1, y0 + 1), (x1, y0 + k), (x1 - k + 1, y0 + k)], FOLD)


def lines_on(c, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1, 3):
        c.rect(x0, y, x1, y, colour)


def scale(size, v):
    return int(round(v * size / 32.0))


def divide_icon(size):
    c = Canvas(size, size)
    s = lambda v: scale(size, v)
    sheet(c, s(1), s(2), s(14), s(29))
    lines_on(c, s(3), s(8), s(11), s(26), LIGHT_BLUE)
    # three small parts on the right, one under the other
    for i in range(3):
        y0 = s(2 + i * 10)
        sheet(c, s(19), y0, s(30), y0 + s(8))
        c.rect(s(21), y0 + s(4), s(26), y0 + s(5), BLUE)
    # the cut: a red arrow from the sheet to the parts
    c.polygon([(s(14), s(14)), (s(17), s(14)), (s(17), s(11)), (s(20), s(16)), (s(17), s(21)),
               (s(17), s(18)), (s(14), s(18))], RED)
    return c


def join_icon(size):
    c = Canvas(size, size)
    s = lambda v: scale(size, v)
    for i in range(3):
        y0 = s(2 + i * 10)
        sheet(c, s(1), y0, s(12), y0 + s(8))
        c.rect(s(3), y0 + s(4), s(8), y0 + s(5), BLUE)
    sheet(c, s(18), s(2), s(30), s(29))
    lines_on(c, s(20), s(8), s(27), s(26), LIGHT_BLUE)
    c.polygon([(s(12), s(14)), (s(15), s(14)), (s(15), s(11)), (s(18), s(16)), (s(15), s(21)),
               (s(15), s(18)), (s(12), s(18))], GREEN)
    return c


def about_icon(size):
    c = Canvas(size, size)
    s = lambda v: scale(size, v)
    c.disc(s(16), s(16), s(14.5), INK)
    c.disc(s(16), s(16), s(13), BLUE)
    c.disc(s(16), s(9), s(2.4), PAPER)
    c.rect(s(14), s(13), s(18) - 1, s(24), PAPER)
    c.rect(s(12), s(23), s(20) - 1, s(25) - 1, PAPER)
    return c


def app_icon(size):
    c = Canvas(size, size)
    s = lambda v: scale(size, v)
    # a file cut across, its two pieces drawn apart, the cut marked in red
    sheet(c, s(2), s(1), s(21), s(14))
    lines_on(c, s(5), s(6), s(17), s(12), LIGHT_BLUE)
    c.rect(s(10), s(17), s(29), s(30), PAPER)
    c.frame(s(10), s(17), s(29), s(30), INK)
    lines_on(c, s(13), s(19), s(26), s(28), LIGHT_BLUE)
    for x in range(s(1), s(31), max(2, s(4))):
        c.rect(x, s(15), min(x + max(1, s(2)) - 1, s(31)), s(15) + max(0, s(1.5) - 1), RED)
    return c


HAND = [
    "     XX         ",
    "    X..X        ",
    "    X..X        ",
    "    X..X        ",
    "    X..X        ",
    "    X..XXX      ",
    "    X..X..XXX   ",
    "    X..X..X..XX ",
    " XX X..X..X..X.X",
    "X..XX........X.X",
    "X...X..........X",
    " X.............X",
    "  X............X",
    "  X...........X ",
    "   X..........X ",
    "    X........X  ",
    "    X........X  ",
    "    XXXXXXXXXX  ",
]


def hand_cursor():
    # 32 by 32, black outline filled white; the finger's tip at (5, 0) is the hot spot
    c = Canvas(32, 32)
    for y, row in enumerate(HAND):
        for x, ch in enumerate(row):
            if ch == "X":
                c.put(x, y, "#000000")
            elif ch == ".":
                c.put(x, y, PAPER)
    return c


def arrow_bitmap():
    # 9 by 29, a thin black downward arrow on white
    c = Canvas(9, 29, PAPER)
    c.rect(4, 0, 4, 21, "#000000")
    for i, half in enumerate((3, 3, 2, 2, 1, 1, 0)):
        c.rect(4 - half, 22 + i, 4 + half, 22 + i, "#000000")
    return c


def arrow_bitmap_2x():
    # the same arrow at 18 by 58: a shaft two pixels wide and a smooth head
    c = Canvas(18, 58, PAPER)
    c.rect(8, 0, 9, 43, "#000000")
    c.polygon([(1.5, 44), (16.5, 44), (9, 58)], "#000000")
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    colours = [INK, PAPER, FOLD, BLUE, LIGHT_BLUE, GREEN, RED, GOLD]
    for name, draw in (("app", app_icon), ("about", about_icon), ("divide", divide_icon),
                       ("join", join_icon)):
        for size in (16, 32, 48):
            draw(size).write("%s-%d" % (name, size), colours)
            if size != 16:
                draw(2 * size).write("%s-%d@2x" % (name, size), colours)
    hand_cursor().write("hand", ["#000000", PAPER])
    arrow_bitmap().write("arrow", ["#000000", PAPER])
    arrow_bitmap_2x().write("arrow@2x", ["#000000", PAPER])


if __name__ == "__main__":
    main()
