#include "tests/e2e/support/test_pictures.h"

namespace {

// A lit picture is the normal one with every channel inverted.
unsigned Lit(unsigned color, bool lit) { return lit ? (~color & 0xFFFFFFu) : color; }

// The red channel moves with the menu number, so menus never agree.
unsigned TrueColor(int menu, int x, int y) {
  const unsigned red = static_cast<unsigned>(x + 80 * menu) & 0xFFu;
  const unsigned green = static_cast<unsigned>(y * 3) & 0xFFu;
  const unsigned blue = static_cast<unsigned>((x / 8 + y / 8) * 16) & 0xFFu;
  return red << 16 | green << 8 | blue;
}

std::vector<std::uint32_t> Table(int menu, bool lit) {
  std::vector<std::uint32_t> table;
  for (int index = 0; index < 256; ++index) {
    const unsigned red = static_cast<unsigned>(index + 80 * menu) & 0xFFu;
    const unsigned color = red << 16 | static_cast<unsigned>(255 - index) << 8 | static_cast<unsigned>(index * 7 & 0xFF);
    table.push_back(Lit(color, lit));
  }
  return table;
}

}  // namespace

BmpSpec MenuPicture(int menu, bool lit, int width, int height, int bitCount) {
  BmpSpec picture;
  picture.width = width;
  picture.height = height;
  picture.bitCount = bitCount;
  if (bitCount == 8) {
    picture.colorTable = Table(menu, lit);
    picture.pixel = [](int x, int y) { return static_cast<std::uint32_t>((x / 3 + y / 5) & 0xFF); };
  } else {
    picture.pixel = [menu, lit](int x, int y) { return Lit(TrueColor(menu, x, y), lit); };
  }
  return picture;
}

PictureColors ColorsOf(const BmpSpec& picture) {
  if (picture.bitCount == 8) {
    return [picture](int x, int y) { return static_cast<unsigned>(picture.colorTable.at(picture.pixel(x, y))); };
  }
  return [picture](int x, int y) { return static_cast<unsigned>(picture.pixel(x, y)); };
}
