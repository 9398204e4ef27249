#include "platform/program_file.h"

#include <utility>

ProgramFile ClassifyProgramFile(const std::string& path) { return PlanProgram(path).kind; }

std::optional<std::vector<std::string>> ProgramCommandLine(const std::string& path,
                                                            const std::vector<std::string>& arguments) {
  ProgramPlan plan = PlanProgram(path);
  if (plan.kind == ProgramFile::NotAProgram) return std::nullopt;
  plan.command.insert(plan.command.end(), arguments.begin(), arguments.end());
  return std::move(plan.command);
}
