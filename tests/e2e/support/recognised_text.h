#pragma once
// What an optical reader (tesseract) reads on the screen: the texts a user
// sees, checked as the user reads them.
#include <QImage>
#include <string>

// The text read in `image`, enlarged first as the reader reads small
// screen text poorly; empty when the reader could not run.
std::string RecognisedText(const QImage& image);
