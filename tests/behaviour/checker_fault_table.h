#pragma once
// Small projects broken in one place each, and the finding each fault
// gives: the checker's behaviour tests run them, and so does the
// comparison of the Windows checker with the Linux one. Rows whose point
// or whose findings belong to one system's files and programs (FIFOs,
// execute bits, links to devices, what runs where) come from that system's
// half (tests/behaviour/posix/, tests/behaviour/win32/).
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "checker/finding.h"
#include "tests/behaviour/checker_test_fixture.h"

namespace checker_test {

struct Expected {
  Severity severity;
  std::optional<int> menu;
  std::optional<int> hotspot;
  std::optional<std::string> file;
  std::string phrase;
};

struct FaultCase {
  std::string name;
  std::function<void(CheckerTest&)> breakProject;
  std::vector<Expected> findings;  // in the report's order
};

inline void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

// Names and pictures the player copes with as the author meant them.
struct CleanCase {
  std::string name;
  std::function<void(CheckerTest&)> change;
};

inline void PrintTo(const CleanCase& variant, std::ostream* out) { *out << variant.name; }

// What every system's checker finds alike.
const std::vector<FaultCase>& SharedFaults();
const std::vector<CleanCase>& SharedCleanVariants();
// What only this system has, or finds its own way.
const std::vector<FaultCase>& SystemFaults();
const std::vector<CleanCase>& SystemCleanVariants();

// The settings file as Notepad saves it as "Unicode": UTF-16LE after its
// mark (the test files hold ASCII only).
void SaveAsUtf16(CheckerTest& t);

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr std::nullopt_t none = std::nullopt;

}  // namespace checker_test
