#pragma once
#include <sys/stat.h>

#include "base/file_identity.h"

// The identity of the file a status describes.
[[nodiscard]] FileIdentity IdentityOf(const struct stat& status);
