#pragma once

// Key codes of the key-down message, as the platform numbers them. Letters
// are their upper-case ASCII codes ('H', 'Z').
enum VirtualKey : int {
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyDelete = 0x2E,
  kKeyF1 = 0x70,
  kKeyF5 = 0x74,
};

// The modifier keys held with a key.
struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};
