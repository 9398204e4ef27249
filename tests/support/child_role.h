#pragma once
// The part of a test that has to run in a process of its own (a writer to
// kill half-way, a second program holding a lock): a role, registered
// under a name, that the test program runs instead of its tests when it is
// started again with --menurun-child-role=NAME. The role's standard output
// reaches the test that started it.
//
//   const ChildRole kWriter("writer", [](const std::vector<std::string>& arguments) { ...; return 0; });
//   std::optional<PipedProgram> child = StartChildRole("writer", {path});
#include <optional>
#include <string>
#include <vector>

#include "tests/support/piped_program.h"

// The role's exit status is the child's.
using ChildRoleBody = int (*)(const std::vector<std::string>& arguments);

class ChildRole {
 public:
  // Registers the role; made as a constant at namespace scope.
  ChildRole(const char* name, ChildRoleBody body);
};

std::optional<PipedProgram> StartChildRole(const std::string& name, const std::vector<std::string>& arguments);

// For the tests' main: the exit status of the role the command line names,
// after running it, or nothing when it names none.
std::optional<int> RunChildRoleOfCommandLine(int argc, char** argv);
