#pragma once
#include <filesystem>

// Makes a folder the process's current folder for the guard's lifetime,
// so that names resolve from it as they would for a program started there;
// the folder that was current before is current again afterwards.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

  // False when the folder could not be entered; nothing changed then.
  bool entered() const { return entered_; }

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
};
