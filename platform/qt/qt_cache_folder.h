#pragma once
#include <optional>
#include <string>

// Where a handed-on program keeps its caches (GStreamer's registry of the
// runtime's plugins, the fonts' cache): the user's cache folder
// (XDG_CACHE_HOME, else HOME/.cache), which is made when it is missing but
// nothing above it is, so that a HOME that does not exist stays so. Where
// that cannot be, the session's runtime folder (XDG_RUNTIME_DIR, which the
// programs provide when the session has none), which every program run
// starts afresh.
struct CacheFolder {
  std::string path;
  bool users = true;  // false: the runtime folder stands in for the user's
};

// No value when neither can be used: the caches are then kept in memory.
std::optional<CacheFolder> ProvideCacheFolder();
