#include "common/project_settings.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "base/file_names.h"
#include "common/atomic_file.h"
#include "common/profile_document.h"
#include "common/project_format.h"
#include "common/settings_file_text.h"

namespace {

// The folder lock a change is made under: the one a Hold keeps for a whole
// step, or else one taken for this change alone.
class ChangeLock {
 public:
  ChangeLock(const FolderWriteLock* held, const std::string& path)
      : held_(held && held->filePath() == path ? held : nullptr) {
    if (!held_) own_.emplace(path);
  }
  const FolderWriteLock& get() const { return held_ ? *held_ : *own_; }

 private:
  const FolderWriteLock* held_;
  std::optional<FolderWriteLock> own_;
};

}  // namespace

struct ProjectSettings::Cache {
  ProfileDocument document;
  SettingsFileForm form;  // how the file is written back
  FileIdentity identity;  // of the file the document was read from
  bool readable = true;   // false: a file is there that could not be read
};

ProjectSettings::ProjectSettings() = default;

ProjectSettings::ProjectSettings(std::string settingsPath) : path_(std::move(settingsPath)) {}

ProjectSettings::~ProjectSettings() = default;

void ProjectSettings::SetPath(std::string settingsPath) {
  path_ = std::move(settingsPath);
  cache_.reset();
}

const std::string& ProjectSettings::path() const { return path_; }

bool ProjectSettings::ReadDocument(Cache& cache) const {
  std::optional<FileContents> contents = ReadWholeFile(path_, kMaxSettingsFileSize);
  if (!contents) return false;
  try {
    cache.document = ProfileDocument(DecodeSettingsFile(std::move(contents->bytes), cache.form));
  } catch (const std::bad_alloc&) {
    return false;
  }
  cache.identity = contents->identity;
  return true;
}

// Asking the file system whether the file changed costs some microseconds,
// many times a lookup in the parsed file: whoever reads many keys reads them
// from ParsedFile().
void ProjectSettings::Refresh() {
  const FileIdentity identity = QueryFileIdentity(path_);
  if (!cache_ || identity != cache_->identity) {
    auto fresh = std::make_unique<Cache>();
    if (!ReadDocument(*fresh)) {
      // Unreadable: it reads as empty until it changes.
      fresh->document = ProfileDocument();
      fresh->identity = identity;
      fresh->readable = false;
    }
    cache_ = std::move(fresh);
  }
}

const ProfileDocument& ProjectSettings::ParsedFile() {
  Refresh();
  return cache_->document;
}

std::string ProjectSettings::ReadSetting(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
  return SettingValue(ParsedFile(), section, key, defaultValue);
}

std::string SettingValue(const ProfileDocument& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue) {
  return SettingValue(file.Keys(section), key, defaultValue);
}

std::string SettingValue(const ProfileDocument::SectionKeys& section, std::string_view key,
                         std::string_view defaultValue) {
  const std::string_view value = section.Find(key).value_or(defaultValue);
  return std::string(value.substr(0, kMaxValueLength));
}

bool ProjectSettings::Failed(WriteFailure failure) {
  lastWriteFailure_ = std::move(failure);
  return false;
}

bool ProjectSettings::Modify(const std::function<bool(ProfileDocument&)>& change) {
  if (path_.empty()) return Failed(WriteProblem::kNoFolder);
  const ChangeLock changeLock(heldLock_, path_);
  const FolderWriteLock& lock = changeLock.get();
  if (!lock.locked()) return Failed(lock.failure());
  // Under the lock the file is read afresh, so that a change made a moment
  // ago by another writer is kept.
  Refresh();
  if (!cache_->readable) return Failed(WriteProblem::kUnreadableFile);  // replacing it would lose what it holds
  // The change is made in the cached document itself: a copy would cost as
  // much as the file again, for every key stored.
  ProfileDocument& document = cache_->document;
  const std::uint64_t revision = document.revision();
  if (!change(document)) return Failed(WriteProblem::kInvalidText);
  lastWriteFailure_.reset();
  if (document.revision() == revision) return true;
  return StoreCachedDocument(lock);
}

bool ProjectSettings::StoreCachedDocument(const FolderWriteLock& lock) {
  const std::string& text = cache_->document.bytes();
  // Only a UTF-16LE file needs its text converted back.
  const Expected<FileIdentity, WriteFailure> identity =
      cache_->form.utf16 ? ReplaceFileAtomically(lock, path_, EncodeSettingsFile(text, cache_->form))
                         : ReplaceFileAtomically(lock, path_, text);
  if (!identity) {
    cache_.reset();  // the file on disk is as it was: it is read again
    return Failed(identity.error());
  }
  cache_->identity = *identity;
  lastWriteFailure_.reset();
  return true;
}

bool ProjectSettings::WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
  return Modify([&](ProfileDocument& document) { return document.Write(section, key, value); });
}

// A section or key that is not there is as deleted as asked.
bool ProjectSettings::DeleteSettingsSection(const std::string& section) {
  return Modify([&](ProfileDocument& document) {
    (void)document.DeleteSection(section);
    return true;
  });
}

bool ProjectSettings::DeleteSetting(const std::string& section, const std::string& key) {
  return Modify([&](ProfileDocument& document) {
    (void)document.DeleteKey(section, key);
    return true;
  });
}

bool ProjectSettings::DeleteSettingsFile() {
  if (path_.empty()) return Failed(WriteProblem::kNoFolder);
  const ChangeLock lock(heldLock_, path_);
  return Remove(path_);
}

bool ProjectSettings::Remove(const std::string& file) {
  if (std::optional<WriteFailure> failure = RemoveFile(file)) {
    cache_.reset();  // whatever is there now is read again
    return Failed(std::move(*failure));
  }
  cache_ = std::make_unique<Cache>();
  lastWriteFailure_.reset();
  return true;
}

std::optional<ProjectSettings::Snapshot> ProjectSettings::TakeSnapshot() {
  if (path_.empty()) return Snapshot{};
  std::optional<FileContents> contents = ReadWholeFile(path_, kMaxSettingsFileSize);
  if (!contents) return std::nullopt;
  if (!contents->identity.exists) return Snapshot{};
  return Snapshot{std::move(contents->bytes)};
}

bool ProjectSettings::RestoreSnapshot(const Snapshot& snapshot) {
  if (path_.empty()) return Failed(WriteProblem::kNoFolder);
  const ChangeLock changeLock(heldLock_, path_);
  const FolderWriteLock& lock = changeLock.get();
  if (!lock.locked()) return Failed(lock.failure());
  // No file was there: the one a change made goes. Where a link leads to
  // it, that is the file at the link's end, and the link stays as it was.
  if (!snapshot) return Remove(lock.target());
  Refresh();
  // As for any other write: replacing a file that could not be read would
  // lose what it holds.
  if (!cache_->readable) return Failed(WriteProblem::kUnreadableFile);
  // The snapshot holds the file's bytes, in the form it had then.
  SettingsFileForm form;
  cache_->document = ProfileDocument(DecodeSettingsFile(*snapshot, form));
  cache_->form = std::move(form);
  return StoreCachedDocument(lock);
}

ProjectSettings::Hold::Hold(ProjectSettings& settings) : settings_(settings) {
  if (settings_.heldLock_) return;
  if (settings_.path_.empty()) {
    failure_ = {WriteProblem::kNoFolder, {}};
    return;
  }
  lock_ = std::make_unique<FolderWriteLock>(settings_.path_);
  if (!lock_->locked()) {
    failure_ = lock_->failure();
    return;
  }
  settings_.heldLock_ = lock_.get();
}

ProjectSettings::Hold::~Hold() {
  if (lock_ && settings_.heldLock_ == lock_.get()) settings_.heldLock_ = nullptr;
}

bool ProjectSettings::Hold::locked() const { return settings_.heldLock_ != nullptr; }

std::string SettingsPathFor(const std::string& programDir) { return ResolveFileNameIn(programDir, kSettingsFileName); }
