// An author's PNG pictures under a real window system: the editor asks to
// make the BMPs the player reads, makes them pixel for pixel (8 bits where
// the picture has few colours, 24 otherwise) and shows the menu.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "tests/e2e/support/editor_test.h"
#include "tests/e2e/support/pixels.h"

namespace {

class EditorPictureConversionTest : public EditorTest {};

QImage Gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xff));
  return image;
}

QImage Stripes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, (x / 25) % 3 == 0 ? qRgb(200, 40, 40) : qRgb(20, 40, 160));
  return image;
}

TEST_F(EditorPictureConversionTest, PngPicturesBecomeTheBmpsAndTheMenuOpens) {
  std::filesystem::remove(project.Path("menu1h.bmp"));
  const QImage lit = Gradient(kMenuWidth, kMenuHeight);
  const QImage normal = Stripes(kMenuWidth, kMenuHeight);
  ASSERT_TRUE(lit.save(QString::fromStdString(project.Path("menu1h.png")), "PNG"));
  ASSERT_TRUE(normal.save(QString::fromStdString(project.Path("Menu1.PNG")), "PNG"));

  Choose(EditorCommand::OpenMenu1);
  ASSERT_TRUE(WaitUntil([&] { return desktop->WindowsOf(editor.pid()).size() > 1; })) << "nothing was asked";
  ASSERT_TRUE(WaitUntil([&] { return desktop->FocusedWindow() != editorWindow; }));
  ASSERT_TRUE(desktop->Key("Return"));  // Yes, the question's default
  ASSERT_TRUE(WaitForCaption("menu1h.bmp")) << "the made picture was not opened";

  for (const auto& [name, picture, bitCount] :
       {std::tuple{"menu1h.bmp", lit, 24}, std::tuple{"menu1.bmp", normal, 8}}) {
    const QImage made(QString::fromStdString(project.Path(name)), "BMP");
    ASSERT_FALSE(made.isNull()) << name << " is no BMP";
    EXPECT_EQ(made.depth() == 8 ? 8 : 24, bitCount) << name;
    ASSERT_EQ(made.size(), picture.size()) << name;
    int different = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) different += (made.pixel(x, y) & 0xffffff) != (picture.pixel(x, y) & 0xffffff);
    EXPECT_EQ(different, 0) << name;
  }
  // The editor shows the made picture as it shows any menu.
  const QPoint origin = EditorGeometry().topLeft();
  const PictureColors colours = [&](int x, int y) { return static_cast<unsigned>(lit.pixel(x, y) & 0xffffff); };
  EXPECT_TRUE(WaitForScreen([&](const QImage& shot) {
    return CountDifferentPixels(shot, origin, colours, QRect(0, 0, kMenuWidth, kMenuHeight)) == 0;
  }));
}

}  // namespace
