#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What a pack writes: every file of the copy by its place in it, where its
// bytes come from and how it is written. Folders are made as the files
// need them.
struct PlannedFile {
  std::string target;            // its place in the copy, '/' between folders
  std::filesystem::path source;  // the file it is copied from; empty for a text
  std::string text;              // the text written when there is no source
  std::filesystem::perms permissions = std::filesystem::perms::none;  // given to the copy (owner write added)
  bool strip = false;            // a program of ours: its symbols go where strip is installed
  std::uintmax_t size = 0;       // bytes, as planned
};

class PackPlan {
 public:
  // A file copied as it is, with the permissions it has.
  void AddCopy(std::string target, const std::filesystem::path& source, std::uintmax_t size,
               std::filesystem::perms permissions);
  // A program of ours: copied, then stripped.
  void AddProgram(std::string target, const std::filesystem::path& source, std::uintmax_t size);
  // A text the pack writes itself; scripts are executable.
  void AddText(std::string target, std::string text, bool executable = false);
  void Append(const PackPlan& other);

  const std::vector<PlannedFile>& files() const { return files_; }
  std::uintmax_t bytes() const;
  // Whether a file of the plan has this target.
  bool Holds(const std::string& target) const;

 private:
  std::vector<PlannedFile> files_;
};

// Permissions of the files the pack writes itself.
inline constexpr std::filesystem::perms kPlainFilePermissions = std::filesystem::perms(0644);
inline constexpr std::filesystem::perms kProgramPermissions = std::filesystem::perms(0755);
