#pragma once
#include <cstdint>
#include <vector>

// A logical palette as handed to the platform: entries of red, green, blue
// and flags. A slot's palette is built once per load from the picture's
// colour table and only selected and realised by paints.
struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

struct Palette {
  std::uint16_t version = 0x0300;
  std::vector<PaletteEntry> entries;
};
