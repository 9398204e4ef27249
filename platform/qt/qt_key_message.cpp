#include "platform/qt/qt_key_message.h"

#include <QKeyEvent>

std::optional<KeyMessage> KeyMessageOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  KeyModifiers modifiers{.shift = held.testFlag(Qt::ShiftModifier),
                         .control = held.testFlag(Qt::ControlModifier),
                         .alt = held.testFlag(Qt::AltModifier)};
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return KeyMessage{'A' + (key - Qt::Key_A), modifiers};
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return KeyMessage{kKeyF1 + (key - Qt::Key_F1), modifiers};
  switch (key) {
    case Qt::Key_Tab: return KeyMessage{kKeyTab, modifiers};
    // Qt names Shift+Tab a key of its own.
    case Qt::Key_Backtab: modifiers.shift = true; return KeyMessage{kKeyTab, modifiers};
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyMessage{kKeyReturn, modifiers};
    case Qt::Key_Escape: return KeyMessage{kKeyEscape, modifiers};
    case Qt::Key_Space: return KeyMessage{kKeySpace, modifiers};
    case Qt::Key_Left: return KeyMessage{kKeyLeft, modifiers};
    case Qt::Key_Up: return KeyMessage{kKeyUp, modifiers};
    case Qt::Key_Right: return KeyMessage{kKeyRight, modifiers};
    case Qt::Key_Down: return KeyMessage{kKeyDown, modifiers};
    case Qt::Key_Delete: return KeyMessage{kKeyDelete, modifiers};
    default: return std::nullopt;
  }
}
