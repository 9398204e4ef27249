#pragma once
// A reader of clip files for the system's video window, installed as an
// I/O procedure of the process's multimedia files: the window asks it for
// a clip under a name of ours, and it reads the file by its wide path (so
// clips of names in any script play, where the window's own reader takes
// names in the ANSI code page) with bytes of its header presented
// otherwise (platform/win32/win32_clip_header.h).
//
// The name is a compound file name, "clip<n>.MRUN+clip.avi": its last
// extension makes the window take it for an AVI file, the extension before
// the plus sign chooses the I/O procedure.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bytes of a file presented in place of what the file holds there.
struct HeaderPatch {
  std::size_t at = 0;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const HeaderPatch&, const HeaderPatch&) = default;
};

// The clip at `path` offered to the system for as long as the object
// lives. A file the reader has opened stays readable after that, until
// the system closes it.
class ReaderClip {
 public:
  ReaderClip(std::wstring path, std::vector<HeaderPatch> patches);
  ~ReaderClip();
  ReaderClip(const ReaderClip&) = delete;
  ReaderClip& operator=(const ReaderClip&) = delete;

  // The name to open the clip under.
  const std::wstring& name() const { return name_; }
  // Whether the system has asked the reader for the clip. An open that
  // failed without asking means the system does not pass such names to
  // the reader: the clip is then to be opened by its own name.
  bool Asked() const;

 private:
  unsigned id_;
  std::wstring name_;
};
