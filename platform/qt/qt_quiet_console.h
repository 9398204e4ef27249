#pragma once
#include <QString>
#include <string_view>

// A healthy run prints nothing: what Qt's multimedia and audio services say
// about a machine without sound hardware or a sound server is left out,
// while every other message (the programs' own faults among them) still
// reaches standard error. MENURUN_VERBOSE=1 leaves everything in.
inline constexpr const char* kVerboseVariable = "MENURUN_VERBOSE";

// Installs the filter, unless the verbose variable is "1". Called before
// Qt's application object exists, so that its start-up is quiet too.
void QuietenConsole();

// Whether a message of Qt's in `category` is the libraries' chatter about
// the machine rather than a fault.
bool IsLibraryChatter(std::string_view category, const QString& message);
