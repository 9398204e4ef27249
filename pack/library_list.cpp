#include "pack/library_list.h"

#include <algorithm>
#include <sstream>

namespace {

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<ListedLibrary> ParseLibraryList(const std::string& text) {
  std::vector<ListedLibrary> libraries;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Headers start at the line's start; libraries are indented.
    if (line.empty() || (line.front() != '\t' && line.front() != ' ')) continue;
    std::istringstream words(line);
    std::string first;
    std::string second;
    std::string third;
    words >> first >> second >> third;
    ListedLibrary library;
    if (second == "=>") {
      library.name = first;
      if (third.starts_with("/")) library.path = third;
    } else if (first.starts_with("/")) {
      library.name = FileNameOf(first);
      library.path = first;
    } else {
      continue;  // linux-vdso.so.1 and its kind: given by the kernel
    }
    const bool known = std::any_of(libraries.begin(), libraries.end(),
                                   [&](const ListedLibrary& listed) { return listed.name == library.name; });
    if (!known) libraries.push_back(std::move(library));
  }
  return libraries;
}
