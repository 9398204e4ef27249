#pragma once
// The tests' hands and eyes on an X display: xdotool for windows, pointer
// and keyboard, ImageMagick's import for screenshots, and a window
// manager's close request sent through the X protocol.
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

  // The first visible window of the process, waiting up to `limit` for one.
  std::optional<WindowId> FindWindowOf(pid_t process, Milliseconds limit = Milliseconds(15000)) const;
  // The visible window of the process that has the keyboard focus, waiting
  // up to `limit` for it to be shown and activated.
  std::optional<WindowId> FindActiveWindowOf(pid_t process, Milliseconds limit = Milliseconds(15000)) const;
  // The first visible window whose name matches `pattern` (a regular
  // expression), of any process, waiting up to `limit` for one.
  std::optional<WindowId> FindWindowNamed(const std::string& pattern, Milliseconds limit = Milliseconds(15000)) const;
  // Every visible window of the process, now.
  std::vector<WindowId> WindowsOf(pid_t process) const;
  // Position on the screen and size of the window's client area.
  std::optional<QRect> WindowGeometry(const WindowId& window) const;
  std::optional<std::string> WindowName(const WindowId& window) const;
  // A text property of the window as xprop shows it ("\"menurun\"", or
  // empty for an empty text); nothing when the window has no such property.
  std::optional<std::string> TextProperty(const WindowId& window, const std::string& property) const;
  // The window that has the keyboard focus.
  std::optional<WindowId> FocusedWindow() const;

  // What a window manager sends for Alt+F4 or the title bar's close
  // button: the WM_DELETE_WINDOW message of the window's protocols.
  bool RequestClose(const WindowId& window) const;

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
