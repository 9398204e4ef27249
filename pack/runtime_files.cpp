#include "pack/runtime_files.h"

#include <set>
#include <sstream>
#include <system_error>

#include "pack/bundle_texts.h"
#include "pack/child_program.h"
#include "pack/library_list.h"
#include "pack/runtime_licences.h"

namespace fs = std::filesystem;

namespace {

const fs::path kMultiarch = "/usr/lib/x86_64-linux-gnu";
const fs::path kFonts = "/usr/share/fonts/truetype/dejavu";
// The dialogs' own face, MS Sans Serif, whose units the templates are laid
// out in (fonts-wine).
const fs::path kDialogFont = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Qt's plugins the programs load: the X11 platform, the multimedia
// backend on GStreamer, and the JPEG reader the editor makes BMPs of
// authors' JPEG pictures with (PNG is read by Qt itself). The backend
// brings along GStreamer's libraries, which the player opens itself at its
// first clip or sound (platform/qt/gst_libraries.h) and no program names.
const char* const kQtPlugins[] = {"platforms/libqxcb.so", "multimedia/libgstreamermediaplugin.so",
                                  "imageformats/libqjpeg.so"};
// Exactly the GStreamer plugins that reading AVI (MJPEG, Cinepak, Microsoft
// Video 1, raw) and WAV files and showing and sounding them need, through a
// sound server or, where none runs, ALSA; the two old codecs are decoded by
// the player itself.
const char* const kGstreamerPlugins[] = {
    "coreelements", "typefindfunctions", "playback", "app", "avi", "jpeg", "wavparse", "videoconvertscale",
    "audioconvert", "audioresample", "volume", "autodetect", "pulseaudio", "alsa",
};
const char* const kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSansCondensed.ttf"};

std::string InRuntime(const std::string& name) { return std::string(kRuntimeFolder) + "/" + name; }

std::uintmax_t SizeOf(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

// The files of the C library's package, by the paths dpkg knows them by
// and by the paths they really lie at (/usr is merged).
Expected<std::set<std::string>, std::string> CLibraryFiles() {
  const ChildOutcome listing = RunChildProgram({"dpkg-query", "-L", "libc6"});
  if (listing.end != ChildEnd::Exited || listing.status != 0)
    return Unexpected<std::string>{"dpkg-query cannot list the C library's files (is this a Debian system?)"};
  std::set<std::string> files;
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    files.insert(line);
    std::error_code error;
    const fs::path real = fs::canonical(line, error);
    if (!error) files.insert(real.string());
  }
  return files;
}

struct ElfFile {
  fs::path source;
  std::string target;
  bool ours;  // a program of ours, stripped; the others come stripped from their packages
};

Expected<std::vector<ElfFile>, std::string> ElfFiles(const fs::path& programs) {
  std::vector<ElfFile> files;
  for (const char* program : kLinuxPrograms) files.push_back({programs / program, InRuntime("bin/") + program, true});
  for (const char* plugin : kQtPlugins)
    files.push_back({kMultiarch / "qt6/plugins" / plugin, InRuntime("qt-plugins/") + plugin, false});
  for (const char* plugin : kGstreamerPlugins) {
    const std::string name = std::string("libgst") + plugin + ".so";
    files.push_back({kMultiarch / "gstreamer-1.0" / name, InRuntime("gstreamer/") + name, false});
  }
  for (const ElfFile& file : files) {
    std::error_code error;
    if (!fs::is_regular_file(file.source, error)) return Unexpected<std::string>{file.source.string() + " is missing"};
  }
  return files;
}

// The C library's own files go to libc/, so that where the bundled loader
// cannot run (execute bits lost) the host's loader takes lib/ with the
// host's own C library.
Expected<std::vector<fs::path>, std::string> AddLibraries(const std::vector<ElfFile>& elfFiles, PackPlan& plan) {
  const Expected<std::set<std::string>, std::string> cLibrary = CLibraryFiles();
  if (!cLibrary) return Unexpected<std::string>{cLibrary.error()};
  std::vector<std::string> command{"ldd"};
  for (const ElfFile& file : elfFiles) command.push_back(file.source.string());
  const ChildOutcome listed = RunChildProgram(command);
  if (listed.end != ChildEnd::Exited || listed.status != 0)
    return Unexpected<std::string>{"ldd cannot list the libraries of the programs and plugins: " + listed.errors};
  std::vector<fs::path> sources;
  for (const ListedLibrary& library : ParseLibraryList(listed.output)) {
    if (library.path.empty())
      return Unexpected<std::string>{"the programs need " + library.name + ", which this system does not have"};
    std::error_code error;
    const fs::path real = fs::canonical(library.path, error);
    if (error) return Unexpected<std::string>{library.path + " cannot be read"};
    const bool ofCLibrary = cLibrary->contains(real.string()) || cLibrary->contains(library.path);
    plan.AddCopy(InRuntime(ofCLibrary ? "libc/" : "lib/") + library.name, real, SizeOf(real),
                 fs::status(real, error).permissions());
    sources.push_back(real);
  }
  return sources;
}

std::string StarterText(const std::string& program) {
  std::string text(BundleText("starter.sh"));
  const std::string placeholder = "@PROGRAM@";
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
    text.replace(at, placeholder.size(), program);
  return text;
}

}  // namespace

Expected<GatheredRuntime, std::string> GatherRuntime(const fs::path& programs) {
  const Expected<std::vector<ElfFile>, std::string> elfFiles = ElfFiles(programs);
  if (!elfFiles) return Unexpected<std::string>{elfFiles.error()};
  GatheredRuntime runtime;
  PackPlan& plan = runtime.plan;
  std::vector<fs::path> systemFiles;
  for (const ElfFile& file : *elfFiles) {
    if (file.ours) {
      plan.AddProgram(file.target, file.source, SizeOf(file.source));
      continue;
    }
    std::error_code error;
    plan.AddCopy(file.target, file.source, SizeOf(file.source), fs::status(file.source, error).permissions());
    systemFiles.push_back(file.source);
  }
  const Expected<std::vector<fs::path>, std::string> libraries = AddLibraries(*elfFiles, plan);
  if (!libraries) return Unexpected<std::string>{libraries.error()};
  systemFiles.insert(systemFiles.end(), libraries->begin(), libraries->end());

  // The dialogs' font, a face for the rest, and a configuration that
  // knows only them.
  std::vector<fs::path> fonts{kDialogFont};
  for (const char* font : kFontFiles) fonts.push_back(kFonts / font);
  for (const fs::path& font : fonts) {
    std::error_code error;
    if (!fs::is_regular_file(font, error)) return Unexpected<std::string>{font.string() + " is missing"};
    plan.AddCopy(InRuntime("fonts/") + font.filename().string(), font, SizeOf(font), kPlainFilePermissions);
    systemFiles.push_back(font);
  }
  plan.AddText(InRuntime("fonts/fonts.conf"), std::string(BundleText("fonts.conf")));

  const Expected<PackPlan, std::string> licences = LicencesOf(systemFiles, runtime.warnings);
  if (!licences) return Unexpected<std::string>{licences.error()};
  plan.Append(*licences);

  plan.AddText(InRuntime("start.sh"), std::string(BundleText("start.sh")));
  for (const char* program : kLinuxPrograms) plan.AddText(program, StarterText(program), true);
  plan.AddText(kAutorunScript, std::string(BundleText("autorun.sh")), true);
  return runtime;
}
