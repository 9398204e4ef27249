#include "pack/progress_report.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr std::chrono::milliseconds kTerminalInterval{100};

const char* StepText(PackStep step) {
  switch (step) {
    case PackStep::Checking:
      return "checking the project";
    case PackStep::Gathering:
      return "gathering the programs and their libraries";
    case PackStep::Copying:
      return "copying";
    case PackStep::WritingImage:
      return "writing the ISO image";
  }
  return "";
}

const char* StepWord(PackStep step) {
  switch (step) {
    case PackStep::Checking:
      return "checking";
    case PackStep::Gathering:
      return "gathering";
    case PackStep::Copying:
      return "copying";
    case PackStep::WritingImage:
      return "image";
  }
  return "";
}

class Terminal : public ProgressReport {
 public:
  explicit Terminal(std::ostream& terminal) : terminal_(terminal) {}
  void Step(PackStep step) override {
    if (step == PackStep::Copying) return;  // the counts say it
    Show(std::string("menurun-pack: ") + StepText(step) + "...");
  }
  void Copied(const CopyProgress& progress) override {
    const auto now = std::chrono::steady_clock::now();
    const bool last = progress.files == progress.totalFiles;
    if (!last && now - shown_ < kTerminalInterval) return;
    shown_ = now;
    Show("menurun-pack: copying " + std::to_string(progress.files) + " of " + std::to_string(progress.totalFiles) +
         " files, " + MegabyteText(progress.bytes) + " of " + MegabyteText(progress.totalBytes));
  }
  void Finish() override {
    if (width_ > 0) terminal_ << "\n" << std::flush;
    width_ = 0;
  }

 private:
  // Written over the line before, blanks covering what was longer.
  void Show(const std::string& line) {
    terminal_ << "\r" << line;
    if (line.size() < width_) terminal_ << std::string(width_ - line.size(), ' ');
    terminal_ << std::flush;
    width_ = line.size();
  }

  std::ostream& terminal_;
  std::size_t width_ = 0;
  std::chrono::steady_clock::time_point shown_{};
};

class Lines : public ProgressReport {
 public:
  explicit Lines(std::ostream& out) : out_(out) {}
  void Step(PackStep step) override {
    if (step != PackStep::Copying) out_ << "progress " << StepWord(step) << std::endl;
  }
  void Copied(const CopyProgress& progress) override {
    out_ << "progress copying " << progress.files << " " << progress.totalFiles << " " << progress.bytes << " "
         << progress.totalBytes << std::endl;
  }
  void Finish() override {}

 private:
  std::ostream& out_;
};

class Silent : public ProgressReport {
 public:
  void Step(PackStep) override {}
  void Copied(const CopyProgress&) override {}
  void Finish() override {}
};

}  // namespace

std::unique_ptr<ProgressReport> TerminalProgress(std::ostream& terminal) { return std::make_unique<Terminal>(terminal); }
std::unique_ptr<ProgressReport> LineProgress(std::ostream& out) { return std::make_unique<Lines>(out); }
std::unique_ptr<ProgressReport> NoProgress() { return std::make_unique<Silent>(); }

std::string MegabyteText(std::uintmax_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}
