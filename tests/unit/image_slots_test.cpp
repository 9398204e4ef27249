// Image slots: loading pictures with their palettes, painting through the
// one screen context, and the palette message.
#include "common/image_slots.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/support/bmp_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/recording_platform.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kScreenHandle = 42;

// A context whose number can change under the same object.
class RenumberedDC : public RecordingDC {
 public:
  using RecordingDC::RecordingDC;
  std::uint32_t Handle() const override { return handle; }
  std::uint32_t handle = kScreenHandle;
};

std::uint32_t Pattern(int x, int y) {
  return static_cast<std::uint32_t>((x * 7) & 0xff) << 16 | static_cast<std::uint32_t>((y * 13) & 0xff) << 8 |
         static_cast<std::uint32_t>((x ^ y) & 0xff);
}

BmpSpec TrueColor(int width, int height) {
  return {.width = width, .height = height, .bitCount = 24, .pixel = Pattern};
}

// An 8-bit picture using `colors` table entries, each a distinct colour.
BmpSpec Indexed(int width, int height, int colors) {
  BmpSpec bmp{.width = width, .height = height, .bitCount = 8};
  for (int i = 0; i < colors; ++i) bmp.colorTable.push_back(static_cast<std::uint32_t>(0x400000 + i * 0x030507));
  bmp.pixel = [colors](int x, int y) { return static_cast<std::uint32_t>((x + 3 * y) % colors); };
  return bmp;
}

class ImageSlotsTest : public testing::Test {
 protected:
  void SetUp() override {
    host.dc().Resize(64, 48);
    FillSurface(host.dc(), kUntouched);
    slots.setScreenDC(&host.dc());
  }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder / name).string();
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
  }
  std::string Write(const std::string& name, const BmpSpec& bmp) { return Write(name, MakeBmp(bmp)); }

  std::vector<std::string> PaletteCalls() const {
    std::vector<std::string> calls = platform.CallsStartingWith("SelectPalette");
    for (const std::string& call : platform.CallsStartingWith("RealizePalette")) calls.push_back(call);
    return calls;
  }

  RecordingPlatform platform;
  RecordingHost host{platform, 102, kScreenHandle};
  ImageSlots slots{80};

  // A paint whose palette report the test does not look at.
  void Paint(const Rect& rect, DeviceContext& dc, int slot) { (void)slots.paintImageRegion(rect, dc, slot); }
  // WM_QUERYNEWPALETTE through the window's context.
  PaletteRealization Query() { return slots.queryNewPalette(host.dc()); }
  TempFolder folder;
};

// ---- loadImage and the slot table

enum class After { Unchanged, Empty, New };

struct LoadCase {
  const char* name;
  std::function<bool(ImageSlotsTest&, ImageSlots&, int slot)> load;
  After image;
  After palette;
  bool result;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadOutcomes : public ImageSlotsTest, public testing::WithParamInterface<LoadCase> {
 public:
  // Public doors into the fixture for the cases' loaders.
  std::string WriteFile(const std::string& name, const Bytes& bytes) { return Write(name, bytes); }
  std::string FolderPath() const { return folder.path().string(); }
};

bool LoadBytes(ImageSlotsTest& test, ImageSlots& slots, int slot, const Bytes& bytes) {
  return slots.loadImage(static_cast<LoadOutcomes&>(test).WriteFile("next.bmp", bytes), slot);
}

bool LoadScripted(ImageSlots& slots, int slot, const Bytes& bytes, std::uint64_t claimed,
                  std::optional<std::uint64_t> faultAt) {
  return slots.loadImageFrom(ScriptedFile(bytes, claimed, faultAt), slot);
}

TEST_P(LoadOutcomes, LeaveTheSlotAsTheTableSays) {
  const LoadCase& c = GetParam();
  constexpr int kSlot = 3;
  ASSERT_TRUE(slots.loadImage(Write("first.bmp", Indexed(5, 4, 16)), kSlot));
  const DibImage* firstImage = slots.image(kSlot);
  const Palette* firstPalette = slots.palette(kSlot);
  ASSERT_NE(firstPalette, nullptr);
  Paint({0, 0, 1, 1}, host.dc(), 0);

  EXPECT_EQ(c.load(*this, slots, kSlot), c.result);
  EXPECT_EQ(slots.paintSlot(), kSlot);
  switch (c.image) {
    case After::Unchanged: EXPECT_EQ(slots.image(kSlot), firstImage); break;
    case After::Empty: EXPECT_EQ(slots.image(kSlot), nullptr); break;
    case After::New:
      ASSERT_NE(slots.image(kSlot), nullptr);
      EXPECT_EQ(pixelWidth(*slots.image(kSlot)), 9);
      break;
  }
  switch (c.palette) {
    case After::Unchanged: EXPECT_EQ(slots.palette(kSlot), firstPalette); break;
    case After::Empty: EXPECT_EQ(slots.palette(kSlot), nullptr); break;
    case After::New:
      ASSERT_NE(slots.palette(kSlot), nullptr);
      EXPECT_EQ(slots.palette(kSlot)->entries.size(), 32u);
      break;
  }
}

const Bytes kNewIndexed = MakeBmp(Indexed(9, 2, 32));

Bytes NotBm() {
  Bytes bytes = kNewIndexed;
  bytes[0] = 'P';
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadOutcomes,
    testing::Values(
        LoadCase{"cannotOpen",
                 [](ImageSlotsTest& test, ImageSlots& slots, int slot) {
                   return slots.loadImage(static_cast<LoadOutcomes&>(test).FolderPath() + "/absent.bmp", slot);
                 },
                 After::Unchanged, After::Unchanged, false},
        LoadCase{"folderCannotBeOpened",
                 [](ImageSlotsTest& test, ImageSlots& slots, int slot) {
                   return slots.loadImage(static_cast<LoadOutcomes&>(test).FolderPath(), slot);
                 },
                 After::Unchanged, After::Unchanged, false},
        LoadCase{"readFault",
                 [](ImageSlotsTest&, ImageSlots& slots, int slot) {
                   return LoadScripted(slots, slot, kNewIndexed, kNewIndexed.size(), 100);
                 },
                 After::Empty, After::Unchanged, false},
        LoadCase{"thirteenBytes",
                 [](ImageSlotsTest& test, ImageSlots& slots, int slot) {
                   return LoadBytes(test, slots, slot, Bytes(kNewIndexed.begin(), kNewIndexed.begin() + 13));
                 },
                 After::Empty, After::Empty, false},
        LoadCase{"notBm",
                 [](ImageSlotsTest& test, ImageSlots& slots, int slot) { return LoadBytes(test, slots, slot, NotBm()); },
                 After::Empty, After::Empty, false},
        LoadCase{"shortRead",
                 [](ImageSlotsTest&, ImageSlots& slots, int slot) {
                   // The file ends inside its rows although its length says more.
                   return LoadScripted(slots, slot, Bytes(kNewIndexed.begin(), kNewIndexed.end() - 10),
                                       kNewIndexed.size(), std::nullopt);
                 },
                 After::Empty, After::Empty, false},
        LoadCase{"noColorTable",
                 [](ImageSlotsTest& test, ImageSlots& slots, int slot) {
                   return LoadBytes(test, slots, slot, MakeBmp(TrueColor(9, 2)));
                 },
                 After::New, After::Empty, true},
        LoadCase{"withPalette",
                 [](ImageSlotsTest& test, ImageSlots& slots, int slot) {
                   return LoadBytes(test, slots, slot, kNewIndexed);
                 },
                 After::New, After::New, true}),
    CaseName());

TEST_F(ImageSlotsTest, NamesWrittenOnWindowsAreFound) {
  std::filesystem::create_directory(folder / "Menus");
  Write("Menus/MENU1.BMP", TrueColor(3, 3));
  EXPECT_TRUE(slots.loadImage(folder.path().string() + "\\menus\\menu1.bmp", 0));
  EXPECT_NE(slots.image(0), nullptr);
}

TEST_F(ImageSlotsTest, SecondLoadReplacesImageAndPalette) {
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", Indexed(5, 4, 16)), 0));
  BmpSpec second = Indexed(9, 2, 4);
  second.colorTable = {0x112233, 0x445566, 0x778899, 0xaabbcc};
  ASSERT_TRUE(slots.loadImage(Write("b.bmp", second), 0));
  ASSERT_NE(slots.image(0), nullptr);
  EXPECT_EQ(pixelWidth(*slots.image(0)), 9);
  ASSERT_NE(slots.palette(0), nullptr);
  ASSERT_EQ(slots.palette(0)->entries.size(), 4u);
  EXPECT_EQ(slots.palette(0)->entries[3], (PaletteEntry{0xaa, 0xbb, 0xcc, 0}));
}

TEST_F(ImageSlotsTest, SlotsOutsideTheTableAreRefused) {
  const std::string path = Write("a.bmp", Indexed(5, 4, 16));
  EXPECT_FALSE(slots.loadImage(path, 80));
  EXPECT_FALSE(slots.loadImage(path, -1));
  EXPECT_EQ(slots.image(80), nullptr);
  Paint({0, 0, 64, 48}, host.dc(), 200);
  EXPECT_EQ(host.dc().Pixel(0, 0), kUntouched);
  Query();
  EXPECT_TRUE(PaletteCalls().empty());
}

// ---- paintImageRegion

TEST_F(ImageSlotsTest, PaintCopiesTheRectangleToTheSameClientPlace) {
  host.dc().Resize(640, 480);
  FillSurface(host.dc(), kUntouched);
  ASSERT_TRUE(slots.loadImage(Write("big.bmp", TrueColor(640, 480)), 0));
  platform.calls.clear();
  Paint({100, 50, 120, 60}, host.dc(), 0);
  EXPECT_EQ(slots.imageWidth(), 640);
  EXPECT_EQ(slots.imageHeight(), 480);
  for (int y = 40; y < 70; ++y)
    for (int x = 90; x < 130; ++x) {
      const bool inside = x >= 100 && x < 120 && y >= 50 && y < 60;
      ASSERT_EQ(host.dc().Pixel(x, y), inside ? Opaque(Pattern(x, y)) : kUntouched) << x << "," << y;
    }
  EXPECT_EQ(platform.CallsStartingWith("Flush"), std::vector<std::string>{"Flush 100 50 120 60"});
}

TEST_F(ImageSlotsTest, WholeClientPaintShowsEveryPixelAtItsOwnPlace) {
  const BmpSpec bmp = Indexed(64, 48, 200);
  ASSERT_TRUE(slots.loadImage(Write("full.bmp", bmp), 0));
  Paint({0, 0, 64, 48}, host.dc(), 0);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(host.dc().Pixel(x, y), Opaque(bmp.colorTable[bmp.pixel(x, y)]));
}

TEST_F(ImageSlotsTest, EveryPaintRequestIsLoggedBeforeTheContextIsChecked) {
  std::vector<std::string> lines;
  slots.setPaintLog([&lines](const std::string& line) { lines.push_back(line); });
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", TrueColor(640, 480)), 0));
  Paint({0, 0, 640, 480}, host.dc(), 0);
  RecordingDC stranger(platform, 77);
  stranger.Resize(64, 48);
  FillSurface(stranger, kUntouched);
  Paint({1, -2, 30, 40}, stranger, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"dc = 42, rect = 0,0,640,480\n", "dc = 77, rect = 1,-2,30,40\n"}));
  EXPECT_EQ(stranger.Pixel(5, 5), kUntouched);
}

TEST_F(ImageSlotsTest, OnlyTheScreenContextWithItsOwnNumberIsPainted) {
  RenumberedDC screen(platform, kScreenHandle);
  screen.Resize(16, 16);
  slots.setScreenDC(&screen);
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", Indexed(16, 16, 16)), 0));
  ASSERT_TRUE(slots.loadImage(Write("b.bmp", Indexed(16, 16, 8)), 1));

  // Same number, another object: neither realised nor drawn.
  RecordingDC twin(platform, kScreenHandle);
  twin.Resize(16, 16);
  FillSurface(twin, kUntouched);
  platform.calls.clear();
  Paint({0, 0, 16, 16}, twin, 1);
  EXPECT_EQ(slots.paintSlot(), 1);
  EXPECT_EQ(twin.Pixel(3, 3), kUntouched);
  EXPECT_TRUE(PaletteCalls().empty());

  // The screen object under a changed number: the same.
  FillSurface(screen, kUntouched);
  screen.handle = kScreenHandle + 1;
  Paint({0, 0, 16, 16}, screen, 0);
  EXPECT_EQ(screen.Pixel(3, 3), kUntouched);
  EXPECT_FALSE(slots.hasImageSize());

  screen.handle = kScreenHandle;
  Paint({0, 0, 16, 16}, screen, 0);
  EXPECT_NE(screen.Pixel(3, 3), kUntouched);
}

TEST_F(ImageSlotsTest, PaintRealisesTheSlotPaletteThenBlitsWithItInTheBackground) {
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", Indexed(64, 48, 16)), 0));
  platform.calls.clear();
  Paint({0, 0, 64, 48}, host.dc(), 0);
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"SelectPalette 16 foreground", "RealizePalette",
                                                      "SelectPalette default background",
                                                      "SelectPalette 16 background", "Flush 0 0 64 48",
                                                      "SelectPalette default background"}));
  EXPECT_EQ(host.dc().selected(), nullptr);
}

TEST_F(ImageSlotsTest, PictureWithoutTableSelectsAndRealisesNothing) {
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", TrueColor(64, 48)), 0));
  platform.calls.clear();
  Paint({0, 0, 64, 48}, host.dc(), 0);
  EXPECT_TRUE(PaletteCalls().empty());
  EXPECT_EQ(host.dc().Pixel(10, 20), Opaque(Pattern(10, 20)));
  platform.calls.clear();
  Query();
  EXPECT_TRUE(platform.calls.empty());
}

TEST_F(ImageSlotsTest, FailedSelectionIsReportedAndThePictureStillDrawn) {
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", Indexed(64, 48, 16)), 0));
  host.dc().failSelect = true;
  EXPECT_TRUE(slots.paintImageRegion({0, 0, 64, 48}, host.dc(), 0).selectFailed);
  EXPECT_NE(host.dc().Pixel(1, 1), kUntouched);
  EXPECT_TRUE(platform.CallsStartingWith("RealizePalette").empty());

  platform.calls.clear();
  host.dc().realizeChanges = 3;
  const PaletteRealization realization = Query();
  EXPECT_TRUE(realization.selectFailed);
  EXPECT_FALSE(realization.systemColorsChanged);
  EXPECT_TRUE(platform.CallsStartingWith("RealizePalette").empty());

  host.dc().failSelect = false;
  EXPECT_FALSE(slots.paintImageRegion({0, 0, 64, 48}, host.dc(), 0).selectFailed);
}

TEST_F(ImageSlotsTest, PaintOfAnEmptySlotKeepsTheEarlierSize) {
  EXPECT_FALSE(slots.hasImageSize());
  Paint({0, 0, 64, 48}, host.dc(), 5);
  EXPECT_FALSE(slots.hasImageSize());
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", TrueColor(30, 20)), 0));
  Paint({0, 0, 64, 48}, host.dc(), 0);
  FillSurface(host.dc(), kUntouched);
  Paint({0, 0, 64, 48}, host.dc(), 5);
  EXPECT_TRUE(slots.hasImageSize());
  EXPECT_EQ(slots.imageWidth(), 30);
  EXPECT_EQ(slots.imageHeight(), 20);
  EXPECT_EQ(host.dc().Pixel(0, 0), kUntouched);
}

// ---- the palette message

TEST_F(ImageSlotsTest, PaletteMessageRealisesTheSlotPaintedLast) {
  ASSERT_TRUE(slots.loadImage(Write("menu1.bmp", Indexed(64, 48, 16)), 0));
  ASSERT_TRUE(slots.loadImage(Write("menu1h.bmp", Indexed(64, 48, 32)), 40));
  Paint({0, 0, 64, 48}, host.dc(), 0);
  Paint({4, 4, 20, 20}, host.dc(), 40);  // a hotspot lights up
  platform.calls.clear();
  Query();
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"SelectPalette 32 foreground", "RealizePalette",
                                                      "SelectPalette default background", "RealizePalette"}));
}

TEST_F(ImageSlotsTest, PaletteMessageReportsAChangeOfSystemColours) {
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", Indexed(64, 48, 16)), 0));
  for (int changes : {0, 1, 7}) {
    SCOPED_TRACE(changes);
    platform.calls.clear();
    host.dc().realizeChanges = changes;
    const PaletteRealization realization = Query();
    EXPECT_EQ(realization.systemColorsChanged, changes > 0);
    EXPECT_FALSE(realization.selectFailed);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"SelectPalette 16 foreground", "RealizePalette",
                                                        "SelectPalette default background", "RealizePalette"}));
  }
}

TEST_F(ImageSlotsTest, DeletePalettesKeepsThePictures) {
  ASSERT_TRUE(slots.loadImage(Write("a.bmp", Indexed(8, 8, 16)), 0));
  ASSERT_TRUE(slots.loadImage(Write("b.bmp", Indexed(8, 8, 4)), 79));
  slots.deletePalettes();
  EXPECT_EQ(slots.palette(0), nullptr);
  EXPECT_EQ(slots.palette(79), nullptr);
  EXPECT_NE(slots.image(0), nullptr);
  EXPECT_NE(slots.image(79), nullptr);
  platform.calls.clear();
  Query();
  EXPECT_TRUE(platform.calls.empty());
}

}  // namespace
