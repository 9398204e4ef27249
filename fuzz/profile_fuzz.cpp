// The profile reader and writer on arbitrary file bytes: parse, write a key
// or delete a section (names and value taken from the input), parse again.
// A write changes at most the one line it writes and adds only the lines it
// needs, and its value reads back from the edited document and from a fresh
// parse alike; a deletion leaves every other section as it read before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii_names.h"
#include "common/profile_document.h"
#include "common/settings_file_text.h"
#include "fuzz/fuzz_input.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Names are compared without case and without the blanks around them.
bool SameName(std::string_view a, std::string_view b) { return EqualIgnoringCase(TrimBlanks(a), TrimBlanks(b)); }

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The edited document answers every lookup as a fresh parse of its bytes,
// line numbers included.
void RequireSameAnswers(const ProfileDocument& edited) {
  const ProfileDocument reparsed(edited.bytes());
  Require(edited.SectionNames() == reparsed.SectionNames());
  for (std::string_view section : reparsed.SectionNames()) {
    Require(edited.LineOfSection(section) == reparsed.LineOfSection(section));
    Require(edited.KeyNames(section) == reparsed.KeyNames(section));
    for (std::string_view key : reparsed.KeyNames(section)) {
      Require(edited.Find(section, key) == reparsed.Find(section, key));
      Require(edited.LineOfKey(section, key) == reparsed.LineOfKey(section, key));
    }
  }
}

// The settings file's text, UTF-16LE or not, gives back the file's bytes.
void RequireFileFormRoundTrip(const std::string& bytes) {
  SettingsFileForm form;
  const std::string text = DecodeSettingsFile(bytes, form);
  Require(EncodeSettingsFile(text, form) == bytes);
}

// after is before with one stretch replaced: the stretch removed holds no
// line end, so no other line changed, and what came in is no longer than
// a new header and key line with their line ends.
void RequireOneLineEdit(std::string_view before, std::string_view after, std::size_t longestAddition) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
  const std::string_view added = after.substr(prefix, after.size() - prefix - suffix);
  Require(removed.find_first_of("\r\n") == std::string_view::npos);
  Require(added.size() <= longestAddition);
}

void CheckWrite(const ProfileCase& input) {
  ProfileDocument document(input.document);
  const std::string before = document.bytes();
  if (!document.Write(input.section, input.key, input.value)) {
    Require(document.bytes() == before);
    return;
  }
  // "[section]" CR LF "key=value" CR LF, after a CR LF that ends the last line.
  const std::size_t longest = input.section.size() + input.key.size() + input.value.size() + 9;
  RequireOneLineEdit(before, document.bytes(), longest);

  const std::optional<std::string_view> stored = document.Find(input.section, input.key);
  Require(stored.has_value());
  const std::string_view value = TrimBlanks(input.value);
  // Outer quotes are taken off on reading; any other value reads back whole.
  const bool quoted = !value.empty() && (IsQuote(value.front()) || IsQuote(value.back()));
  if (!quoted) Require(*stored == value);
  Require(ProfileDocument(document.bytes()).Find(input.section, input.key) == stored);
  RequireSameAnswers(document);
  // A second write edits the document the first one edited in place.
  if (document.Write(input.key, input.section, input.value)) RequireSameAnswers(document);
}

void CheckDeleteSection(const ProfileCase& input) {
  const ProfileDocument original(input.document);
  ProfileDocument document(input.document);
  const bool existed = document.DeleteSection(input.section);
  const bool named = std::ranges::any_of(original.SectionNames(),
                                         [&](std::string_view name) { return SameName(name, input.section); });
  // An empty name may be refused even where a "[]" header exists.
  Require(existed ? named : !named || TrimBlanks(input.section).empty());
  if (!existed) Require(document.bytes() == input.document);

  const ProfileDocument reparsed(document.bytes());
  if (existed)
    for (std::string_view name : reparsed.SectionNames()) Require(!SameName(name, input.section));
  for (std::string_view section : original.SectionNames()) {
    if (SameName(section, input.section)) continue;
    for (std::string_view key : original.KeyNames(section))
      Require(reparsed.Find(section, key) == original.Find(section, key));
  }
  RequireSameAnswers(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ProfileCase input = ReadProfileInput(data, size);
  RequireFileFormRoundTrip(input.document);
  if (input.operation == ProfileOperation::Write)
    CheckWrite(input);
  else
    CheckDeleteSection(input);
  return 0;
}
