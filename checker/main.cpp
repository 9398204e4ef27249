// menucheck: checks a picture-menu project folder before it is handed on.
#include <iostream>
#include <string>
#include <vector>

#include "checker/menu_check_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return RunMenuCheck(arguments, std::cout, std::cerr);
}
