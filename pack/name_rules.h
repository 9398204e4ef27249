#pragma once
#include <string>
#include <vector>

// Names that a FAT stick or a disc's Joliet names (which Windows reads)
// cannot hold: two names in one folder that differ only in letter case,
// the characters : * ? " < > | and the backslash, control characters, a
// name that ends in a dot or a blank, more than Joliet's 64 characters, and
// bytes that are not UTF-8 (shown as other letters there). One warning per
// name and fault, naming the file or folder by its place in the copy.
// `targets` are files' places in the copy, '/' between folders; their
// folders are looked at too.
std::vector<std::string> NameWarnings(const std::vector<std::string>& targets);

// Joliet keeps up to 64 UTF-16 units of a name.
inline constexpr std::size_t kJolietNameLength = 64;
