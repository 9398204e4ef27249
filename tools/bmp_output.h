#pragma once
// Writes a picture as a Windows BMP and reads the written headers back, so
// the demo never ships a file of the wrong depth.
#include <QImage>
#include <QString>

// An 8-bit indexed picture is stored with its colour table, any other as
// 24-bit RGB. False, with a message on stderr, when writing or the check
// fails.
bool SaveBmp(const QImage& picture, const QString& path);
