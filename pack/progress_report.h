#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

// How far a pack has come: the step it is at and, while it copies, the
// files and bytes written of all.

enum class PackStep { Checking, Gathering, Copying, WritingImage };

struct CopyProgress {
  std::size_t files = 0;
  std::size_t totalFiles = 0;
  std::uintmax_t bytes = 0;
  std::uintmax_t totalBytes = 0;
};

class ProgressReport {
 public:
  virtual ~ProgressReport() = default;
  virtual void Step(PackStep step) = 0;
  // Called often while copying; a report may show only some of the calls.
  virtual void Copied(const CopyProgress& progress) = 0;
  // The copy is written or given up: a line written over is ended.
  virtual void Finish() = 0;
};

// On a terminal: one line, written over ten times a second at most.
std::unique_ptr<ProgressReport> TerminalProgress(std::ostream& terminal);
// For a program that shows the progress itself (the editor): lines
// "progress checking", "progress gathering", "progress image" and
// "progress copying FILES TOTAL_FILES BYTES TOTAL_BYTES", each flushed.
std::unique_ptr<ProgressReport> LineProgress(std::ostream& out);
// Nothing shown: standard error is a file or a pipe.
std::unique_ptr<ProgressReport> NoProgress();

// "101.2 MB": bytes in millions, one decimal.
std::string MegabyteText(std::uintmax_t bytes);
