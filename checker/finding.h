#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/project_format.h"

// What the checker found in a project: each finding says how serious it is
// and names the menu, hotspot and file involved where there is one.

enum class Severity {
  Error,    // the player will not do what the author meant
  Warning,  // it will, but probably not as the author expects
};

struct Finding {
  Severity severity = Severity::Error;
  std::optional<int> menu;     // none: the project as a whole
  std::optional<int> hotspot;  // a position of that menu
  std::optional<std::string> file;
  std::optional<std::size_t> line;  // of the settings file, where the finding is about a stored entry
  std::string message;
};

// Where a finding is about: the menu and hotspot it names, if any.
struct FindingPlace {
  std::optional<int> menu = std::nullopt;
  std::optional<int> hotspot = std::nullopt;
  std::optional<std::string> file = std::nullopt;
  std::optional<std::size_t> line = std::nullopt;
};

class CheckReport {
 public:
  void Add(Severity severity, FindingPlace place, std::string message);
  void Error(FindingPlace place, std::string message) { Add(Severity::Error, std::move(place), std::move(message)); }
  void Warning(FindingPlace place, std::string message) {
    Add(Severity::Warning, std::move(place), std::move(message));
  }

  // Groups the findings: the project's first, then menu by menu, and within
  // a menu its own before its hotspots' in position order. Findings of one
  // place keep the order they were made in.
  void SortByPlace();

  const std::vector<Finding>& findings() const { return findings_; }
  // The settings file's name as the findings' lines refer to it.
  void SetSettingsFile(std::string name) { settingsFile_ = std::move(name); }
  const std::string& settingsFile() const { return settingsFile_; }
  int errorCount() const;
  int warningCount() const;

 private:
  std::vector<Finding> findings_;
  std::string settingsFile_ = kSettingsFileName;
};

// "2 errors, 1 warning".
std::string SummaryLine(const CheckReport& report);
