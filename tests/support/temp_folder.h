#pragma once
// A fresh folder under the system's temporary folder for one test (or one
// test suite), removed with all it holds at the end.
#include <filesystem>
#include <string>
#include <vector>

class TempFolder {
 public:
  // The folder's name starts with `prefix`, so that a leftover tells which
  // tests made it. A folder that cannot be made fails the running test and
  // leaves path() empty.
  explicit TempFolder(const std::string& prefix = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Canonical, so that it equals what the system reports for the folder
  // (the current directory, a resolved name) even where the temporary
  // folder is reached through a link.
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // The same as text, for interfaces that take file names as strings.
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // The names directly inside the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path path_;
};
