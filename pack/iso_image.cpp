#include "pack/iso_image.h"

#include <fstream>
#include <system_error>

#include "checker/terminal_text.h"
#include "pack/child_program.h"

namespace fs = std::filesystem;

namespace {

constexpr char kApplication[] = "MENURUN-PACK";
// The primary volume descriptor lies at 32768: "CD001" from its second
// byte, the application identifier from byte 574.
constexpr std::streamoff kDescriptor = 32768;
constexpr std::streamoff kApplicationField = kDescriptor + 574;

std::string Shown(const fs::path& path) { return "\"" + TerminalText(path.string()) + "\""; }

bool IsPackImage(const fs::path& image) {
  std::ifstream file(image, std::ios::binary);
  char identifier[5] = {};
  file.seekg(kDescriptor + 1);
  file.read(identifier, sizeof identifier);
  char application[sizeof kApplication - 1] = {};
  file.seekg(kApplicationField);
  file.read(application, sizeof application);
  return file && std::string_view(identifier, sizeof identifier) == "CD001" &&
         std::string_view(application, sizeof application) == kApplication;
}

}  // namespace

std::optional<std::string> ImageWriterProblem() {
  const ChildOutcome version = RunChildProgram({"xorriso", "-version"});
  if (version.end == ChildEnd::NotFound)
    return "--iso writes the image with xorriso, which is not installed: apt install xorriso";
  if (version.end != ChildEnd::Exited || version.status != 0) return "xorriso cannot be run: " + version.errors;
  return std::nullopt;
}

std::optional<FolderProblem> InspectImageFile(const fs::path& image, bool replace) {
  std::error_code error;
  const fs::file_status status = fs::status(image, error);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (!fs::is_regular_file(status) || !IsPackImage(image))
    return FolderProblem{FolderRefusal::NotUsable, Shown(image) + " is there and is no image a pack wrote"};
  if (!replace)
    return FolderProblem{FolderRefusal::EarlierPack, Shown(image) + " holds an earlier hand-on copy: --replace replaces it"};
  return std::nullopt;
}

Expected<std::uintmax_t, std::string> WriteIsoImage(const fs::path& folder, const fs::path& image,
                                                    const std::string& label) {
  fs::path partial = image;
  partial += ".partial";
  const ChildOutcome written = RunChildProgram({"xorriso", "-as", "mkisofs", "-quiet", "-input-charset", "utf-8",
                                                "-R", "-J", "-V", label, "-A", kApplication, "-o", partial.string(),
                                                folder.string()});
  std::error_code error;
  if (written.end != ChildEnd::Exited || written.status != 0) {
    fs::remove(partial, error);
    return Unexpected<std::string>{"xorriso could not write " + Shown(image) + ": " + TerminalText(written.errors)};
  }
  fs::rename(partial, image, error);
  if (error) {
    fs::remove(partial, error);
    return Unexpected<std::string>{Shown(image) + " cannot be written: " + error.message()};
  }
  return fs::file_size(image, error);
}
