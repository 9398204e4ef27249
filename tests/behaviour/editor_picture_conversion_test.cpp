// Pictures authors have: a PNG or JPEG where a menu's BMP should be is
// offered to be made into the BMP, which the editor then opens; declined,
// the described messages follow.
#include <fstream>
#include <iterator>

#include "common/dib_image.h"
#include "common/image_painting.h"
#include "tests/behaviour/editor_test_fixture.h"
#include "tests/support/picture_test_support.h"

namespace {

using namespace editor_test;

const std::vector<std::uint8_t> kPngBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 'x', 'y'};
const std::vector<std::uint8_t> kJpegBytes{0xff, 0xd8, 0xff, 0xe0, 'j', 'f'};

// What the platform's reader gives for the test's PNG: a few colours.
RgbPicture Checkers(int width, int height) {
  RgbPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels.push_back((x / 10 + y / 10) % 2 ? 0x204080u : 0xe0c0a0u);
  return picture;
}

class EditorPictureConversionTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash(300, 200);
  }
  void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // The BMP as the player reads it, pixel for pixel.
  void ExpectBmpOf(const fs::path& path, const RgbPicture& picture) {
    const std::optional<DibImage> image = ImageFromBytes(Bytes(path));
    ASSERT_TRUE(image) << path;
    EXPECT_EQ(image->header().width, picture.width);
    EXPECT_EQ(image->header().height, picture.height);
    EXPECT_EQ(image->header().bitCount, 8) << "two colours make an 8-bit picture";
    RecordingDC dc(recorder, 99);
    dc.Resize(picture.width, picture.height);
    FillSurface(dc, kUntouched);
    ASSERT_EQ(blitImageRegion(dc, Rect{0, 0, picture.width, picture.height}, &*image, pixelHeight(*image), nullptr),
              picture.height);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) ASSERT_EQ(dc.Pixel(x, y), Opaque(picture.at(x, y))) << x << "," << y;
  }
  std::vector<std::string> Messages() { return recorder.CallsStartingWith("ShowMessageBox"); }
};

TEST_F(EditorPictureConversionTest, APngBesideTheMissingBmpBecomesItAndOpens) {
  WriteBytes(workDir / "menu1h.png", kPngBytes);
  recorder.decodablePictures["menu1h.png"] = Checkers(120, 80);
  EditorDialog& editor = Start();
  recorder.messageBoxAnswers.push_back(kIdYes);
  editor.OpenMenuImage(1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"ShowMessageBox The player shows BMP pictures only. menu1h.png, a "
                                                 "PNG picture, lies where menu1h.bmp is missing. Make menu1h.bmp "
                                                 "from it?"});
  EXPECT_EQ(recorder.CallsStartingWith("DecodePicture"), std::vector<std::string>{"DecodePicture menu1h.png 8192"});
  ExpectBmpOf(workDir / "menu1h.bmp", Checkers(120, 80));
  EXPECT_EQ(Bytes(workDir / "menu1h.png"), kPngBytes) << "the original was changed";
  EXPECT_EQ(editor.currentMenu, 1);
  EXPECT_EQ(host().caption(), "menu1h.bmp");
  editor.OnEraseBkgnd();
  EXPECT_EQ(Pixel(5, 5), OnScreen(0xe0c0a0u));
  EXPECT_EQ(Pixel(15, 5), OnScreen(0x204080u));
  EXPECT_EQ(editor.clientRect, (Rect{0, 0, 120, 80}));
}

TEST_F(EditorPictureConversionTest, DeclinedOrUnreadableNothingIsMadeAndTheDescribedMessageStays) {
  WriteBytes(workDir / "menu1h.png", kPngBytes);
  EditorDialog& editor = Start();
  editor.OpenMenuImage(1);  // the question is answered No
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages().back(), "ShowMessageBox No more menus to go to");
  EXPECT_EQ(editor.currentMenu, 0);
  EXPECT_FALSE(fs::exists(workDir / "menu1h.bmp"));
  EXPECT_TRUE(recorder.CallsStartingWith("DecodePicture").empty());

  // Yes, but the reader cannot decode it: told once, nothing made.
  recorder.calls.clear();
  recorder.messageBoxAnswers.push_back(kIdYes);
  editor.OpenMenuImage(1);
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages().back(), "ShowMessageBox menu1h.png could not be read as a PNG picture, so no BMP was made of it.");
  EXPECT_FALSE(fs::exists(workDir / "menu1h.bmp"));
  EXPECT_FALSE(fs::exists(workDir / "menu1h.bmp.part"));
  EXPECT_EQ(editor.currentMenu, 0);

  // Without such a picture nothing is asked.
  fs::remove(workDir / "menu1h.png");
  recorder.calls.clear();
  editor.OpenMenuImage(1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"ShowMessageBox No more menus to go to"});
}

TEST_F(EditorPictureConversionTest, APngUnderTheBmpsNameIsKeptUnderItsOwnExtension) {
  WriteBytes(workDir / "menu1h.bmp", kPngBytes);
  recorder.decodablePictures["menu1h.bmp"] = Checkers(60, 40);
  EditorDialog& editor = Start();
  recorder.messageBoxAnswers.push_back(kIdYes);
  editor.OpenMenuImage(1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"ShowMessageBox The player shows BMP pictures only. menu1h.bmp is a "
                                                 "PNG picture, not a BMP; the picture is kept as menu1h.png. Make "
                                                 "menu1h.bmp from it?"});
  EXPECT_EQ(Bytes(workDir / "menu1h.png"), kPngBytes);
  ExpectBmpOf(workDir / "menu1h.bmp", Checkers(60, 40));
  EXPECT_EQ(editor.currentMenu, 1);
}

TEST_F(EditorPictureConversionTest, NextMakesTheNormalPictureOfTheMenuTooInAnyLetterCase) {
  WriteHighlight(1, 300, 200);
  WriteBytes(workDir / "Menu2H.JPG", kJpegBytes);
  WriteBytes(workDir / "MENU2.jpeg", kJpegBytes);
  recorder.decodablePictures["Menu2H.JPG"] = Checkers(300, 200);
  recorder.decodablePictures["MENU2.jpeg"] = Checkers(300, 200);
  EditorDialog& editor = Start();
  editor.OpenMenuImage(1);
  recorder.calls.clear();
  recorder.messageBoxAnswers.push_back(kIdYes);
  editor.OpenMenuImage(2);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"ShowMessageBox The player shows BMP pictures only. Menu2H.JPG, a JPEG picture, "
                                     "lies where menu2h.bmp is missing. MENU2.jpeg, a JPEG picture, lies where "
                                     "menu2.bmp is missing. Make menu2h.bmp and menu2.bmp from them?"});
  ExpectBmpOf(workDir / "menu2h.bmp", Checkers(300, 200));
  ExpectBmpOf(workDir / "menu2.bmp", Checkers(300, 200));
  EXPECT_EQ(editor.currentMenu, 2);
  EXPECT_EQ(host().caption(), "menu2h.bmp");
}

// The player needs the normal picture too, which no open command loads.
TEST_F(EditorPictureConversionTest, AMenuOpenedWithAPngForItsNormalPictureIsOfferedThatOnesBmp) {
  WriteHighlight(1, 300, 200);
  WriteBytes(workDir / "menu1.png", kPngBytes);
  recorder.decodablePictures["menu1.png"] = Checkers(300, 200);
  EditorDialog& editor = Start();
  recorder.messageBoxAnswers.push_back(kIdYes);
  editor.OpenMenuImage(1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"ShowMessageBox The player shows BMP pictures only. menu1.png, a PNG "
                                                 "picture, lies where menu1.bmp is missing. Make menu1.bmp from it?"});
  ExpectBmpOf(workDir / "menu1.bmp", Checkers(300, 200));
  EXPECT_EQ(host().caption(), "menu1h.bmp");
  // Made once, it is asked for no more.
  recorder.calls.clear();
  editor.OpenMenuImage(1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(EditorPictureConversionTest, OpenSpecificOnAJpegOpensTheBmpMadeFromIt) {
  const fs::path chosen = workDir / "menu3h.jpg";
  WriteBytes(chosen, kJpegBytes);
  recorder.decodablePictures[chosen.string()] = Checkers(100, 50);
  EditorDialog& editor = Start();
  recorder.fileDialogAnswers.push_back(chosen.string());
  recorder.messageBoxAnswers.push_back(kIdYes);
  editor.OpenSpecificImage();
  const std::string bmp = (workDir / "menu3h.bmp").string();
  ExpectBmpOf(bmp, Checkers(100, 50));
  EXPECT_EQ(editor.currentMenu, 3);
  EXPECT_EQ(host().caption(), bmp);
  EXPECT_EQ(Messages().back(),
            "ShowMessageBox Any previous configuration for menu3h.bmp has been erased.\n You must remark the entire "
            "image");

  // Declined, the command ends as a failed load does: without a message.
  recorder.calls.clear();
  const fs::path other = workDir / "menu4h.png";
  WriteBytes(other, kPngBytes);
  recorder.fileDialogAnswers.push_back(other.string());
  editor.OpenSpecificImage();
  EXPECT_EQ(Messages().size(), 1u) << "more than the question";
  EXPECT_EQ(host().caption(), bmp);
}

}  // namespace
