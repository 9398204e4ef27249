#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/expected.h"
#include "pack/pack_plan.h"

// What a runtime owes to the packages it carries files of: each one's
// copyright file in menurun-runtime/licences/ and a manifest of their
// versions, which is what a receiver needs to ask Debian for their source.
// `sources` are the files copied from this system; dpkg names their
// packages. A package without a copyright file is a warning.
Expected<PackPlan, std::string> LicencesOf(const std::vector<std::filesystem::path>& sources,
                                           std::vector<std::string>& warnings);
