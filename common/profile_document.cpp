#include "common/profile_document.h"

#include <cstddef>
#include <utility>

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool IsWritableSectionName(std::string_view name) {
  return !name.empty() && !HasLineBreak(name) && name.find(']') == std::string_view::npos;
}

bool IsWritableKeyName(std::string_view name) {
  return !name.empty() && !HasLineBreak(name) && name.find('=') == std::string_view::npos && name.front() != ';' &&
         name.front() != '[';
}

}  // namespace

ProfileDocument::ProfileDocument(std::string bytes) : bytes_(std::move(bytes)) { Parse(); }

void ProfileDocument::Changed() { ++revision_; }

void ProfileDocument::Parse() {
  sections_.clear();
  sectionIndex_.clear();
  lineCount_ = 0;
  ParseFrom(0, 1);
}

void ProfileDocument::ParseFrom(std::size_t begin, std::size_t lineNumber) {
  std::size_t lineStart = begin;
  while (lineStart < bytes_.size()) {
    std::size_t contentEnd = lineStart;
    while (contentEnd < bytes_.size() && !IsLineBreak(bytes_[contentEnd])) ++contentEnd;
    std::size_t lineEnd = contentEnd;
    if (lineEnd < bytes_.size()) {
      const bool crlf = bytes_[lineEnd] == '\r' && lineEnd + 1 < bytes_.size() && bytes_[lineEnd + 1] == '\n';
      lineEnd += crlf ? 2 : 1;
    }
    ParseLine(lineStart, contentEnd, lineEnd, lineNumber);
    lineStart = lineEnd;
    lineCount_ = lineNumber++;
  }
  if (!sections_.empty()) sections_.back().end = bytes_.size();
}

void ProfileDocument::ParseLine(std::size_t begin, std::size_t contentEnd, std::size_t lineEnd,
                                std::size_t lineNumber) {
  std::size_t first = begin;
  while (first < contentEnd && IsBlank(bytes_[first])) ++first;
  if (first == contentEnd || bytes_[first] == ';') return;
  const std::string_view content = std::string_view(bytes_).substr(first, contentEnd - first);

  if (content.front() == '[') {
    const std::size_t close = content.find(']');
    const std::size_t nameEnd = close == std::string_view::npos ? contentEnd : first + close;
    if (!sections_.empty()) sections_.back().end = begin;
    Section section;
    section.name = TrimmedSpan(first + 1, nameEnd);
    section.begin = begin;
    section.insertAt = lineEnd;
    section.lineNumber = lineNumber;
    section.insertLine = lineNumber + 1;
    section.firstOfName = sectionIndex_.try_emplace(std::string(Text(section.name)), sections_.size()).second;
    sections_.push_back(std::move(section));
    return;
  }

  const std::size_t equals = content.find('=');
  if (sections_.empty() || equals == std::string_view::npos) return;
  const KeyLine key = MakeKeyLine(first, first + equals, contentEnd, lineNumber);
  Section& section = sections_.back();
  AddKey(section, key);
  section.insertAt = lineEnd;
  section.insertLine = lineNumber + 1;
}

ProfileDocument::KeyLine ProfileDocument::MakeKeyLine(std::size_t first, std::size_t equals, std::size_t contentEnd,
                                                      std::size_t lineNumber) const {
  KeyLine key;
  key.name = TrimmedSpan(first, equals);
  key.value = TrimmedSpan(equals + 1, contentEnd);
  if (key.value.size >= 2) {
    const char open = bytes_[key.value.begin];
    if ((open == '"' || open == '\'') && bytes_[key.value.begin + key.value.size - 1] == open) {
      key.value.begin += 1;
      key.value.size -= 2;
    }
  }
  key.replaceBegin = equals + 1;
  while (key.replaceBegin < contentEnd && IsBlank(bytes_[key.replaceBegin])) ++key.replaceBegin;
  key.contentEnd = contentEnd;
  key.lineNumber = lineNumber;
  return key;
}

void ProfileDocument::AddKey(Section& section, KeyLine key) {
  key.firstOfName = section.keyIndex.try_emplace(std::string(Text(key.name)), section.keys.size()).second;
  section.keys.push_back(RelativeTo(section, key));
}

ProfileDocument::KeyLine ProfileDocument::RelativeTo(const Section& section, KeyLine key) {
  key.name.begin -= section.begin;
  key.value.begin -= section.begin;
  key.replaceBegin -= section.begin;
  key.contentEnd -= section.begin;
  key.lineNumber -= section.lineNumber;
  return key;
}

ProfileDocument::Span ProfileDocument::TrimmedSpan(std::size_t begin, std::size_t end) const {
  while (begin < end && IsBlank(bytes_[begin])) ++begin;
  while (end > begin && IsBlank(bytes_[end - 1])) --end;
  return Span{begin, end - begin};
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) const {
  const auto found = sectionIndex_.find(TrimBlanks(name));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const ProfileDocument::KeyLine* ProfileDocument::FindKey(const Section& section, std::string_view name) const {
  const auto found = section.keyIndex.find(TrimBlanks(name));
  return found == section.keyIndex.end() ? nullptr : &section.keys[found->second];
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view section, std::string_view key) const {
  return Keys(section).Find(key);
}

std::optional<std::string_view> ProfileDocument::SectionKeys::Find(std::string_view key) const {
  if (section_ == nullptr) return std::nullopt;
  const KeyLine* line = document_.FindKey(*section_, key);
  if (line == nullptr) return std::nullopt;
  return document_.KeyText(*section_, line->value);
}

std::vector<std::string_view> ProfileDocument::SectionNames() const {
  std::vector<std::string_view> names;
  for (const Section& section : sections_) {
    if (section.firstOfName) names.push_back(Text(section.name));
  }
  return names;
}

std::vector<std::string_view> ProfileDocument::KeyNames(std::string_view section) const {
  std::vector<std::string_view> names;
  const Section* found = FindSection(section);
  if (found == nullptr) return names;
  for (const KeyLine& key : found->keys) {
    if (key.firstOfName) names.push_back(KeyText(*found, key.name));
  }
  return names;
}

std::optional<std::size_t> ProfileDocument::LineOfSection(std::string_view section) const {
  const Section* found = FindSection(TrimBlanks(section));
  if (found == nullptr) return std::nullopt;
  return found->lineNumber;
}

std::optional<std::size_t> ProfileDocument::LineOfKey(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(TrimBlanks(section));
  const KeyLine* line = found == nullptr ? nullptr : FindKey(*found, TrimBlanks(key));
  if (line == nullptr) return std::nullopt;
  return found->lineNumber + line->lineNumber;
}

std::string_view ProfileDocument::LineBreakBefore(std::size_t position) const {
  return position > 0 && !IsLineBreak(bytes_[position - 1]) ? "\r\n" : "";
}

bool ProfileDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  if (!IsWritableSectionName(section) || !IsWritableKeyName(key) || HasLineBreak(value)) return false;

  const Section* found = FindSection(section);
  if (found == nullptr) {
    AppendSection(section, key, value);
    return true;
  }
  Section& target = sections_[static_cast<std::size_t>(found - sections_.data())];
  if (const KeyLine* line = FindKey(target, key)) {
    ReplaceValue(target, target.keys[static_cast<std::size_t>(line - target.keys.data())], value);
    return true;
  }
  InsertKeyLine(target, key, value);
  return true;
}

void ProfileDocument::ShiftFrom(std::size_t from, std::ptrdiff_t delta, std::size_t lines) {
  const auto move = [delta](std::size_t& offset) {
    offset = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + delta);
  };
  for (Section& section : sections_) {
    if (section.end < from) continue;
    if (section.begin >= from) {
      // Its keys count from its header, so they move with it.
      move(section.begin);
      move(section.name.begin);
      move(section.end);
      move(section.insertAt);
      section.lineNumber += lines;
      section.insertLine += lines;
      continue;
    }
    // The section the change is in.
    move(section.end);
    if (section.insertAt >= from) {
      move(section.insertAt);
      section.insertLine += lines;
    }
    const std::size_t inside = from - section.begin;
    const auto moveInside = [&move, inside](std::size_t& offset) {
      if (offset >= inside) move(offset);
    };
    for (KeyLine& key : section.keys) {
      if (key.contentEnd < inside) continue;
      if (key.name.begin >= inside) key.lineNumber += lines;
      moveInside(key.name.begin);
      moveInside(key.value.begin);
      moveInside(key.replaceBegin);
      moveInside(key.contentEnd);
    }
  }
}

void ProfileDocument::ReplaceValue(Section& section, KeyLine& line, std::string_view value) {
  const std::size_t base = section.begin;  // before the change, so it stays
  const std::size_t begin = base + line.replaceBegin;
  const std::size_t oldSize = line.contentEnd - line.replaceBegin;
  if (std::string_view(bytes_).substr(begin, oldSize) == value) return;
  bytes_.replace(begin, oldSize, value);
  ShiftFrom(begin + oldSize, static_cast<std::ptrdiff_t>(value.size()) - static_cast<std::ptrdiff_t>(oldSize), 0);
  // The line itself is read again: an empty old value began where the
  // bytes after it did, so the shift may have moved its offsets too. The
  // name holds no '=', so the first one after its start ends it.
  const std::size_t nameBegin = base + line.name.begin;
  KeyLine fresh = RelativeTo(section, MakeKeyLine(nameBegin, bytes_.find('=', nameBegin), begin + value.size(),
                                                   section.lineNumber + line.lineNumber));
  fresh.firstOfName = line.firstOfName;
  line = fresh;
  Changed();
}

void ProfileDocument::InsertKeyLine(Section& section, std::string_view key, std::string_view value) {
  const std::size_t at = section.insertAt;
  std::string text(LineBreakBefore(at));
  if (!text.empty()) {
    // The section's last line ends the file without a line end; ending it
    // changes that line, so the file is parsed again.
    text.append(key).append("=").append(value).append("\r\n");
    Replace(at, 0, text);
    return;
  }
  text.append(key).append("=").append(value).append("\r\n");
  bytes_.insert(at, text);
  const std::size_t lineNumber = section.insertLine;
  // The shift moves the section's insertion point past the new line.
  ShiftFrom(at, static_cast<std::ptrdiff_t>(text.size()), 1);
  AddKey(section, MakeKeyLine(at, at + key.size(), at + text.size() - 2, lineNumber));
  ++lineCount_;
  Changed();
}

void ProfileDocument::AppendSection(std::string_view section, std::string_view key, std::string_view value) {
  const std::size_t at = bytes_.size();
  const std::string_view lineBreak = LineBreakBefore(at);
  std::string lines(lineBreak);
  lines.append("[").append(section).append("]\r\n").append(key).append("=").append(value).append("\r\n");
  if (!lineBreak.empty()) {
    Replace(at, 0, lines);  // the last line changes: parsed again
    return;
  }
  bytes_ += lines;
  ParseFrom(at, lineCount_ + 1);
  Changed();
}

// Rare (the editor's Delete), so the file is simply parsed again.
bool ProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
  const Section* found = FindSection(section);
  const KeyLine* line = found ? FindKey(*found, key) : nullptr;
  if (line == nullptr) return false;
  std::size_t begin = found->begin + line->name.begin;
  while (begin > 0 && !IsLineBreak(bytes_[begin - 1])) --begin;
  std::size_t end = found->begin + line->contentEnd;
  if (end < bytes_.size() && bytes_[end] == '\r') ++end;
  if (end < bytes_.size() && bytes_[end] == '\n') ++end;
  Replace(begin, end - begin, {});
  return true;
}

bool ProfileDocument::DeleteSection(std::string_view section) {
  section = TrimBlanks(section);
  std::string kept;
  std::size_t copied = 0;
  bool found = false;
  for (const Section& candidate : sections_) {
    if (!EqualIgnoringCase(Text(candidate.name), section)) continue;
    kept.append(bytes_, copied, candidate.begin - copied);
    copied = candidate.end;
    found = true;
  }
  if (!found) return false;
  kept.append(bytes_, copied);
  bytes_ = std::move(kept);
  Parse();
  Changed();
  return true;
}

void ProfileDocument::Replace(std::size_t begin, std::size_t size, std::string_view text) {
  bytes_.replace(begin, size, text);
  Parse();
  Changed();
}
