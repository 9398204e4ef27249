#include "platform/program_file.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "base/ascii_names.h"
#include "base/regular_file.h"

namespace {

// The kernel reads no more of a "#!" line than this.
constexpr std::size_t kScriptLineLimit = 256;
// No loader path is longer; more program headers than this are no real program.
constexpr std::size_t kLoaderPathLimit = 4096;
constexpr std::size_t kProgramHeaderLimit = 256;

// Up to `length` bytes from the start; empty on a read fault.
std::string Head(const RegularFile& file, std::size_t length) {
  std::string head(length, '\0');
  head.resize(file.ReadUpTo(head.data(), length, 0).value_or(0));
  return head;
}

// Some execute bit, and one that the caller may use.
bool IsExecutable(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return false;
  return ::access(path.c_str(), X_OK) == 0;
}

// The loader named by a 64-bit ELF program's PT_INTERP header; none for a
// static program or anything malformed.
std::optional<std::string> ElfLoader(const RegularFile& file) {
  Elf64_Ehdr header{};
  if (!file.ReadAt(&header, sizeof header, 0)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return std::nullopt;
  if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum > kProgramHeaderLimit) return std::nullopt;
  for (std::uint64_t index = 0; index < header.e_phnum; ++index) {
    Elf64_Phdr program{};
    if (!file.ReadAt(&program, sizeof program, header.e_phoff + index * sizeof program)) return std::nullopt;
    if (program.p_type != PT_INTERP) continue;
    if (program.p_filesz < 2 || program.p_filesz > kLoaderPathLimit) return std::nullopt;
    std::string loader(program.p_filesz, '\0');
    if (!file.ReadAt(loader.data(), loader.size(), program.p_offset)) return std::nullopt;
    loader.resize(std::strlen(loader.c_str()));  // stored with its terminating zero
    if (loader.empty() || loader.front() != '/') return std::nullopt;
    return loader;
  }
  return std::nullopt;
}

// The interpreter and its one optional argument from a "#!" line, split as
// the kernel splits it: the first word, then the rest without its blanks.
std::optional<std::vector<std::string>> ScriptInterpreter(const RegularFile& file) {
  const std::string head = Head(file, kScriptLineLimit);
  if (head.size() < 2 || head.compare(0, 2, "#!") != 0) return std::nullopt;
  const std::size_t lineEnd = head.find('\n');
  std::string line = head.substr(2, lineEnd == std::string::npos ? std::string::npos : lineEnd - 2);
  while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.pop_back();
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  if (end == start) return std::nullopt;
  std::vector<std::string> interpreter{line.substr(start, end - start)};
  while (end < line.size() && IsBlank(line[end])) ++end;
  if (end < line.size()) interpreter.push_back(line.substr(end));
  return interpreter;
}

}  // namespace

bool IsForeignProgramName(const std::string& file) {
  for (const char* suffix : {".exe", ".com", ".bat"}) {
    if (EndsWithIgnoringCase(file, suffix)) return true;
  }
  return false;
}

ProgramPlan PlanProgram(const std::string& path) {
  const std::optional<RegularFile> file = RegularFile::Open(path);
  if (!file) return {};
  if (IsExecutable(path)) return {ProgramFile::Executable, {path}};
  if (std::optional<std::string> loader = ElfLoader(*file)) return {ProgramFile::ElfWithoutExecuteBit, {*loader, path}};
  if (std::optional<std::vector<std::string>> interpreter = ScriptInterpreter(*file)) {
    interpreter->push_back(path);
    return {ProgramFile::ScriptWithoutExecuteBit, std::move(*interpreter)};
  }
  return {};
}
