#pragma once
#include <filesystem>

// A mono 8-bit wave file of a square tone, `seconds` long, so that a sound
// is still playing when a test looks.
void WriteWave(const std::filesystem::path& path, int seconds);
