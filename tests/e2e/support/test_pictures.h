#pragma once
// Menu pictures for the tests, made so that mistakes show: every menu's
// normal picture differs from every other menu's at each pixel, and a lit
// picture differs from its normal one at each pixel.
#include "tests/e2e/support/pixels.h"
#include "tests/support/bmp_writer.h"

// bitCount 24, or 8 with a colour table of 256 entries.
BmpSpec MenuPicture(int menu, bool lit, int width, int height, int bitCount = 24);

// The colours a picture shows, for comparing with the screen.
PictureColors ColorsOf(const BmpSpec& picture);
