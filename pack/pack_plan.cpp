#include "pack/pack_plan.h"

#include <algorithm>

void PackPlan::AddCopy(std::string target, const std::filesystem::path& source, std::uintmax_t size,
                       std::filesystem::perms permissions) {
  files_.push_back(PlannedFile{std::move(target), source, {}, permissions, false, size});
}

void PackPlan::AddProgram(std::string target, const std::filesystem::path& source, std::uintmax_t size) {
  files_.push_back(PlannedFile{std::move(target), source, {}, kProgramPermissions, true, size});
}

void PackPlan::AddText(std::string target, std::string text, bool executable) {
  const std::uintmax_t size = text.size();
  files_.push_back(PlannedFile{std::move(target), {}, std::move(text),
                               executable ? kProgramPermissions : kPlainFilePermissions, false, size});
}

void PackPlan::Append(const PackPlan& other) { files_.insert(files_.end(), other.files_.begin(), other.files_.end()); }

std::uintmax_t PackPlan::bytes() const {
  std::uintmax_t total = 0;
  for (const PlannedFile& file : files_) total += file.size;
  return total;
}

bool PackPlan::Holds(const std::string& target) const {
  return std::any_of(files_.begin(), files_.end(), [&](const PlannedFile& file) { return file.target == target; });
}
