// menurun-pack: a project and the hand-on runtime, into a folder or a disc image.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "pack/cancel_request.h"
#include "pack/pack_command.h"
#include "pack/terminal.h"

int main(int argc, char** argv) {
  WatchForCancelRequests();
  std::error_code error;
  // Linux tells where the program file lies, however it was started.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return RunPack(arguments, SourcesBeside(self), StandardErrorIsTerminal(), std::cout, std::cerr);
}
