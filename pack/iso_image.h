#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "common/expected.h"
#include "pack/copy_folder.h"

// A hand-on copy as an ISO 9660 disc image, written by xorriso: Rock Ridge
// names keep the execute bits and the names as they are, Joliet names (at
// most 64 characters) are what Windows reads. Its application field names
// the pack, which is how a later pack with --replace knows the image as
// one of its own.

// Whether xorriso can be run; the text to show when it cannot.
std::optional<std::string> ImageWriterProblem();

// Whether `image` can be written: missing, or with --replace an image a
// pack wrote. Changes nothing.
std::optional<FolderProblem> InspectImageFile(const std::filesystem::path& image, bool replace);

// Writes `folder` into `image` under the volume label, through a
// temporary file beside it that only a complete image replaces `image`
// with. The image's size, or why it could not be written.
Expected<std::uintmax_t, std::string> WriteIsoImage(const std::filesystem::path& folder,
                                                    const std::filesystem::path& image, const std::string& label);
