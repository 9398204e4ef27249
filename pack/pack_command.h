#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "pack/hand_on_pack.h"

// menurun-pack [--force] [--replace] [--iso FILE] [--windows FOLDER]
//              [--progress-lines] PROJECT [DEST]
// The exit status is a PackStatus (hand_on_pack.h).

// `arguments` without the program's name. Progress goes to `errors` on
// one line written over when it is a terminal, to `out` as lines with
// --progress-lines, nowhere otherwise.
int RunPack(const std::vector<std::string>& arguments, const PackSources& sources, bool errorsIsTerminal,
            std::ostream& out, std::ostream& errors);
