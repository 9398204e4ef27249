#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/expected.h"
#include "pack/pack_plan.h"

// The hand-on runtime, gathered from the system the pack runs on: at the
// top of the copy only what a person starts or reads (a starter per
// program, autorun.sh; the note to the receiver is the pack's); everything else in
// menurun-runtime/: the programs, every shared library they load (the C
// library and its loader apart, in libc/), Qt's X11 platform plugin and its
// multimedia backend, the GStreamer plugins the player's clips and sounds
// need, a font with its configuration, the start script, and the copyright
// file and version of each package those files came from. No symbolic
// links and no names that differ only in letter case, as FAT has neither.

// The folder beside the starters, as the programs look for it.
inline constexpr char kRuntimeFolder[] = "menurun-runtime";
// The programs of ours, each with its starter of the same name.
inline constexpr const char* kLinuxPrograms[] = {"menurun", "spotedit", "menucheck"};
// The files of ours at the copy's top besides the starters.
inline constexpr char kAutorunScript[] = "autorun.sh";
inline constexpr char kReceiverNote[] = "menurun-bundle.txt";

struct GatheredRuntime {
  PackPlan plan;
  std::vector<std::string> warnings;
};

// `programs` is the folder that holds the three programs.
Expected<GatheredRuntime, std::string> GatherRuntime(const std::filesystem::path& programs);
