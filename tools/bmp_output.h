#pragma once
// Writes a picture as a Windows BMP and reads the written headers back, so
// the demo never ships a file of the wrong depth.
#include <QImage>
#include <QString>

// bitCount 8 stores a colour table (median cut), 24 stores RGB triples.
// False, with a message on stderr, when writing or the check fails.
bool SaveBmp(const QImage& picture, int bitCount, const QString& path);
