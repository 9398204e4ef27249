#include "player/debug_log.h"

#include "base/file_names.h"
#include "common/log_file.h"

DebugLog::~DebugLog() {
  if (file_ != kNoSystemHandle) CloseLogFile(file_);
}

bool DebugLog::Open(const std::string& name) {
  const SystemHandle file = CreateLogFile(ResolveFileName(name));
  if (file == kNoSystemHandle) return false;
  if (file_ != kNoSystemHandle) CloseLogFile(file_);
  file_ = file;
  return true;
}

void DebugLog::WriteLine(const std::string& line) {
  if (file_ == kNoSystemHandle) return;
  const bool hasLineEnd = !line.empty() && line.back() == '\n';
  std::string text(line, 0, line.size() - (hasLineEnd ? 1 : 0));
  text += "\r\n";
  AppendToLogFile(file_, text);
}
