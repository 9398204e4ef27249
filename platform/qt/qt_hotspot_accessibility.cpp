#include "platform/qt/qt_hotspot_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <map>

#include "platform/qt/qt_dialog_window.h"
#include "platform/qt/text_codec.h"

namespace {

// One target of a window, by its index; it reads the window's list as it
// is now, so a shorter list makes it invalid rather than wrong.
class ClientTargetAccessible : public QAccessibleInterface {
 public:
  ClientTargetAccessible(DialogWindow* window, int index) : window_(window), index_(index) {}

  int index() const { return index_; }
  bool isValid() const override {
    return window_ && index_ >= 0 && static_cast<std::size_t>(index_) < window_->clientTargets().size();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return QString();
    return DecodeText(window_->clientTargets()[index_].name);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return QRect();
    const Rect& target = window_->clientTargets()[index_].rect;
    const QRect inClient = QRect(QPoint(target.left, target.top), QPoint(target.right - 1, target.bottom - 1)) &
                           QRect(QPoint(0, 0), window_->ClientSize());
    if (inClient.isEmpty()) return QRect();
    const QRect inWindow = window_->Mapping().ToWindowCovering(inClient);
    return QRect(window_->mapToGlobal(inWindow.topLeft()), inWindow.size());
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.focused = window_->focusedTarget() == index_ && window_->isActiveWindow();
    return state;
  }

 private:
  QPointer<DialogWindow> window_;
  int index_;
};

class DialogWindowAccessible : public QAccessibleWidget {
 public:
  explicit DialogWindowAccessible(DialogWindow* window) : QAccessibleWidget(window, QAccessible::Dialog) {}
  ~DialogWindowAccessible() override {
    for (const auto& [index, id] : targetIds_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return QAccessibleWidget::childCount() + targetCount(); }
  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    return index - widgets < targetCount() ? Target(index - widgets) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (const auto* target = dynamic_cast<const ClientTargetAccessible*>(child))
      return target->isValid() ? QAccessibleWidget::childCount() + target->index() : -1;
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y)) return widget;
    for (int index = 0; index < targetCount(); ++index)
      if (Target(index)->rect().contains(x, y)) return Target(index);
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const int focused = dialogWindow()->focusedTarget();
    if (focused >= 0 && focused < targetCount()) return Target(focused);
    return QAccessibleWidget::focusChild();
  }

  QAccessibleInterface* Target(int index) const {
    auto found = targetIds_.find(index);
    if (found == targetIds_.end())
      found = targetIds_
                  .emplace(index,
                           QAccessible::registerAccessibleInterface(new ClientTargetAccessible(dialogWindow(), index)))
                  .first;
    return QAccessible::accessibleInterface(found->second);
  }

 private:
  DialogWindow* dialogWindow() const { return static_cast<DialogWindow*>(widget()); }
  int targetCount() const { return static_cast<int>(dialogWindow()->clientTargets().size()); }

  // Made when first asked for, kept for the window's life.
  mutable std::map<int, QAccessible::Id> targetIds_;
};

QAccessibleInterface* DialogWindowFactory(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<DialogWindow*>(object)) return new DialogWindowAccessible(window);
  return nullptr;
}

DialogWindowAccessible* AccessibleOf(DialogWindow& window) {
  if (!QAccessible::isActive()) return nullptr;
  return dynamic_cast<DialogWindowAccessible*>(QAccessible::queryAccessibleInterface(&window));
}

}  // namespace

void InstallHotspotAccessibility() {
  static const bool installed = (QAccessible::installFactory(DialogWindowFactory), true);
  static_cast<void>(installed);
}

void ClientTargetsChanged(DialogWindow& window) {
  if (!AccessibleOf(window)) return;
  QAccessibleEvent event(&window, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

void ClientTargetFocused(DialogWindow& window, int index) {
  DialogWindowAccessible* accessible = AccessibleOf(window);
  if (!accessible) return;
  QAccessibleEvent event(accessible->Target(index), QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}
