#include "tests/support/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

const std::chrono::nanoseconds kFileTimeStep{1};

bool SetModificationTime(const std::string& path, std::chrono::nanoseconds sinceEpoch) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  const timespec time{static_cast<time_t>(seconds.count()), static_cast<long>((sinceEpoch - seconds).count())};
  const timespec times[2] = {time, time};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
