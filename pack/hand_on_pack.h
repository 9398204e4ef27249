#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "pack/progress_report.h"

// One pack: the project checked with the checker's own code, then copied
// with the hand-on runtime into a folder, an ISO image or both.

enum PackStatus : int {
  kPackDone = 0,
  kPackProjectErrors = 1,  // the check found errors (and --force was not given)
  kPackMisused = 2,        // the command line is not understood, or the project cannot be read
  kPackEarlierCopy = 3,    // the folder or image holds an earlier pack (and --replace was not given)
  kPackFailed = 4,         // the copy cannot be made
};
// A cancel request ends the pack with 128 + the signal's number, after it
// has taken back what it wrote.
inline constexpr int kPackInterruptedBase = 128;

// Where the pack takes what is ours from.
struct PackSources {
  std::filesystem::path programs;  // menurun, spotedit, menucheck
  std::filesystem::path data;      // spotedit.bmp, and the Windows programs' folder
};

// Beside the pack's own program file in a build (spotedit.bmp there too),
// in the installed data folder otherwise.
PackSources SourcesBeside(const std::filesystem::path& programFile);

struct PackRequest {
  std::filesystem::path project;
  std::optional<std::filesystem::path> folder;  // DEST
  std::optional<std::filesystem::path> image;   // --iso FILE
  std::optional<std::filesystem::path> windows; // --windows FOLDER
  bool force = false;
  bool replace = false;
};

// Findings, warnings and the summary go to `out`, what stopped the pack to
// `errors`. The status as above.
int PackProject(const PackRequest& request, const PackSources& sources, ProgressReport& progress, std::ostream& out,
                std::ostream& errors);
