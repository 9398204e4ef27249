#include "tests/support/child_role.h"

#include <iostream>
#include <map>
#include <string_view>

namespace {

constexpr std::string_view kRoleOption = "--menurun-child-role=";

// Filled while the program's constants are made, read once main runs.
std::map<std::string, ChildRoleBody>& Roles() {
  static std::map<std::string, ChildRoleBody> roles;
  return roles;
}

}  // namespace

ChildRole::ChildRole(const char* name, ChildRoleBody body) { Roles()[name] = body; }

std::optional<PipedProgram> StartChildRole(const std::string& name, const std::vector<std::string>& arguments) {
  std::vector<std::string> line{std::string(kRoleOption) + name};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return PipedProgram::Start(ThisProgram(), line);
}

std::optional<int> RunChildRoleOfCommandLine(int argc, char** argv) {
  if (argc < 2 || !std::string_view(argv[1]).starts_with(kRoleOption)) return std::nullopt;
  const std::string name(std::string_view(argv[1]).substr(kRoleOption.size()));
  const auto role = Roles().find(name);
  if (role == Roles().end()) {
    std::cerr << "no child role " << name << "\n";
    return 125;
  }
  const int status = role->second(std::vector<std::string>(argv + 2, argv + argc));
  std::cout.flush();
  return status;
}
