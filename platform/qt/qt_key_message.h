#pragma once
#include <optional>

#include "platform/keys.h"

class QKeyEvent;

// A Qt key press as the key-down message carries it; none for the keys the
// programs do not handle.
struct KeyMessage {
  int virtualKey = 0;
  KeyModifiers modifiers;
};
std::optional<KeyMessage> KeyMessageOf(const QKeyEvent& event);
