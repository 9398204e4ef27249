#include "pack/runtime_licences.h"

#include <system_error>

#include "pack/child_program.h"
#include "pack/package_owners.h"
#include "pack/runtime_files.h"

namespace fs = std::filesystem;

namespace {

constexpr char kDocumentation[] = "/usr/share/doc/";

}  // namespace

Expected<PackPlan, std::string> LicencesOf(const std::vector<fs::path>& sources, std::vector<std::string>& warnings) {
  // dpkg may know a file by its path from before /usr was merged, so both
  // are asked.
  std::vector<std::string> query{"dpkg", "-S"};
  for (const fs::path& source : sources) {
    std::error_code error;
    const std::string real = fs::canonical(source, error).string();
    if (error) continue;
    query.push_back(real);
    if (real.starts_with("/usr/")) query.push_back(real.substr(4));
  }
  // dpkg -S ends with status 1 when some path is no package's.
  const ChildOutcome owners = RunChildProgram(query);
  if (owners.end != ChildEnd::Exited || owners.status > 1)
    return Unexpected<std::string>{"dpkg cannot tell which packages the runtime's files come from"};
  const std::vector<std::string> packages = ParsePackageOwners(owners.output);

  std::vector<std::string> versionQuery{"dpkg-query", "-W", "-f=${Package} ${Version}\\n"};
  versionQuery.insert(versionQuery.end(), packages.begin(), packages.end());
  const ChildOutcome versions = RunChildProgram(versionQuery);
  if (versions.end != ChildEnd::Exited || versions.status != 0)
    return Unexpected<std::string>{"dpkg-query cannot tell the versions of the runtime's packages"};

  PackPlan plan;
  const std::string licences = std::string(kRuntimeFolder) + "/licences/";
  for (const std::string& package : packages) {
    std::error_code error;
    const fs::path copyright = fs::canonical(kDocumentation + package + "/copyright", error);
    if (error || !fs::is_regular_file(copyright, error)) {
      warnings.push_back("the runtime carries files of " + package + ", whose copyright file is not in " +
                         kDocumentation + package + "/");
      continue;
    }
    plan.AddCopy(licences + package + ".txt", copyright, fs::file_size(copyright, error), kPlainFilePermissions);
  }
  plan.AddText(std::string(kRuntimeFolder) + "/manifest.txt",
               "Debian packages whose files this runtime carries (name version):\n" + versions.output);
  return plan;
}
