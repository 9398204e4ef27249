#pragma once
// A Windows profile (INI) file held as its bytes, read and edited the way
// files written by Windows programs and by hand are.
//
// Reading:
// - Lines end with CR LF, LF or a lone CR; a last line without an end counts.
// - Blanks and tabs around section names, key names and values are dropped,
//   from the file's names and from the names asked for alike.
// - A line whose first non-blank character is ';' is a comment. Nothing is
//   a comment after a value, and '#' is ordinary text.
// - A header is '[' after optional blanks; the name ends at the first ']'
//   or at the line's end, and the rest of the line is ignored.
// - Lines before the first header belong to no section and are never found.
// - Inside a section a line holding '=' is a key: its name is the text before
//   the first '=', its value the text after it, less one matching pair of
//   double or single quotes around the whole value. A line without '=' is no
//   key (and no value can be found for it).
// - Names match without regard to ASCII letter case. Of two sections with
//   one name, and of two keys with one name in a section, the first counts.
//
// Every section and key knows the line it stands on, counted as above.
//
// Writing changes only the bytes it has to:
// - A new file is "[Section]" CR LF "key=value" CR LF, without blank lines.
// - A new section goes at the end of the file; an unterminated last line is
//   first ended with CR LF. A new key goes right after the last key line of
//   its section, or right after the header when it has none.
// - A new value replaces the old one in place: the line keeps its position,
//   the file's spelling of section and key, the blanks before the value and
//   its own line end. Values are stored exactly as given (so blanks around a
//   value, and outer quotes, are dropped again when it is read).
// - Deleting a section removes every section of that name, each with its
//   header and all its lines up to the next header.
// - Deleting a key removes its line (the first of that name), line end and
//   all; the section stays, also when it is left without keys.
// - A write that could not be read back as asked changes nothing and
//   returns false: an empty name, a line break in a name or value, ']' in a
//   section name, '=' in a key name, a key name starting with ';' or '['.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ascii_names.h"

class ProfileDocument {
  struct Section;

 public:
  ProfileDocument() = default;  // the empty file
  explicit ProfileDocument(std::string bytes);

  const std::string& bytes() const { return bytes_; }

  // The value of the key in the section, or nothing when either is missing.
  // The view lives as long as the document is not changed.
  [[nodiscard]] std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  // The keys of one section, to look up many of them with one lookup of the
  // section (the player reads 50 keys of each menu section); a missing
  // section has none. Lives as long as the document is not changed.
  class SectionKeys {
   public:
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view key) const;

   private:
    friend class ProfileDocument;
    SectionKeys(const ProfileDocument& document, const Section* section) : document_(document), section_(section) {}
    const ProfileDocument& document_;
    const Section* section_;
  };
  SectionKeys Keys(std::string_view section) const { return SectionKeys(*this, FindSection(section)); }

  // The names of the sections, and of the keys of one section, as the file
  // spells them, in file order; each name once (the first of duplicates).
  std::vector<std::string_view> SectionNames() const;
  std::vector<std::string_view> KeyNames(std::string_view section) const;

  // The line (1 for the first) that holds the section's header or the key's
  // entry, of the first of that name; nothing when it is missing.
  [[nodiscard]] std::optional<std::size_t> LineOfSection(std::string_view section) const;
  [[nodiscard]] std::optional<std::size_t> LineOfKey(std::string_view section, std::string_view key) const;

  // A new value, key or section costs what moving the later bytes costs;
  // the file is not parsed again.
  [[nodiscard]] bool Write(std::string_view section, std::string_view key, std::string_view value);
  // False when there was no such section.
  [[nodiscard]] bool DeleteSection(std::string_view section);
  // False when there was no such key.
  [[nodiscard]] bool DeleteKey(std::string_view section, std::string_view key);

  // Counts the changes of the bytes: a write of the value a key already
  // has leaves it as it was.
  std::uint64_t revision() const { return revision_; }

 private:
  struct Span {
    std::size_t begin = 0;
    std::size_t size = 0;
  };
  // Every byte offset and line number of these two is moved by
  // ShiftFrom() when bytes before it change: a new one must be added there.
  // A key line's offsets and line number count from its section's header,
  // so that a change moves only the sections after it and the keys after it
  // in its own section.
  struct KeyLine {
    Span name;
    bool firstOfName = false;
    Span value;                      // without blanks and outer quotes
    std::size_t replaceBegin = 0;    // first byte after '=' and its blanks
    std::size_t contentEnd = 0;      // where the line end begins
    std::size_t lineNumber = 0;
  };
  struct Section {
    Span name;
    bool firstOfName = false;
    std::size_t begin = 0;           // start of the header line
    std::size_t end = 0;             // start of the next header, or the file's end
    std::size_t insertAt = 0;        // end of the last key line, or of the header
    std::size_t lineNumber = 0;      // of the header
    std::size_t insertLine = 0;      // the number a line put at insertAt gets
    std::vector<KeyLine> keys;
    std::unordered_map<std::string, std::size_t, IgnoreCaseHash, IgnoreCaseEqual> keyIndex;  // first wins
  };

  void Parse();
  // Parses the lines from `begin` to the end of the bytes, after those
  // parsed already; `lineNumber` is the first one's.
  void ParseFrom(std::size_t begin, std::size_t lineNumber);
  void ParseLine(std::size_t begin, std::size_t contentEnd, std::size_t lineEnd, std::size_t lineNumber);
  // The key line whose '=' is at `equals`, its content ending at `contentEnd`.
  KeyLine MakeKeyLine(std::size_t first, std::size_t equals, std::size_t contentEnd, std::size_t lineNumber) const;
  Span TrimmedSpan(std::size_t begin, std::size_t end) const;
  // Replaces bytes and parses the whole file again.
  void Replace(std::size_t begin, std::size_t size, std::string_view text);
  // Adds `delta` bytes to every offset from `from` on and `lines` to the
  // line numbers of what lies there.
  void ShiftFrom(std::size_t from, std::ptrdiff_t delta, std::size_t lines);
  void ReplaceValue(Section& section, KeyLine& line, std::string_view value);
  // Adds the key line, made with offsets and line number of the file, as the
  // section's last.
  void AddKey(Section& section, KeyLine key);
  // The key line, made with offsets and line number of the file, counted
  // from the section's header instead.
  static KeyLine RelativeTo(const Section& section, KeyLine key);
  std::string_view KeyText(const Section& section, Span span) const {
    return Text(Span{section.begin + span.begin, span.size});
  }
  void InsertKeyLine(Section& section, std::string_view key, std::string_view value);
  void AppendSection(std::string_view section, std::string_view key, std::string_view value);
  void Changed();
  // Spans come from parsing these very bytes, so they lie inside them.
  std::string_view Text(Span span) const { return std::string_view(bytes_.data() + span.begin, span.size); }
  const Section* FindSection(std::string_view name) const;
  const KeyLine* FindKey(const Section& section, std::string_view name) const;
  // The text to put before new lines at `position` (a line end) so that
  // they start on a line of their own.
  std::string_view LineBreakBefore(std::size_t position) const;

  std::string bytes_;
  std::uint64_t revision_ = 0;
  std::size_t lineCount_ = 0;     // lines parsed, the last one without its end too
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t, IgnoreCaseHash, IgnoreCaseEqual> sectionIndex_;  // first wins
};
