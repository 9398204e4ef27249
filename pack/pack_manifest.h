#pragma once
#include <optional>
#include <string>
#include <vector>

// The list of what a pack wrote, its last file, so that a later pack with
// --replace knows the folder as one of its own: a first line that names
// it, then one file's place per line ('\n' and '\\' in a name escaped as
// "\n" and "\\").
inline constexpr char kManifestFile[] = "menurun-runtime/packed-files.txt";

std::string ManifestText(const std::vector<std::string>& targets);

// The places the manifest lists (itself among them), or no value when the
// text is no pack's manifest.
std::optional<std::vector<std::string>> ReadManifest(const std::string& text);
