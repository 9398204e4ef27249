#include "pack/plan_writing.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "checker/terminal_text.h"
#include "pack/cancel_request.h"
#include "pack/child_program.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPieceSize = 1 << 20;
constexpr char kInterrupted[] = "interrupted";

std::string Shown(const std::string& place) { return "\"" + TerminalText(place) + "\""; }

class Writer {
 public:
  Writer(const PackPlan& plan, ProgressReport& progress) : progress_(progress) {
    counts_.totalFiles = plan.files().size();
    counts_.totalBytes = plan.bytes();
  }

  std::optional<std::string> Write(const PlannedFile& file, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error) return Shown(target.parent_path().string()) + " cannot be made: " + error.message();
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return Shown(target.string()) + " cannot be written";
    if (file.source.empty()) {
      out << file.text;
      counts_.bytes += file.text.size();
    } else if (std::optional<std::string> problem = CopyBytes(file, out)) {
      return problem;
    }
    out.close();
    if (!out) return Shown(target.string()) + " cannot be written (is the medium full?)";
    if (file.strip) Strip(target);
    fs::permissions(target, file.permissions | fs::perms::owner_write, error);
    if (error) return Shown(target.string()) + " cannot be given its permissions: " + error.message();
    written_ += fs::file_size(target, error);
    ++counts_.files;
    progress_.Copied(counts_);
    return std::nullopt;
  }

  std::optional<std::string> CopyBytes(const PlannedFile& file, std::ofstream& out) {
    std::ifstream in(file.source, std::ios::binary);
    if (!in) return Shown(file.source.string()) + " cannot be read";
    std::vector<char> piece(kPieceSize);
    while (in) {
      if (CancelRequest() != 0) return kInterrupted;
      in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
      const std::streamsize got = in.gcount();
      if (got <= 0) break;
      if (!out.write(piece.data(), got)) return Shown(file.target) + " cannot be written (is the medium full?)";
      counts_.bytes += static_cast<std::uintmax_t>(got);
      progress_.Copied(counts_);
    }
    if (in.bad()) return Shown(file.source.string()) + " cannot be read";
    return std::nullopt;
  }

  // A program of ours from a build carries its debugging symbols, five
  // times its size; a system without strip copies it as it is.
  void Strip(const fs::path& target) {
    if (!stripInstalled_) return;
    const ChildOutcome stripped = RunChildProgram({"strip", "--strip-unneeded", target.string()});
    if (stripped.end == ChildEnd::NotFound) stripInstalled_ = false;
  }

  std::uintmax_t written() const { return written_; }

 private:
  ProgressReport& progress_;
  CopyProgress counts_;
  std::uintmax_t written_ = 0;
  bool stripInstalled_ = true;
};

}  // namespace

Expected<std::uintmax_t, std::string> WritePlan(const PackPlan& plan, const fs::path& folder,
                                                ProgressReport& progress) {
  progress.Step(PackStep::Copying);
  Writer writer(plan, progress);
  for (const PlannedFile& file : plan.files()) {
    if (CancelRequest() != 0) return Unexpected<std::string>{kInterrupted};
    if (std::optional<std::string> problem = writer.Write(file, folder / file.target))
      return Unexpected<std::string>{*problem};
  }
  return writer.written();
}
