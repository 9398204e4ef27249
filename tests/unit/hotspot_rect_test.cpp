// Stored rectangles "left,top,right,bottom" as the player reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "common/project_settings.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct RectCase {
  const char* what;
  std::string text;
  Rect expected;
};

void PrintTo(const RectCase& entry, std::ostream* out) { *out << entry.what; }

class HotspotRectParsing : public testing::TestWithParam<RectCase> {};

TEST_P(HotspotRectParsing, GivesTheFourNumbers) {
  const RectCase& entry = GetParam();
  const Rect parsed = ParseHotspotRect(entry.text);
  EXPECT_EQ(parsed.left, entry.expected.left) << entry.what;
  EXPECT_EQ(parsed.top, entry.expected.top) << entry.what;
  EXPECT_EQ(parsed.right, entry.expected.right) << entry.what;
  EXPECT_EQ(parsed.bottom, entry.expected.bottom) << entry.what;
}

const RectCase kRects[] = {
    {"as the editor writes it", "10,20,110,60", {10, 20, 110, 60}},
    {"doubled and leading commas", ",,10,,20,110,60", {10, 20, 110, 60}},
    {"dragged upwards: not reordered", "110,60,10,20", {110, 60, 10, 20}},
    {"blank, letters after digits, signs", " 7,12px,+3,-4", {7, 12, 3, -4}},
    {"every kind of leading white space", "\t\n\v\f\r 9,1,2,3", {9, 1, 2, 3}},
    {"trailing commas", "1,2,3,4,,,", {1, 2, 3, 4}},
    {"after the fourth token ignored", "1,2,3,4,5,6", {1, 2, 3, 4}},
    {"two numbers", "1,2", {1, 2, 0, 0}},
    {"one number", "5", {5, 0, 0, 0}},
    {"empty", "", {0, 0, 0, 0}},
    {"only commas", ",,,,", {0, 0, 0, 0}},
    {"no digits", "a,b,c,d", {0, 0, 0, 0}},
    {"a blank token is a token", "1, ,3,4", {1, 0, 3, 4}},
    {"sign without digits", "+,-,+-5,- 5", {0, 0, 0, 0}},
    {"digits end at a blank", "1 2,3,4,5", {1, 3, 4, 5}},
    {"leading zeros", "007,-0,0010,+00", {7, 0, 10, 0}},
    {"a decimal point ends the number", "1.9,2e3,0x10,-3.5", {1, 2, 0, -3}},
    {"largest and smallest", "2147483647,-2147483648", {kMax, kMin, 0, 0}},
    {"just beyond the range saturates", "2147483648,-2147483649", {kMax, kMin, 0, 0}},
    {"huge digit runs saturate", "99999999999999999999,-9999999999999,1,2", {kMax, kMin, 1, 2}},
    {"cut after 39 characters", "100000000,200000000,300000000,400000000123", {100000000, 200000000, 300000000, 400000000}},
    {"a token at character 39 counts", std::string(38, ',') + "7", {7, 0, 0, 0}},
    {"a token at character 40 is cut off", std::string(39, ',') + "7", {0, 0, 0, 0}},
    {"numbers beyond the cut are not read", std::string(37, ' ') + "1,2,3,4", {1, 0, 0, 0}},
    {"a zero byte ends the text", std::string("1,2\0,3,4", 8), {1, 2, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, HotspotRectParsing, testing::ValuesIn(kRects));

TEST(HotspotRectParsing, DigitRunsOfEveryLengthSaturate) {
  // Nine nines still fit in 32 bits; ten and more go to the ends of the range.
  for (std::size_t length = 1; length <= 40; ++length) {
    const std::string nines(length, '9');
    const bool fits = length <= 9;
    EXPECT_EQ(ParseHotspotRect(nines).left, fits ? std::stoi(nines) : kMax) << length;
    EXPECT_EQ(ParseHotspotRect("-" + nines).left, fits ? -std::stoi(nines) : kMin) << length;
  }
}

}  // namespace
