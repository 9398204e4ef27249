#include "player/debug_log.h"

#include "platform/file_names.h"

bool DebugLog::Open(const std::string& name) {
  file_.open(ResolveFileName(name), std::ios::binary | std::ios::out | std::ios::trunc);
  return file_.is_open();
}

void DebugLog::WriteLine(const std::string& line) {
  if (!file_.is_open()) return;
  const bool hasLineEnd = !line.empty() && line.back() == '\n';
  file_.write(line.data(), static_cast<std::streamsize>(line.size() - (hasLineEnd ? 1 : 0)));
  file_ << "\r\n";
  file_.flush();
}
