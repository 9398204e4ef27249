#pragma once
#include <optional>
#include <string>

// Qt and the sound services keep sockets and locks in the session's runtime
// folder (XDG_RUNTIME_DIR). Where the session provides none (a plain X
// login, a service, a test), the programs make a private one of their own:
// "menurun-runtime-UID" in the temporary folder, mode 0700, owned by the
// user. A name taken by anything else (another user's folder, a link, a
// file) is never used; a fresh folder made under a unique name is then.

// Sets XDG_RUNTIME_DIR when it is missing or empty; the folder used, or
// no value when it was set already or none could be made.
std::optional<std::string> ProvideRuntimeFolder();
