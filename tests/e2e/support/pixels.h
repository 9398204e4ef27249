#pragma once
// Comparing what the screen shows with the pictures the tests wrote.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>

// A picture's colour at (x, y), counted from its top left, as 0xRRGGBB.
using PictureColors = std::function<unsigned(int x, int y)>;

// Pixels inside `area` (picture coordinates) where the screen, with the
// picture's top left at `origin`, differs from the picture. Pixels of the
// area that lie off the screen count as different.
int CountDifferentPixels(const QImage& screen, QPoint origin, const PictureColors& picture, const QRect& area);

// The screen colour at (x, y) as 0xRRGGBB; 0xFFFFFFFF off the screen.
unsigned ScreenColor(const QImage& screen, int x, int y);
