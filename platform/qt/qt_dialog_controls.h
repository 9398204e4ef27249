#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/resource_types.h"

class QAbstractButton;
class QButtonGroup;

// The controls of a dialog template as Qt widgets on the dialog's client
// area, reached by id. Positions and sizes are converted from dialog units;
// the tab order is the template order. Texts cross through the text codec.
// Calls with an id that names no control of the right kind do nothing and
// read as empty or 0, as the platform's messages to a missing control do.
class QtDialogControls {
 public:
  // pushed(id) runs when a push button is clicked.
  QtDialogControls(QWidget& window, const DialogTemplate& dialogTemplate, std::function<void(int)> pushed);
  ~QtDialogControls();
  QtDialogControls(const QtDialogControls&) = delete;
  QtDialogControls& operator=(const QtDialogControls&) = delete;

  // The first control with that id, or null.
  QWidget* Find(int id) const;
  // The first control that takes the focus with Tab, or null.
  QWidget* FirstTabStop() const;
  // The id Enter sends: the default push button's, else kIdOk.
  int DefaultCommand() const;

  std::string Text(int id) const;
  void SetText(int id, const std::string& text);
  // EM_LIMITTEXT: typing beyond maxChars bytes (the core counts bytes) is
  // refused, a longer text already there is kept; 0 or less lifts the limit.
  void LimitText(int id, int maxChars);
  int Check(int id) const;
  // BM_SETCHECK: sets exactly this button's state; radio buttons of its
  // group keep theirs.
  void SetCheck(int id, int state);
  void AppendListEntry(int id, const std::string& text);
  std::string ListSelectionText(int id) const;
  // index -1 (or one past the entries) selects none.
  void SetListSelection(int id, int index);
  void FocusAndSelectAll(int id);

 private:
  struct RadioGroup;
  QWidget* Create(QWidget& window, const ControlTemplate& control);
  void GroupRadio(QAbstractButton& button, bool startsGroup);
  void SetTabOrder(const std::vector<QWidget*>& focusable);

  std::function<void(int)> pushed_;
  std::map<int, QPointer<QWidget>> byId_;
  std::vector<std::unique_ptr<RadioGroup>> radioGroups_;
  RadioGroup* openGroup_ = nullptr;  // the group of radio buttons being built
  QPointer<QWidget> firstTabStop_;
  int defaultCommand_;
};
