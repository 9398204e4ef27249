#pragma once
// A project folder of its own for each test: the built programs copied in,
// pictures and settings written by the test, all removed at the end.
#include <filesystem>
#include <string>

#include "tests/support/bmp_writer.h"
#include "tests/support/temp_folder.h"

class TempProject {
 public:
  TempProject() = default;  // an empty folder under the system's temporary folder

  const std::filesystem::path& folder() const { return folder_.path(); }
  std::string Path(const std::string& name) const { return folder_.File(name); }

  // Copies a built program (from $MENURUN_BINARY_DIR/bin) or a file built
  // beside the programs; false when it is not there.
  bool CopyFromBuild(const std::string& name) const;
  bool WritePicture(const std::string& name, const BmpSpec& picture) const;
  bool WriteText(const std::string& name, const std::string& text) const;
  bool WriteScript(const std::string& name, const std::string& text) const;  // made executable
  // The file's whole content; empty when it is missing.
  std::string ReadText(const std::string& name) const;
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }

  // The folder the built programs lie in.
  static std::filesystem::path BuildBinaryFolder();

 private:
  TempFolder folder_{"menurun-e2e"};
};
