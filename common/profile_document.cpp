#include "common/profile_document.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<std::uint64_t> parses{0};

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

void ProfileDocument::Parse() {
  generation_ = ++parses;
  sections_.clear();
  sectionIndex_.clear();
  std::size_t lineStart = 0;
  while (lineStart < bytes_.size()) {
    std::size_t contentEnd = lineStart;
    while (contentEnd < bytes_.size() && !IsLineBreak(bytes_[contentEnd])) ++contentEnd;
    std::size_t lineEnd = contentEnd;
    if (lineEnd < bytes_.size()) {
      const bool crlf = bytes_[lineEnd] == '\r' && lineEnd + 1 < bytes_.size() && bytes_[lineEnd + 1] == '\n';
      lineEnd += crlf ? 2 : 1;
    }
    ParseLine(lineStart, contentEnd, lineEnd);
    lineStart = lineEnd;
  }
  if (!sections_.empty()) sections_.back().end = bytes_.size();
}

void ProfileDocument::ParseLine(std::size_t begin, std::size_t contentEnd, std::size_t lineEnd) {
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
    section.firstOfName = sectionIndex_.try_emplace(std::string(Text(section.name)), sections_.size()).second;
    sections_.push_back(std::move(section));
    return;
  }

  const std::size_t equals = content.find('=');
  if (sections_.empty() || equals == std::string_view::npos) return;
  KeyLine key;
  key.name = TrimmedSpan(first, first + equals);
  key.value = TrimmedSpan(first + equals + 1, contentEnd);
  if (key.value.size >= 2) {
    const char open = bytes_[key.value.begin];
    if ((open == '"' || open == '\'') && bytes_[key.value.begin + key.value.size - 1] == open) {
      key.value.begin += 1;
      key.value.size -= 2;
    }
  }
  key.replaceBegin = first + equals + 1;
  while (key.replaceBegin < contentEnd && IsBlank(bytes_[key.replaceBegin])) ++key.replaceBegin;
  key.contentEnd = contentEnd;

  Section& section = sections_.back();
  key.firstOfName = section.keyIndex.try_emplace(std::string(Text(key.name)), section.keys.size()).second;
  section.keys.push_back(key);
  section.insertAt = lineEnd;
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
  Cursor fresh;
  return Find(section, key, fresh);
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view section, std::string_view key,
                                                      Cursor& cursor) const {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  const bool current = cursor.generation == generation_ && cursor.section < sections_.size();
  const Section* found = nullptr;
  if (current && EqualIgnoringCase(Text(sections_[cursor.section].name), section)) {
    found = &sections_[cursor.section];
  } else {
    found = FindSection(section);
    if (found == nullptr) return std::nullopt;
    cursor.generation = generation_;
    cursor.section = static_cast<std::size_t>(found - sections_.data());
    cursor.nextKey = 0;
  }
  // The key after the one found last, then that one again.
  const KeyLine* line = nullptr;
  for (std::size_t index : {cursor.nextKey, cursor.nextKey - 1}) {
    if (index >= found->keys.size()) continue;  // nextKey - 1 wraps when nextKey is 0
    const KeyLine& candidate = found->keys[index];
    if (candidate.firstOfName && EqualIgnoringCase(Text(candidate.name), key)) {
      line = &candidate;
      break;
    }
  }
  if (line == nullptr) line = FindKey(*found, key);
  if (line == nullptr) return std::nullopt;
  cursor.nextKey = static_cast<std::size_t>(line - found->keys.data()) + 1;
  return Text(line->value);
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
    if (key.firstOfName) names.push_back(Text(key.name));
  }
  return names;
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
    std::string lines(LineBreakBefore(bytes_.size()));
    lines.append("[").append(section).append("]\r\n").append(key).append("=").append(value).append("\r\n");
    Replace(bytes_.size(), 0, lines);
    return true;
  }
  if (const KeyLine* line = FindKey(*found, key)) {
    Replace(line->replaceBegin, line->contentEnd - line->replaceBegin, value);
    return true;
  }
  std::string line(LineBreakBefore(found->insertAt));
  line.append(key).append("=").append(value).append("\r\n");
  Replace(found->insertAt, 0, line);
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
  return true;
}

void ProfileDocument::Replace(std::size_t begin, std::size_t size, std::string_view text) {
  bytes_.replace(begin, size, text);
  Parse();
}
