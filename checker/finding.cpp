#include "checker/finding.h"

#include <algorithm>
#include <tuple>

namespace {

int CountOf(const std::vector<Finding>& findings, Severity severity) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [severity](const Finding& finding) { return finding.severity == severity; }));
}

std::string Counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

void CheckReport::Add(Severity severity, FindingPlace place, std::string message) {
  findings_.push_back(
      Finding{severity, place.menu, place.hotspot, std::move(place.file), place.line, std::move(message)});
}

void CheckReport::SortByPlace() {
  // An absent menu or hotspot sorts before every number.
  const auto key = [](const Finding& finding) {
    return std::make_tuple(finding.menu.has_value(), finding.menu.value_or(0), finding.hotspot.has_value(),
                           finding.hotspot.value_or(0));
  };
  std::stable_sort(findings_.begin(), findings_.end(),
                   [&key](const Finding& a, const Finding& b) { return key(a) < key(b); });
}

int CheckReport::errorCount() const { return CountOf(findings_, Severity::Error); }

int CheckReport::warningCount() const { return CountOf(findings_, Severity::Warning); }

std::string SummaryLine(const CheckReport& report) {
  return Counted(report.errorCount(), "error") + ", " + Counted(report.warningCount(), "warning");
}
