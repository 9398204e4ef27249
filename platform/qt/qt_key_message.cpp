#include "platform/qt/qt_key_message.h"

#include <QKeyEvent>

std::optional<KeyMessage> KeyMessageOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  KeyModifiers modifiers{.shift = held.testFlag(Qt::ShiftModifier),
                         .control = held.testFlag(Qt::ControlModifier),
                         .alt = held.testFlag(Qt::AltModifier)};
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return KeyMessage{'A' + (key - Qt::Key_A), modifiers};
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return KeyMessage{VK_F1 + (key - Qt::Key_F1), modifiers};
  switch (key) {
    case Qt::Key_Tab: return KeyMessage{VK_TAB, modifiers};
    // Qt names Shift+Tab a key of its own.
    case Qt::Key_Backtab: modifiers.shift = true; return KeyMessage{VK_TAB, modifiers};
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyMessage{VK_RETURN, modifiers};
    case Qt::Key_Escape: return KeyMessage{VK_ESCAPE, modifiers};
    case Qt::Key_Space: return KeyMessage{VK_SPACE, modifiers};
    case Qt::Key_Left: return KeyMessage{VK_LEFT, modifiers};
    case Qt::Key_Up: return KeyMessage{VK_UP, modifiers};
    case Qt::Key_Right: return KeyMessage{VK_RIGHT, modifiers};
    case Qt::Key_Down: return KeyMessage{VK_DOWN, modifiers};
    case Qt::Key_Delete: return KeyMessage{VK_DELETE, modifiers};
    default: return std::nullopt;
  }
}
