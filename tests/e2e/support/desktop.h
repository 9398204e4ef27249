#pragma once
// The tests' hands and eyes on an X display: xdotool for windows, pointer
// and keyboard, ImageMagick's import for screenshots.
#include <QImage>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/support/child_process.h"

using WindowId = std::string;  // as xdotool prints it

class Desktop {
 public:
  explicit Desktop(std::string display) : display_(std::move(display)) {}

  const std::string& display() const { return display_; }

  // The first visible window whose name matches the regular expression,
  // waiting up to `limit` for one to appear.
  std::optional<WindowId> FindWindow(const std::string& namePattern, Milliseconds limit = Milliseconds(15000)) const;
  // The first visible top-level window of the process, waiting likewise.
  std::optional<WindowId> FindWindowOf(pid_t process, Milliseconds limit = Milliseconds(15000)) const;
  // Every visible window whose name matches, now.
  std::vector<WindowId> VisibleWindows(const std::string& namePattern) const;
  // Position on the screen and size of the window's client area.
  std::optional<QRect> WindowGeometry(const WindowId& window) const;
  std::optional<std::string> WindowName(const WindowId& window) const;
  // Gives the window the keyboard focus (no window manager does it here).
  bool FocusWindow(const WindowId& window) const;

  bool MoveMouse(int x, int y) const;
  bool Click(int button = 1) const;
  bool MouseDown(int button = 1) const;
  bool MouseUp(int button = 1) const;
  // Key names as xdotool knows them: "Return", "Tab", "space", "ctrl+a".
  bool Key(const std::string& keys) const;
  bool Type(const std::string& text) const;

  // The whole screen; a null image when the capture failed.
  QImage Screenshot() const;

 private:
  std::optional<WindowId> WaitForSearch(const std::vector<std::string>& criteria, Milliseconds limit) const;
  std::vector<WindowId> Search(const std::vector<std::string>& criteria) const;
  std::optional<std::string> Xdotool(std::vector<std::string> arguments) const;

  std::string display_;
};
