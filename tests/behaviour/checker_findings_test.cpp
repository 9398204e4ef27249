// The checker on small projects with one fault each: which finding each
// fault gives (severity, menu, hotspot, file and a phrase of its message),
// and that the ways the player finds files well do not count as faults.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/behaviour/checker_fault_table.h"
#include "tests/support/case_name.h"

namespace checker_test {
namespace {

class CheckerFaultTest : public CheckerTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(CheckerFaultTest, GivesItsFinding) {
  GetParam().breakProject(*this);
  const CheckReport report = Check();
  const std::vector<Expected>& expected = GetParam().findings;
  ASSERT_EQ(report.findings().size(), expected.size()) << Listing(report);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Finding& finding = report.findings()[i];
    SCOPED_TRACE("finding " + std::to_string(i + 1) + "\n" + Listing(report));
    EXPECT_EQ(finding.severity, expected[i].severity);
    EXPECT_EQ(finding.menu, expected[i].menu);
    EXPECT_EQ(finding.hotspot, expected[i].hotspot);
    EXPECT_EQ(finding.file, expected[i].file);
    EXPECT_NE(finding.message.find(expected[i].phrase), std::string::npos) << finding.message;
  }
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, CheckerFaultTest, testing::ValuesIn(SharedFaults()), CaseName());
INSTANTIATE_TEST_SUITE_P(OneFaultOfThisSystemEach, CheckerFaultTest, testing::ValuesIn(SystemFaults()), CaseName());

class CheckerCleanTest : public CheckerTest, public testing::WithParamInterface<CleanCase> {};

TEST_P(CheckerCleanTest, FindsNothing) {
  GetParam().change(*this);
  const CheckReport report = Check();
  EXPECT_TRUE(report.findings().empty()) << Listing(report);
}

INSTANTIATE_TEST_SUITE_P(ProjectsThatWork, CheckerCleanTest, testing::ValuesIn(SharedCleanVariants()), CaseName());
INSTANTIATE_TEST_SUITE_P(ProjectsThatWorkOnThisSystem, CheckerCleanTest, testing::ValuesIn(SystemCleanVariants()),
                         CaseName());

TEST_F(CheckerTest, FilesNamedInTheSettingsAreLookedUpFromTheProjectFolder) {
  Store("Executable1", "3", "missing-tool");
  // Started elsewhere, the checker still resolves as a player started in
  // the project folder would, and says which folder that was.
  const std::filesystem::path before = std::filesystem::current_path();
  const CheckReport report = Check();
  EXPECT_EQ(std::filesystem::current_path(), before) << "the current folder is restored";
  ASSERT_EQ(report.findings().size(), 1u) << Listing(report);
  EXPECT_NE(report.findings()[0].message.find("with \"" + folder.path().string() + "\" as the current folder"),
            std::string::npos)
      << report.findings()[0].message;
}

TEST_F(CheckerTest, FindingsAreGroupedByMenuWithTheProjectFirst) {
  Store("SelectSound", "1", "nosuch.wav");
  Store("Rectangles2", "1", "40,70,10,40");
  Store("Rectangles1", "2", "90,30,50,10");
  WriteMenu(2, 120, 80);
  const CheckReport report = Check();
  ASSERT_EQ(report.findings().size(), 4u) << Listing(report);
  std::vector<std::pair<std::optional<int>, std::optional<int>>> places;
  for (const Finding& finding : report.findings()) places.emplace_back(finding.menu, finding.hotspot);
  const std::vector<std::pair<std::optional<int>, std::optional<int>>> expected = {
      {none, none}, {1, 2}, {2, none}, {2, 1}};
  EXPECT_EQ(places, expected) << Listing(report);
}

}  // namespace
}  // namespace checker_test
