#include "pack/hand_on_pack.h"

#include <random>
#include <system_error>

#include "base/ascii_names.h"
#include "checker/project_check.h"
#include "checker/report_output.h"
#include "checker/terminal_text.h"
#include "common/project_format.h"
#include "common/project_settings.h"
#include "pack/bundle_texts.h"
#include "pack/cancel_request.h"
#include "pack/copy_folder.h"
#include "pack/iso_image.h"
#include "pack/name_rules.h"
#include "pack/pack_manifest.h"
#include "pack/plan_writing.h"
#include "pack/project_files.h"
#include "pack/runtime_files.h"
#include "pack/volume_label.h"
#include "pack/windows_programs.h"
#include "platform/installed_data.h"

namespace fs = std::filesystem;

namespace {

constexpr char kEditorPicture[] = "spotedit.bmp";

std::string Shown(const fs::path& path) { return "\"" + TerminalText(path.string()) + "\""; }

std::string Counted(int count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Whether `inner` is `outer` or lies inside it.
bool LiesIn(const fs::path& inner, const fs::path& outer) {
  std::error_code error;
  const fs::path in = fs::weakly_canonical(fs::absolute(inner, error), error);
  const fs::path out = fs::weakly_canonical(fs::absolute(outer, error), error);
  const std::string relative = in.lexically_relative(out).generic_string();
  return !relative.empty() && !relative.starts_with("..");
}

// A folder of its own beside the image, for the image's files.
fs::path ImageFilesFolder(const fs::path& image) {
  std::random_device random;
  const fs::path parent = image.has_parent_path() ? image.parent_path() : fs::path(".");
  return parent / (".menurun-pack-" + std::to_string(random()));
}

class Pack {
 public:
  Pack(const PackRequest& request, const PackSources& sources, ProgressReport& progress, std::ostream& out,
       std::ostream& errors)
      : request_(request), sources_(sources), progress_(progress), out_(out), errors_(errors) {}

  int Run() {
    progress_.Step(PackStep::Checking);
    if (const int status = Check(); status != kPackDone) return status;
    if (const int status = CheckPlaces(); status != kPackDone) return status;
    progress_.Step(PackStep::Gathering);
    if (const int status = MakePlan(); status != kPackDone) return status;
    if (CancelRequest() != 0) return Interrupted();
    progress_.Finish();
    for (const std::string& warning : warnings_) out_ << "menurun-pack: warning: " << warning << "\n";
    out_.flush();
    return Write();
  }

 private:
  int Check() {
    const CheckResult result = CheckProject(request_.project.string());
    if (result.folderProblem) {
      return Stop(kPackMisused, "cannot read the project folder " + Shown(request_.project) + ": " +
                                    *result.folderProblem);
    }
    progress_.Finish();
    out_ << TextReport(result.report, false);
    out_.flush();
    projectErrors_ = result.report.errorCount();
    projectWarnings_ = result.report.warningCount();
    if (projectErrors_ > 0 && !request_.force) {
      return Stop(kPackProjectErrors, "the project has " + Counted(projectErrors_, "error") +
                                          ", so nothing was packed; --force packs it anyway");
    }
    return kPackDone;
  }

  // The places to write are usable, before the slow work.
  int CheckPlaces() {
    for (const std::optional<fs::path>& place : {request_.folder, request_.image}) {
      if (place && LiesIn(*place, request_.project))
        return Stop(kPackFailed, Shown(*place) + " lies inside the project folder " + Shown(request_.project));
    }
    std::optional<FolderProblem> problem;
    if (request_.folder) problem = InspectCopyFolder(*request_.folder, request_.replace);
    if (!problem && request_.image) problem = InspectImageFile(*request_.image, request_.replace);
    if (problem)
      return Stop(problem->refusal == FolderRefusal::EarlierPack ? kPackEarlierCopy : kPackFailed, problem->text);
    if (request_.image) {
      if (std::optional<std::string> missing = ImageWriterProblem()) return Stop(kPackFailed, *missing);
    }
    return kPackDone;
  }

  int MakePlan() {
    const Expected<std::optional<fs::path>, std::string> windows =
        FindWindowsPrograms(request_.windows, sources_.data);
    if (!windows) return Stop(kPackFailed, windows.error());
    const Expected<GatheredRuntime, std::string> runtime = GatherRuntime(sources_.programs);
    if (CancelRequest() != 0) return Interrupted();
    if (!runtime) return Stop(kPackFailed, "the hand-on runtime cannot be gathered: " + runtime.error());

    std::vector<std::string> leftOut(std::begin(kLinuxPrograms), std::end(kLinuxPrograms));
    leftOut.insert(leftOut.end(), {kRuntimeFolder, kAutorunScript, kReceiverNote});
    if (*windows) {
      leftOut.insert(leftOut.end(), std::begin(kWindowsPrograms), std::end(kWindowsPrograms));
      leftOut.push_back(kAutorunInf);
    }
    const Expected<ProjectFiles, std::string> project = ListProjectFiles(request_.project, leftOut);
    if (!project) return Stop(kPackFailed, project.error());
    warnings_ = project->warnings;
    warnings_.insert(warnings_.end(), runtime->warnings.begin(), runtime->warnings.end());

    plan_ = project->plan;
    // The project's own start-up picture stays; a project without one gets ours.
    bool ownPicture = false;
    for (const PlannedFile& file : plan_.files()) ownPicture = ownPicture || EqualIgnoringCase(file.target, kEditorPicture);
    if (!ownPicture) {
      const fs::path picture = sources_.data / kEditorPicture;
      std::error_code error;
      if (!fs::is_regular_file(picture, error)) return Stop(kPackFailed, Shown(picture) + " is missing");
      plan_.AddCopy(kEditorPicture, picture, fs::file_size(picture, error), kPlainFilePermissions);
    }
    plan_.Append(runtime->plan);
    title_ = ProjectSettings((request_.project / kSettingsFileName).string()).ReadSetting(kGeneralSection, kTitleKey);
    std::string note(BundleText("menurun-bundle.txt"));
    if (*windows) {
      plan_.Append(WindowsFiles(**windows, title_));
      note += BundleText("windows.txt");
    }
    plan_.AddText(kReceiverNote, note);

    std::vector<std::string> targets;
    for (const PlannedFile& file : plan_.files()) targets.push_back(file.target);
    plan_.AddText(kManifestFile, ManifestText(targets));
    targets.push_back(kManifestFile);
    const std::vector<std::string> names = NameWarnings(targets);
    warnings_.insert(warnings_.end(), names.begin(), names.end());
    return kPackDone;
  }

  int Write() {
    const fs::path place = request_.folder ? *request_.folder : ImageFilesFolder(*request_.image);
    Expected<CopyFolder, FolderProblem> folder = CopyFolder::Open(place, request_.replace);
    if (!folder)
      return Stop(folder.error().refusal == FolderRefusal::EarlierPack ? kPackEarlierCopy : kPackFailed,
                  folder.error().text);
    const Expected<std::uintmax_t, std::string> written = WritePlan(plan_, folder->path(), progress_);
    if (CancelRequest() != 0) return Interrupted();
    if (!written) return Stop(kPackFailed, written.error());
    writtenBytes_ = *written;
    std::optional<std::uintmax_t> imageSize;
    if (request_.image) {
      progress_.Step(PackStep::WritingImage);
      const Expected<std::uintmax_t, std::string> image =
          WriteIsoImage(folder->path(), *request_.image, VolumeLabel(title_));
      if (CancelRequest() != 0) return Interrupted();
      if (!image) return Stop(kPackFailed, image.error());
      imageSize = *image;
    }
    if (request_.folder) folder->Keep();
    progress_.Finish();
    Summarise(imageSize);
    return kPackDone;
  }

  void Summarise(const std::optional<std::uintmax_t>& imageSize) {
    const int warnings = projectWarnings_ + static_cast<int>(warnings_.size());
    std::string counts = Counted(static_cast<int>(plan_.files().size()), "file") + ", " + MegabyteText(writtenBytes_);
    if (projectErrors_ > 0) counts += ", " + Counted(projectErrors_, "error");
    counts += ", " + Counted(warnings, "warning");
    if (request_.folder) out_ << "menurun-pack: " << Shown(*request_.folder) << " holds the hand-on copy: " << counts << "\n";
    if (request_.image) {
      out_ << "menurun-pack: " << Shown(*request_.image) << " holds the hand-on copy as an ISO image of "
           << MegabyteText(*imageSize) << ", volume " << VolumeLabel(title_) << ": " << counts << "\n";
    }
    out_.flush();
  }

  int Stop(int status, const std::string& why) {
    progress_.Finish();
    out_.flush();
    errors_ << "menurun-pack: " << why << "\n";
    return status;
  }

  int Interrupted() {
    return Stop(kPackInterruptedBase + CancelRequest(), "interrupted: what was written is taken back");
  }

  const PackRequest& request_;
  const PackSources& sources_;
  ProgressReport& progress_;
  std::ostream& out_;
  std::ostream& errors_;
  int projectErrors_ = 0;
  int projectWarnings_ = 0;
  std::vector<std::string> warnings_;
  PackPlan plan_;
  std::uintmax_t writtenBytes_ = 0;
  std::string title_;
};

}  // namespace

PackSources SourcesBeside(const fs::path& programFile) {
  const fs::path programs = programFile.parent_path();
  std::error_code error;
  if (fs::is_regular_file(programs / kEditorPicture, error)) return {programs, programs};
  return {programs, InstalledDataFolder(programFile.string())};
}

int PackProject(const PackRequest& request, const PackSources& sources, ProgressReport& progress, std::ostream& out,
                std::ostream& errors) {
  Pack pack(request, sources, progress, out, errors);
  return pack.Run();
}
