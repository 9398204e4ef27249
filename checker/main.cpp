// menucheck: checks a picture-menu project folder before it is handed on.
#include <iostream>

#include "checker/menu_check_command.h"
#include "platform/command_line_arguments.h"

int main(int argc, char** argv) { return RunMenuCheck(CommandLineArguments(argc, argv), std::cout, std::cerr); }
