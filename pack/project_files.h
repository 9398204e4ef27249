#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/expected.h"
#include "pack/pack_plan.h"

// The project folder's files as a copy takes them, with their permissions
// (so that the programs a hotspot starts keep their execute bits). Left
// out at the folder's top, whatever their letter case: the names in
// `leftOut` (what the pack brings anew: the starters, the runtime folder,
// autorun.sh, the note to the receiver, the Windows programs when it
// carries them), the pack itself and the player's debug log. A link is
// copied as the file it leads to; a link to a folder, a link that leads
// nowhere and anything that is no file or folder are left out with a
// warning. A file or folder that cannot be read stops the pack.
struct ProjectFiles {
  PackPlan plan;
  std::vector<std::string> warnings;
};

Expected<ProjectFiles, std::string> ListProjectFiles(const std::filesystem::path& project,
                                                     const std::vector<std::string>& leftOut);

// The pack's own program, never copied from a project.
inline constexpr char kPackProgram[] = "menurun-pack";
