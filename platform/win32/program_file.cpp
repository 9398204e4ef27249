#include "platform/program_file.h"

#include "base/ascii_names.h"
#include "base/regular_file.h"

bool IsForeignProgramName(const std::string& /*file*/) { return false; }

// The files the system starts itself; no check of their contents, as
// Windows starts them by their name too.
ProgramPlan PlanProgram(const std::string& path) {
  if (!EndsWithIgnoringCase(path, ".exe") && !EndsWithIgnoringCase(path, ".com")) return {};
  if (!RegularFile::Open(path)) return {};
  return {ProgramFile::Executable, {path}};
}
