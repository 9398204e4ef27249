#pragma once
// Lines of a settings file as the editor writes them, for the benchmarks'
// projects.
#include <string>

inline std::string SectionLine(const std::string& name) { return "[" + name + "]\r\n"; }
inline std::string KeyLine(const std::string& key, const std::string& value) { return key + "=" + value + "\r\n"; }
