#pragma once
#include <string>

#include "checker/finding.h"

// The two forms of a report. Both list the findings in the report's order
// and end with the counts; `quiet` leaves the findings out.

// "menu 2, hotspot 3: error: ...", "menu 2: ...", "project: ...", after
// "menurun.ini:12: " when the finding is about the entry on that line of
// the settings file of that name. Names and values in it are shown as
// terminal_text.h has them: no control character reaches the terminal.
std::string FindingLine(const Finding& finding, const std::string& settingsFile);

// One line per finding, then the summary line.
std::string TextReport(const CheckReport& report, bool quiet);

// One JSON document: the folder, the findings (each with severity, menu,
// hotspot, file, line of the settings file and message; null where there
// is none) and the counts.
std::string JsonReport(const CheckReport& report, const std::string& folder, bool quiet);
