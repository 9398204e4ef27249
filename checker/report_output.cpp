#include "checker/report_output.h"

#include "checker/json_text.h"
#include "checker/terminal_text.h"

namespace {

const char* SeverityName(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

std::string JsonNumber(const std::optional<int>& number) { return number ? std::to_string(*number) : "null"; }

std::string JsonFinding(const Finding& finding) {
  return "{\"severity\": " + JsonString(SeverityName(finding.severity)) +
         ", \"menu\": " + JsonNumber(finding.menu) + ", \"hotspot\": " + JsonNumber(finding.hotspot) +
         ", \"file\": " + (finding.file ? JsonString(*finding.file) : "null") +
         ", \"line\": " + (finding.line ? std::to_string(*finding.line) : "null") +
         ", \"message\": " + JsonString(finding.message) + "}";
}

}  // namespace

std::string FindingLine(const Finding& finding, const std::string& settingsFile) {
  std::string place = "project";
  if (finding.menu) {
    place = "menu " + std::to_string(*finding.menu);
    if (finding.hotspot) place += ", hotspot " + std::to_string(*finding.hotspot);
  }
  const std::string where = finding.line ? settingsFile + ":" + std::to_string(*finding.line) + ": " : "";
  return TerminalText(where + place + ": " + SeverityName(finding.severity) + ": " + finding.message);
}

std::string TextReport(const CheckReport& report, bool quiet) {
  std::string text;
  if (!quiet)
    for (const Finding& finding : report.findings()) text += FindingLine(finding, report.settingsFile()) + "\n";
  return text + SummaryLine(report) + "\n";
}

std::string JsonReport(const CheckReport& report, const std::string& folder, bool quiet) {
  std::string json = "{\n  \"folder\": " + JsonString(folder) + ",\n";
  if (!quiet) {
    json += "  \"findings\": [";
    const char* separator = "\n    ";
    for (const Finding& finding : report.findings()) {
      json += separator + JsonFinding(finding);
      separator = ",\n    ";
    }
    json += report.findings().empty() ? "],\n" : "\n  ],\n";
  }
  return json + "  \"errors\": " + std::to_string(report.errorCount()) +
         ",\n  \"warnings\": " + std::to_string(report.warningCount()) + "\n}\n";
}
