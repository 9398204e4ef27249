#pragma once
#include <optional>
#include <string>

#include "checker/finding.h"

// Checks the project in a folder as the player would meet it when started
// there, with the folder as its current folder.
struct CheckResult {
  // Set when the folder cannot be read (missing, not a folder, not
  // readable); the report is empty then.
  std::optional<std::string> folderProblem;
  CheckReport report;  // grouped by place
};

// `folder` names the project's folder, relative to the current folder or
// absolute; the findings name it as given.
CheckResult CheckProject(const std::string& folder);
