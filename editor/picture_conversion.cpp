#include "editor/picture_conversion.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "base/ascii_names.h"
#include "base/file_names.h"
#include "base/file_path.h"
#include "common/bmp_encoding.h"

namespace {

namespace fs = std::filesystem;

std::string NameOf(const std::string& path) { return path.substr(DirectoryOf(path).size()); }

// The name a picture under the BMP's name is kept as: its own extension,
// and a number before it where that name is taken.
std::string KeptName(const std::string& target, ForeignFormat format) {
  const std::string stem = target.substr(0, target.size() - std::string(".bmp").size());
  const std::string extension = format == ForeignFormat::Png ? ".png" : ".jpg";
  std::error_code error;
  std::string name = stem + extension;
  for (int number = 2; fs::exists(SystemPath(name), error); ++number) name = stem + "-" + std::to_string(number) + extension;
  return name;
}

// The whole file or nothing: written beside it under a passing name first.
bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string passing = path + ".part";
  {
    std::ofstream out(SystemPath(passing), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out.fail()) {
      std::error_code ignored;
      fs::remove(SystemPath(passing), ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(SystemPath(passing), SystemPath(path), error);
  if (error) fs::remove(SystemPath(passing), error);
  return !error;
}

}  // namespace

std::string BmpNameFor(const std::string& path) {
  if (EndsWithIgnoringCase(path, ".bmp")) return path;
  const std::string folder = DirectoryOf(path);
  const std::string name = path.substr(folder.size());
  const std::size_t dot = name.rfind('.');
  return folder + (dot == std::string::npos ? name : name.substr(0, dot)) + ".bmp";
}

std::optional<ConversionPlan> PlanConversion(const std::string& target) {
  std::error_code error;
  const std::string existing = ResolveFileName(target);
  if (fs::is_regular_file(SystemPath(existing), error)) {
    const std::optional<ForeignFormat> format = ForeignFormatOfFile(existing);
    if (!format) return std::nullopt;
    return ConversionPlan{existing, existing, *format, KeptName(existing, *format)};
  }
  const std::optional<std::string> beside = ForeignPictureFor(target);
  if (!beside) return std::nullopt;
  const std::optional<ForeignFormat> format = ForeignFormatOfFile(*beside);
  if (!format) return std::nullopt;
  return ConversionPlan{target, *beside, *format, std::nullopt};
}

std::string CarryOut(const ConversionPlan& plan, const RgbPicture& picture) {
  const std::optional<std::vector<std::uint8_t>> bytes = EncodeBmp(picture);
  if (!bytes)
    return NameOf(plan.source) + " is larger than " + std::to_string(kLargestEncodedSide) + " pixels on a side, so no " +
           "BMP was made of it.";
  std::error_code error;
  if (plan.keptAs) {
    fs::rename(SystemPath(plan.source), SystemPath(*plan.keptAs), error);
    if (error) return NameOf(plan.source) + " could not be renamed to " + NameOf(*plan.keptAs) + ", so no BMP was made.";
  }
  if (WriteWhole(plan.target, *bytes)) return "";
  if (plan.keptAs) fs::rename(SystemPath(*plan.keptAs), SystemPath(plan.source), error);
  return NameOf(plan.target) + " could not be written in its folder, so no BMP was made.";
}
