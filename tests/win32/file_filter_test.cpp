// The programs' file filters ("Text|*.ext|...||") as the system's open-file
// dialog takes them: pairs of texts each ended by a zero, the list by one
// more.
#include "platform/win32/win32_file_dialogs.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

struct FilterCase {
  const char* name;
  std::string filter;
  std::wstring converted;
};

void PrintTo(const FilterCase& test, std::ostream* out) { *out << test.name; }

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, BecomesTheSystemsListOfPairs) {
  EXPECT_EQ(ConvertFileFilter(GetParam().filter), GetParam().converted);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    ::testing::Values(FilterCase{"TheEditors", "bmp Files (*.bmp)|*.bmp|All Files (*.*)|*.*||",
                                 L"bmp Files (*.bmp)\0*.bmp\0All Files (*.*)\0*.*\0\0\0\0"s},
                      // Without the closing bars the list is ended all the same.
                      FilterCase{"UnclosedPair", "Clips|*.avi", L"Clips\0*.avi\0\0"s},
                      FilterCase{"Windows1252Text", "Caf\xE9|*.bmp||", L"Caf\u00E9\0*.bmp\0\0\0\0"s},
                      FilterCase{"Utf8Text", "Caf\xC3\xA9|*.bmp||", L"Caf\u00E9\0*.bmp\0\0\0\0"s}),
    CaseName());

}  // namespace
