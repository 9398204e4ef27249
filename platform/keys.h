#pragma once

// Key codes of the key-down message, as the platform numbers them. Letters
// are their upper-case ASCII codes ('H', 'Z').
enum VirtualKey : int {
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,
  VK_F5 = 0x74,
};

// The modifier keys held with a key.
struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};
