// An empty caption is empty for the window manager too: both X title
// properties hold the empty text, not the program's name.
#include <gtest/gtest.h>

#include "tests/e2e/support/e2e_test.h"
#include "tests/e2e/support/settings_text.h"
#include "tests/e2e/support/test_pictures.h"
#include "tests/support/case_name.h"

namespace {

struct CaptionCase {
  const char* name;
  std::optional<std::string> settings;  // no value: no settings file at all
};

void PrintTo(const CaptionCase& test, std::ostream* out) { *out << test.name; }

class PlayerEmptyCaptionTest : public EndToEndTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(PlayerEmptyCaptionTest, BothTitlePropertiesAreEmpty) {
  ASSERT_TRUE(project.CopyFromBuild("menurun"));
  ASSERT_TRUE(project.WritePicture("menu1.bmp", MenuPicture(1, false, 160, 120, 8)));
  if (GetParam().settings) {
    ASSERT_TRUE(project.WriteText("menurun.ini", *GetParam().settings));
  }
  ChildProcess player = Start("menurun");
  ASSERT_TRUE(player.started());
  const auto window = desktop->FindWindowOf(player.pid());
  ASSERT_TRUE(window) << "the player shows no window";
  for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
    EXPECT_EQ(desktop->TextProperty(*window, property), std::string()) << property;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PlayerEmptyCaptionTest,
    ::testing::Values(CaptionCase{"NoSettingsFile", std::nullopt},
                      CaptionCase{"GeneralWithoutTitle", SettingsText({{"General", {{"Other", "x"}}}})},
                      CaptionCase{"EmptyTitle", SettingsText({{"General", {{"Title", ""}}}})}),
    CaseName());

}  // namespace
