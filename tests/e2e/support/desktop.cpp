#include "tests/e2e/support/desktop.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// One "NAME=value" line of xdotool's --shell output.
std::optional<int> ShellValue(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(name + "=", 0) == 0) return std::stoi(line.substr(name.size() + 1));
  }
  return std::nullopt;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

bool Desktop::RequestClose(const WindowId& window) const {
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(display_.c_str(), nullptr),
                                                                          &xcb_disconnect);
  if (xcb_connection_has_error(connection.get())) return false;
  const xcb_atom_t protocols = Atom(connection.get(), "WM_PROTOCOLS");
  const xcb_atom_t deleteWindow = Atom(connection.get(), "WM_DELETE_WINDOW");
  if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE) return false;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(std::stoul(window));
  message.type = protocols;
  message.data.data32[0] = deleteWindow;
  message.data.data32[1] = XCB_CURRENT_TIME;
  const xcb_void_cookie_t sent = xcb_send_event_checked(connection.get(), 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                                        reinterpret_cast<const char*>(&message));
  std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(connection.get(), sent), &std::free);
  return !error;
}

std::optional<std::string> Desktop::Xdotool(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), "xdotool");
  return RunTool(arguments, OnDisplay(display_));
}

std::optional<WindowId> Desktop::WaitForSearch(const std::vector<std::string>& criteria, Milliseconds limit) const {
  std::optional<WindowId> found;
  WaitUntil(
      [&] {
        const std::vector<WindowId> windows = Search(criteria);
        if (!windows.empty()) found = windows.front();
        return found.has_value();
      },
      limit, Milliseconds(50));
  return found;
}

std::vector<WindowId> Desktop::Search(const std::vector<std::string>& criteria) const {
  // search exits with 1 when nothing matches, which is no error here.
  std::vector<std::string> command{"sh", "-c", "xdotool search --onlyvisible \"$@\" || true", "search"};
  command.insert(command.end(), criteria.begin(), criteria.end());
  const std::optional<std::string> output = RunTool(command, OnDisplay(display_));
  std::vector<WindowId> windows;
  std::istringstream lines(output.value_or(""));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty()) windows.push_back(line);
  }
  return windows;
}

std::optional<WindowId> Desktop::FindWindowOf(pid_t process, Milliseconds limit) const {
  return WaitForSearch({"--pid", std::to_string(process)}, limit);
}

std::optional<WindowId> Desktop::FindWindowNamed(const std::string& pattern, Milliseconds limit) const {
  return WaitForSearch({"--name", pattern}, limit);
}

std::optional<WindowId> Desktop::FindActiveWindowOf(pid_t process, Milliseconds limit) const {
  std::optional<WindowId> active;
  WaitUntil(
      [&] {
        const std::optional<WindowId> focused = FocusedWindow();
        if (!focused) return false;
        for (const WindowId& window : WindowsOf(process)) {
          if (window == *focused) active = window;
        }
        return active.has_value();
      },
      limit, Milliseconds(50));
  return active;
}

std::vector<WindowId> Desktop::WindowsOf(pid_t process) const { return Search({"--pid", std::to_string(process)}); }

std::optional<QRect> Desktop::WindowGeometry(const WindowId& window) const {
  const std::optional<std::string> output = Xdotool({"getwindowgeometry", "--shell", window});
  if (!output) return std::nullopt;
  const auto x = ShellValue(*output, "X");
  const auto y = ShellValue(*output, "Y");
  const auto width = ShellValue(*output, "WIDTH");
  const auto height = ShellValue(*output, "HEIGHT");
  if (!x || !y || !width || !height) return std::nullopt;
  return QRect(*x, *y, *width, *height);
}

std::optional<std::string> Desktop::WindowName(const WindowId& window) const {
  const std::optional<std::string> output = Xdotool({"getwindowname", window});
  if (!output) return std::nullopt;
  return FirstLine(*output);
}

std::optional<std::string> Desktop::TextProperty(const WindowId& window, const std::string& property) const {
  const std::optional<std::string> output =
      RunTool({"xprop", "-notype", "-id", window, property}, OnDisplay(display_));
  if (!output) return std::nullopt;
  const std::string line = FirstLine(*output);
  const std::string prefix = property + " = ";
  if (!line.starts_with(prefix)) return std::nullopt;  // "PROPERTY:  not found."
  return line.substr(prefix.size());
}

std::optional<WindowId> Desktop::FocusedWindow() const {
  const std::optional<std::string> output = Xdotool({"getwindowfocus"});
  if (!output) return std::nullopt;
  return FirstLine(*output);
}

bool Desktop::MoveMouse(int x, int y) const {
  return Xdotool({"mousemove", std::to_string(x), std::to_string(y)}).has_value();
}

bool Desktop::Click(int button) const { return Xdotool({"click", std::to_string(button)}).has_value(); }
bool Desktop::MouseDown(int button) const { return Xdotool({"mousedown", std::to_string(button)}).has_value(); }
bool Desktop::MouseUp(int button) const { return Xdotool({"mouseup", std::to_string(button)}).has_value(); }
bool Desktop::Key(const std::string& keys) const { return Xdotool({"key", "--delay", "30", keys}).has_value(); }
bool Desktop::Type(const std::string& text) const {
  return Xdotool({"type", "--delay", "20", "--", text}).has_value();
}

QImage Desktop::Screenshot() const {
  const std::optional<std::string> png =
      RunTool({"import", "-window", "root", "-depth", "8", "png:-"}, OnDisplay(display_));
  if (!png) return QImage();
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()), "PNG");
  return image.convertToFormat(QImage::Format_RGB32);
}
