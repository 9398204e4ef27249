#pragma once
// Turns a true-colour picture into an 8-bit one with a colour table of its
// own (median cut), for the menus the demo stores as palette pictures.
#include <QImage>

// At most 256 colours; a picture with no more than that keeps them exactly.
QImage ToIndexed8(const QImage& picture);
