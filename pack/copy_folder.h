#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "common/expected.h"

// The folder a pack writes into. It must not exist (it is made, with the
// folders above it) or be empty; with --replace it may hold an earlier
// pack and nothing else (its manifest lists every file in it), and is
// emptied first. A pack that does not finish takes back what it wrote:
// the folder it made, or what it put into a folder that was there.

enum class FolderRefusal {
  EarlierPack,  // it holds an earlier pack, and --replace was not given
  NotUsable,    // anything else: not a folder, not empty, cannot be read
};

struct FolderProblem {
  FolderRefusal refusal = FolderRefusal::NotUsable;
  std::string text;  // why, naming the folder
};

// Whether the folder can take a pack; changes nothing. For an early answer,
// before the slow work.
std::optional<FolderProblem> InspectCopyFolder(const std::filesystem::path& folder, bool replace);

class CopyFolder {
 public:
  // Inspects the folder again, then makes or empties it.
  static Expected<CopyFolder, FolderProblem> Open(const std::filesystem::path& folder, bool replace);
  ~CopyFolder();
  CopyFolder(CopyFolder&& other) noexcept;
  CopyFolder& operator=(CopyFolder&&) = delete;
  CopyFolder(const CopyFolder&) = delete;
  CopyFolder& operator=(const CopyFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  // The pack is complete: the folder keeps what it holds.
  void Keep() { kept_ = true; }

 private:
  CopyFolder(std::filesystem::path folder, std::filesystem::path made);

  std::filesystem::path folder_;
  std::filesystem::path made_;  // the outermost folder this pack made; empty when it was there
  bool kept_ = false;
};
