// Writes the seed corpus of every fuzz target, one folder per target, from
// the project's own kinds of input: settings files, rectangle and action
// texts, highlight picture names, small pictures of each format, and the
// frames and headers of small clips that ffmpeg made (scripts/run-fuzz
// makes them into <clips>), with an 8-bit run-length clip made from one of
// them by the tests' own encoder.
//
//   make_seeds <folder> <clips>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "media/avi_video_format.h"
#include "tests/support/avi_frames.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/run_length_avi.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

bool WriteSeeds(const std::filesystem::path& folder, const std::vector<Bytes>& seeds) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  int number = 0;
  for (const Bytes& seed : seeds) {
    char name[16];
    std::snprintf(name, sizeof name, "seed-%02d", ++number);
    if (!WriteFileBytes((folder / name).string(), seed)) return false;
  }
  return true;
}

std::vector<Bytes> TextSeeds(const std::vector<std::string>& texts) {
  std::vector<Bytes> seeds;
  for (const std::string& text : texts) seeds.push_back(ToBytes(text));
  return seeds;
}

const std::string kProject =
    "[General]\r\nTitle=Welcome\r\n"
    "[Rectangles1]\r\n1=10,20,110,60\r\n2=110,60,10,20\r\n"
    "[Executable1]\r\n1=_menu2\r\n2=notepad.exe readme.txt\r\n"
    "[QuitAfterExecute1]\r\n1=FALSE\r\n2=TRUE\r\n"
    "[AviFileName1]\r\n1=intro.avi\r\n"
    "[AviAlignment]\r\n1=Center\r\n";

// Each seed: section, key, value, the file's text, what to do.
std::vector<Bytes> ProfileSeeds() {
  const std::string unusual =
      "; a comment line\n\n  [ general ]  \nTITLE = spaced out   \nno equals sign here\n"
      "=value without key\n[Debug]\nLogging=TRUE\n[debug]\nlogging=true\n[Broken\nkey=after broken header\n";
  const std::string noFinalLineEnd = "[PassOverSound]\r\n1=chimes.wav";
  const std::string bareCarriageReturns = "[SelectSound]\r1=ding.wav\r[General]\rTitle=x\r";
  // Saved as "Unicode" by Notepad: UTF-16LE after its mark, a lone
  // surrogate and a last odd byte.
  const std::string utf16 = std::string("\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0\xE9\0\x00\xD8\r\0\n\0", 24) + "\x01";
  return {
      ProfileInput("General", "Title", "New title", kProject, ProfileOperation::Write),
      ProfileInput("rectangles1", "3", "1,2,3,4", kProject, ProfileOperation::Write),
      ProfileInput("Executable1", "", "", kProject, ProfileOperation::DeleteSection),
      ProfileInput("GENERAL", "title", " padded \\ value ", unusual, ProfileOperation::Write),
      ProfileInput("Debug", "Logging", "FALSE", unusual, ProfileOperation::DeleteSection),
      ProfileInput("PassOverSound", "1", "", noFinalLineEnd, ProfileOperation::Write),
      ProfileInput("New", "Key", "=value=with=equals", bareCarriageReturns, ProfileOperation::Write),
      ProfileInput("Empty", "1", "x", "", ProfileOperation::Write),
      ProfileInput("A", "x", "caf\xc3\xa9", utf16, ProfileOperation::Write),
  };
}

std::vector<Bytes> HotspotRectSeeds() {
  return TextSeeds({
      "10,20,110,60",
      ",,10,,20,110,60",
      "12px, 7,x,\t-3",
      "1,2",
      "",
      "-2147483648,2147483647,+0,-0",
      "99999999999999999999,-99999999999999999999,1,2",
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22",
      std::string(39, '9') + ",5",
  });
}

std::vector<Bytes> HotspotActionSeeds() {
  return TextSeeds({
      "_menu7", "_menu12", "_menu40", "_menu123", "_menu 5", "_Menu7", "menu7", "_menu", "_menux", "_menu0",
      "_menu-1", "notepad.exe readme.txt", "setup.exe", "my app.exe", "a.exe  b", "", " leading blank",
      "trailing blank ",
  });
}

std::vector<Bytes> HighlightNameSeeds() {
  return TextSeeds({
      "C:\\CD\\MENU7H.BMP",
      "C:\\CD\\menu12h.bmp",
      "C:\\CD\\MENU07H.BMP",
      "C:\\CD\\MENU7.BMP",
      "C:\\PATH.X\\MENU7H.BMP",
      "H.",
      "xh.bmp",
      "/home/author/cd/menu55h.bmp",
      "C:\\Caf\xe9\\men\xfc" "3h.bmp",
      "C:\\\xc3\xa9t\xc3\xa9\\menu4h.bmp",
  });
}

// Small pictures of every layout the reader meets, each followed by
// rectangles inside, across the edges of and wholly outside a 64 x 48
// surface.
std::vector<Bytes> BitmapSeeds() {
  const auto pattern = [](int x, int y) { return static_cast<std::uint32_t>(x * 37 + y * 101); };
  std::vector<std::uint32_t> gray16, gray256;
  for (std::uint32_t i = 0; i < 16; ++i) gray16.push_back(i * 0x111111);
  for (std::uint32_t i = 0; i < 256; ++i) gray256.push_back(i * 0x010101);
  std::vector<std::uint32_t> twenty(gray256.begin(), gray256.begin() + 20);

  const std::vector<BmpSpec> pictures = {
      {.width = 13, .height = 7, .bitCount = 1, .colorTable = {0x000000, 0xffffff}, .pixel = pattern},
      {.width = 9, .height = 5, .bitCount = 4, .colorTable = gray16, .pixel = pattern},
      {.width = 40, .height = 30, .bitCount = 8, .colorTable = gray256, .pixel = pattern},
      {.width = 11, .height = 6, .bitCount = 4, .headerSize = 12, .colorTable = gray16, .pixel = pattern},
      {.width = 21, .height = 10, .bitCount = 24, .pixel = pattern},
      {.width = 8, .height = 8, .bitCount = 24, .colorTable = twenty, .pixel = pattern},
      {.width = 7, .height = 3, .bitCount = 16, .pixel = pattern},
      {.width = 7, .height = 3, .bitCount = 32, .pixel = pattern},
      {.width = 10, .height = 4, .bitCount = 8, .headerSize = 108, .colorTable = gray16, .pixel = pattern},
      {.width = 6, .height = -6, .bitCount = 24, .pixel = pattern},
      {.width = 70, .height = 50, .bitCount = 8, .colorTable = gray16, .pixel = pattern},
      {.width = 19, .height = 9, .bitCount = 8, .colorTable = gray256, .pixel = pattern, .compression = 1},
      {.width = 17, .height = 8, .bitCount = 4, .colorTable = gray16, .pixel = pattern, .compression = 2},
      {.width = 9, .height = 4, .bitCount = 16, .pixel = pattern, .compression = 3,
       .masks = {0xf800, 0x07e0, 0x001f}},
      {.width = 9, .height = 4, .bitCount = 32, .pixel = pattern, .compression = 6,
       .masks = {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000}},
      {.width = 12, .height = 5, .bitCount = 8, .colorTable = gray16, .pixel = pattern, .gapAfterTable = 6,
       .offBits = 2},
      {.width = 12, .height = 5, .bitCount = 8, .colorTable = gray16, .pixel = pattern, .colorsUsed = 0xffff},
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::vector<Rect> rects = {
      {0, 0, 64, 48},      {3, 2, 9, 5},         {-5, -5, 5, 5},   {30, 20, 100, 100},
      {70, 50, 80, 60},    {9, 9, 2, 2},         {0, 0, 0, 0},     {kMin, kMin, kMax, kMax},
      {kMax - 1, 0, kMax, 1}, {0, kMin, 1, kMin + 1},
  };

  std::vector<Bytes> seeds;
  for (const BmpSpec& picture : pictures) seeds.push_back(BitmapInput(rects, MakeBmp(picture)));
  const Bytes fileHeaderOnly = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  seeds.push_back(BitmapInput(rects, fileHeaderOnly));
  seeds.push_back(BitmapInput(rects, Bytes(fileHeaderOnly.begin(), fileHeaderOnly.end() - 1)));
  return seeds;
}

// The clips run-fuzz makes, each with the old-codecs choice its frames
// take; the 8-bit one also gives the run-length clip.
struct ClipSeed {
  const char* file;
  OldCodecChoice choice;
};
const ClipSeed kClips[] = {
    {"cinepak.avi", {.codec = OldCodec::Cinepak}},
    {"msvideo1.avi", {.codec = OldCodec::MsVideo1}},
    {"pal8.avi", {.codec = OldCodec::Rows, .bitCount = 8}},
    {"rgb555.avi", {.codec = OldCodec::Rows, .bitCount = 16}},
    {"bgr24.avi", {.codec = OldCodec::Rows, .bitCount = 24}},
    {"bgra.avi", {.codec = OldCodec::Rows, .bitCount = 32}},
};
constexpr char kRunLengthSource[] = "pal8.avi";

std::optional<Bytes> ReadClip(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A clip's frames as video input of its size; none when it is no AVI of
// a size the input can state.
std::optional<Bytes> FramesInput(std::uint8_t choice, const Bytes& clip) {
  const std::optional<AviVideoFormat> format = ReadAviVideoFormat(clip);
  const std::vector<Bytes> frames = AviVideoFrames(clip);
  if (!format || frames.empty() || format->width < 1 || format->width > 256 || format->height == 0 ||
      format->height < -256 || format->height > 256)
    return std::nullopt;
  return VideoInput(choice, format->width, format->height < 0 ? -format->height : format->height, frames);
}

// The seeds of the three video targets; false when a clip is missing or
// unreadable.
bool WriteVideoSeeds(const std::filesystem::path& folder, const std::filesystem::path& clips) {
  std::vector<Bytes> decoderSeeds, headerSeeds;
  for (const ClipSeed& clip : kClips) {
    const std::optional<Bytes> bytes = ReadClip(clips / clip.file);
    if (!bytes) return false;
    const std::optional<Bytes> input = FramesInput(OldCodecChoiceByte(clip.choice), *bytes);
    if (!input) return false;
    decoderSeeds.push_back(*input);
    headerSeeds.push_back(*bytes);
    // A file cut inside its header list, as a clip copied in part is.
    headerSeeds.emplace_back(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes->size(), 200)));
  }
  const std::optional<Bytes> paletted = ReadClip(clips / kRunLengthSource);
  const std::optional<Bytes> runLength = paletted ? RunLengthAviFrom(*paletted) : std::nullopt;
  const std::optional<Bytes> runLengthInput = runLength ? FramesInput(0, *runLength) : std::nullopt;
  if (!runLengthInput) return false;
  headerSeeds.push_back(*runLength);
  return WriteSeeds(folder / "old_codecs", decoderSeeds) && WriteSeeds(folder / "run_length_video", {*runLengthInput}) &&
         WriteSeeds(folder / "avi_headers", headerSeeds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_seeds <folder> <clips>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const bool written = WriteSeeds(folder / "profile", ProfileSeeds()) &&
                       WriteSeeds(folder / "hotspot_rect", HotspotRectSeeds()) &&
                       WriteSeeds(folder / "bitmap", BitmapSeeds()) &&
                       WriteSeeds(folder / "hotspot_action", HotspotActionSeeds()) &&
                       WriteSeeds(folder / "highlight_name", HighlightNameSeeds());
  if (!written) {
    std::fprintf(stderr, "make_seeds: cannot write into %s\n", argv[1]);
    return 1;
  }
  if (!WriteVideoSeeds(folder, argv[2])) {
    std::fprintf(stderr, "make_seeds: the clips in %s are missing or unreadable\n", argv[2]);
    return 1;
  }
  return 0;
}
