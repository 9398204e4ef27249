#pragma once
#include <memory>
#include <string>

#include "platform/geometry.h"

// The reach to the settings file "menurun.ini": a Windows profile file.
// Section and key names are matched without regard to case; values are read
// without surrounding blanks; a missing file reads as a file with no
// sections. The file is parsed once and read again only when it changed.
// Every write replaces the file atomically; failures are not reported, and
// never destroy the file that was there.
class ProjectSettings {
 public:
  ProjectSettings();
  explicit ProjectSettings(std::string settingsPath);
  ~ProjectSettings();
  ProjectSettings(const ProjectSettings&) = delete;
  ProjectSettings& operator=(const ProjectSettings&) = delete;

  // Installs the profile file every later call addresses.
  void SetPath(std::string settingsPath);
  const std::string& path() const;

  // The stored value (at most 4095 characters), or the default when the
  // file, the section or the key is missing.
  std::string ReadSetting(const std::string& section, const std::string& key,
                          const std::string& defaultValue = {});
  void WriteSetting(const std::string& section, const std::string& key, const std::string& value);
  void DeleteSettingsSection(const std::string& section);
  void DeleteSettingsFile();

 private:
  struct Cache;
  std::string path_;
  std::unique_ptr<Cache> cache_;
};

// A stored rectangle "left,top,right,bottom": tokens split at commas (runs
// of commas are one separator, leading ones skipped), each converted like
// the standard decimal conversion; missing tokens give 0. Only the first 39
// characters are looked at.
Rect ParseHotspotRect(const std::string& text);
