#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/expected.h"
#include "pack/pack_plan.h"
#include "pack/progress_report.h"

// Writes the plan's files into the folder in the plan's order: the folders
// each needs, its bytes (copied in pieces, so that the progress moves and a
// cancel request is seen within a big clip), its permissions with the
// owner's write bit; programs of ours are stripped of their symbols where
// strip is installed. The bytes the folder holds afterwards; or at a
// cancel request or the first failure the text that tells it, and the
// folder is the caller's to take back.
Expected<std::uintmax_t, std::string> WritePlan(const PackPlan& plan, const std::filesystem::path& folder,
                                                ProgressReport& progress);
