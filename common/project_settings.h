#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "common/profile_document.h"
#include "common/write_failure.h"

// The reach to the settings file "menurun.ini": a Windows profile file.
// Section and key names are matched without regard to case; values are read
// without surrounding blanks; a missing file reads as a file with no
// sections. The file is parsed once and read again only when it changed:
// every call looks at the file on disk, so a change by another program or
// another ProjectSettings is seen by the next one. Every write replaces the
// file atomically; a failure never destroys the file that was there, and is
// told by the result and lastWriteFailure().
class FolderWriteLock;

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
  // The whole file as it is now, parsed, to read many keys of one moment
  // of it with SettingValue (the player reads about 6,000 at start-up): a
  // missing or unreadable file gives the empty document. Valid until the
  // next call on this object.
  const ProfileDocument& ParsedFile();
  // The changes give true when the file holds the change afterwards (also
  // when it held it already), false when it could not be written: among
  // others a read-only file (no write bit for its owner) is not replaced.
  // A symbolic link is written through and stays a link.
  bool WriteSetting(const std::string& section, const std::string& key, const std::string& value);
  bool DeleteSettingsSection(const std::string& section);
  // Removes one key's line; the section stays.
  bool DeleteSetting(const std::string& section, const std::string& key);
  bool DeleteSettingsFile();
  // Why the latest failed change failed; no value after a change that
  // worked.
  const std::optional<WriteFailure>& lastWriteFailure() const { return lastWriteFailure_; }

  // The whole file at one moment: its bytes, or no value when there is none.
  using Snapshot = std::optional<std::string>;
  // The file as it is on disk now; no value when it cannot be read.
  [[nodiscard]] std::optional<Snapshot> TakeSnapshot();
  // Puts the file back as the snapshot holds it, replacing it atomically
  // (or removing it); false, with lastWriteFailure(), when that failed. A
  // symbolic link stays: a snapshot of no file removes the file the link
  // leads to, as a first write through a link that led nowhere made it.
  bool RestoreSnapshot(const Snapshot& snapshot);

  // Holds the folder's write lock for its lifetime, so that the snapshots
  // and changes taken through `settings` meanwhile are one step for every
  // other writer: none can store between them. The changes use this hold
  // instead of taking the lock each. A hold taken while another one is
  // held adds nothing.
  class Hold {
   public:
    explicit Hold(ProjectSettings& settings);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    bool locked() const;
    // Why the lock could not be taken; only when it was not.
    const WriteFailure& failure() const { return failure_; }

   private:
    ProjectSettings& settings_;
    std::unique_ptr<FolderWriteLock> lock_;  // null when an outer hold has it
    WriteFailure failure_;
  };

 private:
  struct Cache;
  // Brings the cache up to date with the file on disk.
  void Refresh();
  // Reads and parses the file into `cache`; false when it is unreadable.
  [[nodiscard]] bool ReadDocument(Cache& cache) const;
  // Applies the change to the current file and replaces it, under the
  // folder's lock; a change that returns false writes nothing.
  bool Modify(const std::function<bool(ProfileDocument&)>& change);
  // Replaces the file with the cached document, in the form the file had;
  // the lock is held. On failure the cache is dropped, as the file on disk
  // is as it was.
  bool StoreCachedDocument(const FolderWriteLock& lock);
  // Removes the settings file, or the file its link leads to, and starts
  // the cache afresh; the lock is held.
  bool Remove(const std::string& file);
  bool Failed(WriteFailure failure);
  bool Failed(WriteProblem problem) { return Failed(WriteFailure{problem, {}}); }

  std::string path_;
  std::unique_ptr<Cache> cache_;
  std::optional<WriteFailure> lastWriteFailure_;
  const FolderWriteLock* heldLock_ = nullptr;  // the lock of the Hold in force
};

// The settings file of the project in `programDir` (ending in a separator):
// "menurun.ini" there, or the file of that name in other letter case when
// only such a one exists (a project copied from a CD often shows
// "MENURUN.INI"), so that the player reads it and the editor writes it.
std::string SettingsPathFor(const std::string& programDir);

// The value ReadSetting gives, from a parsed file or one section of it.
std::string SettingValue(const ProfileDocument& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {});
std::string SettingValue(const ProfileDocument::SectionKeys& section, std::string_view key,
                         std::string_view defaultValue = {});

// A stored rectangle "left,top,right,bottom": tokens split at commas (runs
// of commas are one separator, leading ones skipped), each converted like
// the standard decimal conversion; missing tokens give 0. Only the first 39
// characters are looked at.
Rect ParseHotspotRect(const std::string& text);
