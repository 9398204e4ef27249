#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Tests leave files and folders read-only on purpose; the owner gets full
// rights back on every folder of the tree (each before it is entered) so
// that removal reaches all of it, and the right to write every file, as
// Windows removes no read-only file. Links are not followed.
void RestoreOwnerRights(const fs::path& root) {
  std::error_code ignored;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
  std::error_code error;
  fs::recursive_directory_iterator entry(root, fs::directory_options::skip_permission_denied, error);
  for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::file_type type = entry->symlink_status(ignored).type();
    if (type == fs::file_type::directory)
      fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    else if (type == fs::file_type::regular)
      fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
  }
}

}  // namespace

// A random name tried until one is free: making a folder fails when the
// name is taken, so no other test or program can have it too.
TempFolder::TempFolder(const std::string& prefix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  for (int attempt = 0; !error && attempt < 100; ++attempt) {
    std::string name = prefix + "-";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    const fs::path candidate = base / name;
    if (!fs::create_directory(candidate, error)) continue;
    fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
    path_ = fs::canonical(candidate, error);
    if (error) path_ = candidate;
    return;
  }
  ADD_FAILURE() << "no temporary folder could be made in " << base << ": " << error.message();
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  RestoreOwnerRights(path_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Entries() const {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(path_, error); !error && entry != fs::directory_iterator(); entry.increment(error))
    names.push_back(entry->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
