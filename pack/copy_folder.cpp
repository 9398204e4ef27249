#include "pack/copy_folder.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "checker/terminal_text.h"
#include "pack/pack_manifest.h"

namespace fs = std::filesystem;

namespace {

std::string Shown(const fs::path& path) { return "\"" + TerminalText(path.string()) + "\""; }

FolderProblem NotUsable(std::string text) { return {FolderRefusal::NotUsable, std::move(text)}; }

std::optional<std::vector<std::string>> ManifestOf(const fs::path& folder) {
  std::ifstream file(folder / kManifestFile, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return ReadManifest(text.str());
}

// The first thing in the folder that the earlier pack did not write, or
// nothing when it holds that pack alone.
std::optional<std::string> Foreign(const fs::path& folder, const std::vector<std::string>& listed,
                                   std::error_code& error) {
  std::set<std::string> files(listed.begin(), listed.end());
  std::set<std::string> folders;
  for (const std::string& file : listed) {
    for (std::size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1))
      folders.insert(file.substr(0, slash));
  }
  for (fs::recursive_directory_iterator walk(folder, error), end; !error && walk != end; walk.increment(error)) {
    const std::string place = walk->path().lexically_relative(folder).generic_string();
    const bool isFolder = walk->is_directory(error) && !walk->is_symlink(error);
    if (isFolder ? !folders.contains(place) : !files.contains(place)) return place;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FolderProblem> InspectCopyFolder(const fs::path& folder, bool replace) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (error) return NotUsable(Shown(folder) + " cannot be used: " + error.message());
  if (!fs::is_directory(status)) return NotUsable(Shown(folder) + " is there and is no folder");
  const bool empty = fs::is_empty(folder, error);
  if (error) return NotUsable(Shown(folder) + " cannot be read: " + error.message());
  if (empty) return std::nullopt;
  const std::optional<std::vector<std::string>> manifest = ManifestOf(folder);
  if (!manifest)
    return NotUsable(Shown(folder) + " is not empty: a pack goes into a new or empty folder");
  if (!replace)
    return FolderProblem{FolderRefusal::EarlierPack,
                         Shown(folder) + " holds an earlier hand-on copy: --replace replaces it"};
  const std::optional<std::string> foreign = Foreign(folder, *manifest, error);
  if (error) return NotUsable(Shown(folder) + " cannot be read: " + error.message());
  if (foreign)
    return NotUsable(Shown(folder) + " holds an earlier hand-on copy and " + Shown(*foreign) +
                     ", which no pack wrote: --replace empties only a folder that holds nothing else");
  return std::nullopt;
}

Expected<CopyFolder, FolderProblem> CopyFolder::Open(const fs::path& folder, bool replace) {
  if (std::optional<FolderProblem> problem = InspectCopyFolder(folder, replace))
    return Unexpected<FolderProblem>{std::move(*problem)};
  std::error_code error;
  if (fs::exists(folder, error)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      fs::remove_all(entry.path(), error);
      if (error) return Unexpected<FolderProblem>{NotUsable("the earlier copy in " + Shown(folder) +
                                                            " cannot be removed: " + error.message())};
    }
    return CopyFolder(folder, {});
  }
  // The outermost folder that is missing is the one to take back.
  fs::path made = folder;
  while (made.has_parent_path() && made.parent_path() != made && !fs::exists(made.parent_path(), error))
    made = made.parent_path();
  fs::create_directories(folder, error);
  if (error) return Unexpected<FolderProblem>{NotUsable(Shown(folder) + " cannot be made: " + error.message())};
  return CopyFolder(folder, made);
}

CopyFolder::CopyFolder(fs::path folder, fs::path made) : folder_(std::move(folder)), made_(std::move(made)) {}

CopyFolder::CopyFolder(CopyFolder&& other) noexcept
    : folder_(std::move(other.folder_)), made_(std::move(other.made_)), kept_(other.kept_) {
  other.kept_ = true;  // the moved-from object takes nothing back
}

CopyFolder::~CopyFolder() {
  if (kept_) return;
  std::error_code error;
  if (!made_.empty()) {
    fs::remove_all(made_, error);
    return;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) fs::remove_all(entry.path(), error);
}
