#include "platform/qt/qt_dialog_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "base/utf8_text.h"
#include "platform/message_boxes.h"
#include "platform/qt/qt_dialog_style.h"
#include "platform/qt/text_codec.h"

namespace {

// The edit's length limit. Unlike QLineEdit::setMaxLength it leaves a
// longer text that is already there alone, as the platform's limit does:
// such a text must still reach the data exchange, which reports it. An
// edit that makes the text longer than both the limit and the text before
// it is refused.
class LengthLimit : public QValidator {
 public:
  LengthLimit(QLineEdit& edit, int maxChars)
      : QValidator(&edit), maxChars_(maxChars), currentChars_(Length(edit.text())) {
    // Validation sees the text after the edit; the one before it is kept
    // here, updated once a change has been accepted.
    connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { currentChars_ = Length(text); });
  }
  void setMaxChars(int maxChars) { maxChars_ = maxChars; }

  State validate(QString& input, int&) const override {
    const std::size_t length = Length(input);
    return length <= static_cast<std::size_t>(maxChars_) || length <= currentChars_ ? Acceptable : Invalid;
  }

 private:
  // Counted as the data exchange counts them, so that what can be typed is
  // exactly what it accepts.
  static std::size_t Length(const QString& text) { return TextLength(text.toStdString()); }

  int maxChars_;
  std::size_t currentChars_;
};

// A text set by the program is never refused by the limit.
void SetEditText(QLineEdit& edit, const QString& text) {
  const QValidator* validator = edit.validator();
  edit.setValidator(nullptr);
  edit.setText(text);
  edit.setValidator(validator);
}

void SetButtonState(QAbstractButton& button, bool checked) {
  // An exclusive group refuses to clear its checked button and clears the
  // others when one is checked; a programmatic state change does neither.
  QButtonGroup* group = button.group();
  const bool exclusive = group && group->exclusive();
  if (exclusive) group->setExclusive(false);
  button.setChecked(checked);
  if (exclusive) group->setExclusive(true);
}

// Arrow keys go through the button's group in template order, wrapping at
// its ends, and select the button they reach, as a dialog's automatic radio
// buttons do. Qt's own arrows go by position on the screen and select only
// when they leave the checked button, so from a focused unchecked one (the
// group's first, where the focus starts) they would merely move the focus.
class GroupRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int step = ArrowStep(event->key());
    QButtonGroup* buttons = group();
    if (step == 0 || !buttons) {
      QRadioButton::keyPressEvent(event);
      return;
    }
    event->accept();
    const QList<QAbstractButton*> members = buttons->buttons();
    const qsizetype count = members.size();
    qsizetype index = members.indexOf(this);
    for (qsizetype tried = 1; tried < count; ++tried) {
      index = (index + step + count) % count;
      QAbstractButton* next = members[index];
      if (!next->isEnabled() || next->isHidden()) continue;
      next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      if (!next->isChecked()) next->click();
      return;
    }
  }

 private:
  static int ArrowStep(int key) {
    if (key == Qt::Key_Down || key == Qt::Key_Right) return 1;
    if (key == Qt::Key_Up || key == Qt::Key_Left) return -1;
    return 0;
  }
};

QRect ConvertedGeometry(const ControlTemplate& control) {
  return QRect(DialogUnitsToPixelsX(control.x), DialogUnitsToPixelsY(control.y), DialogUnitsToPixelsX(control.width),
               DialogUnitsToPixelsY(control.height));
}

// The open list takes the rest of the template's height below the field and
// scrolls, rather than the style's column of every entry.
void FitOpenListToTemplate(QComboBox& list, int listHeight) {
  list.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  const int rowHeight = std::max(1, QFontMetrics(list.font()).height() + 2);
  list.setMaxVisibleItems(std::max(1, listHeight / rowHeight));
}

}  // namespace

struct QtDialogControls::RadioGroup {
  QButtonGroup buttons;
};

QtDialogControls::QtDialogControls(QWidget& window, const DialogTemplate& dialogTemplate,
                               std::function<void(int)> pushed)
    : pushed_(std::move(pushed)), defaultCommand_(kIdOk) {
  bool defaultFound = false;
  std::vector<QWidget*> focusable;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    if (control.style & kControlGroup) openGroup_ = nullptr;
    QWidget* widget = Create(window, control);
    if (control.id != -1) byId_.try_emplace(control.id, widget);
    if (control.kind == ControlKind::DefPushButton && !defaultFound) {
      defaultCommand_ = control.id;
      defaultFound = true;
    }
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    focusable.push_back(widget);
    if (!firstTabStop_ && (control.style & kControlTabStop)) firstTabStop_ = widget;
  }
  if (!firstTabStop_ && !focusable.empty()) firstTabStop_ = focusable.front();
  SetTabOrder(focusable);
}

QtDialogControls::~QtDialogControls() = default;

QWidget* QtDialogControls::Create(QWidget& window, const ControlTemplate& control) {
  const QString text = DecodeText(control.text);
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(&window);
      edit->setFrame(true);
      widget = edit;
      break;
    }
    case ControlKind::CheckBox:
      widget = new QCheckBox(text, &window);
      widget->setStyle(DialogButtonStyle());
      break;
    case ControlKind::RadioButton: {
      auto* radio = new GroupRadioButton(text, &window);
      radio->setStyle(DialogButtonStyle());
      GroupRadio(*radio, openGroup_ == nullptr);
      widget = radio;
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(text, &window);
      // Enter on a focused button presses that button, as in any dialog.
      button->setAutoDefault(true);
      button->setDefault(control.kind == ControlKind::DefPushButton);
      QObject::connect(button, &QPushButton::clicked, button, [this, id = control.id] { pushed_(id); });
      widget = button;
      break;
    }
    case ControlKind::GroupBox: {
      // Only a frame drawn under the controls it surrounds: it is not their
      // parent, and it lies below them so that clicks reach them.
      auto* box = new QGroupBox(text, &window);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      // The title sits on the frame's top line, which runs through the
      // middle of the title's first row as the templates expect.
      box->setStyleSheet(QStringLiteral(
          "QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
          "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
      widget = box;
      break;
    }
    case ControlKind::StaticText: {
      auto* label = new QLabel(text, &window);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
      break;
    }
    case ControlKind::DropDownList: {
      auto* list = new QComboBox(&window);
      list->setEditable(false);
      widget = list;
      break;
    }
  }
  QRect geometry = ConvertedGeometry(control);
  // A drop-down list's template height includes its open list; the closed
  // field is one line high.
  if (control.kind == ControlKind::DropDownList) {
    const int fieldHeight = widget->sizeHint().height();
    FitOpenListToTemplate(*static_cast<QComboBox*>(widget), geometry.height() - fieldHeight);
    geometry.setHeight(fieldHeight);
  }
  widget->setGeometry(geometry);

  const bool tabStop = control.style & kControlTabStop;
  if (control.kind == ControlKind::GroupBox || control.kind == ControlKind::StaticText)
    widget->setFocusPolicy(Qt::NoFocus);
  else
    widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  if (control.kind == ControlKind::GroupBox) widget->lower();
  return widget;
}

void QtDialogControls::GroupRadio(QAbstractButton& button, bool startsGroup) {
  if (startsGroup) {
    radioGroups_.push_back(std::make_unique<RadioGroup>());
    openGroup_ = radioGroups_.back().get();
    QButtonGroup& group = openGroup_->buttons;
    group.setExclusive(true);
    // A click selects the button and clears every other one of its group,
    // also those that BM_SETCHECK left checked beside it.
    QObject::connect(&group, &QButtonGroup::buttonClicked, &group, [&group](QAbstractButton* clicked) {
      for (QAbstractButton* other : group.buttons())
        if (other != clicked && other->isChecked()) SetButtonState(*other, false);
    });
  }
  openGroup_->buttons.addButton(&button);
}

void QtDialogControls::SetTabOrder(const std::vector<QWidget*>& focusable) {
  for (std::size_t index = 1; index < focusable.size(); ++index)
    QWidget::setTabOrder(focusable[index - 1], focusable[index]);
}

QWidget* QtDialogControls::Find(int id) const {
  auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second.data();
}

QWidget* QtDialogControls::FirstTabStop() const { return firstTabStop_.data(); }

int QtDialogControls::DefaultCommand() const { return defaultCommand_; }

std::string QtDialogControls::Text(int id) const {
  QWidget* widget = Find(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return EncodeText(edit->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return EncodeText(button->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return EncodeText(label->text());
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return EncodeText(box->title());
  if (auto* list = qobject_cast<QComboBox*>(widget)) return EncodeText(list->currentText());
  return {};
}

void QtDialogControls::SetText(int id, const std::string& text) {
  QWidget* widget = Find(id);
  const QString decoded = DecodeText(text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    SetEditText(*edit, decoded);
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->setText(decoded);
  else if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(decoded);
  else if (auto* box = qobject_cast<QGroupBox*>(widget))
    box->setTitle(decoded);
}

void QtDialogControls::LimitText(int id, int maxChars) {
  auto* edit = qobject_cast<QLineEdit*>(Find(id));
  if (!edit) return;
  // As with the platform's message, 0 sets the largest limit there is.
  const int limit = maxChars > 0 ? maxChars : std::numeric_limits<int>::max();
  if (auto* existing = dynamic_cast<const LengthLimit*>(edit->validator()))
    const_cast<LengthLimit*>(existing)->setMaxChars(limit);
  else
    edit->setValidator(new LengthLimit(*edit, limit));
}

int QtDialogControls::Check(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(Find(id));
  return button && button->isCheckable() && button->isChecked() ? 1 : 0;
}

void QtDialogControls::SetCheck(int id, int state) {
  auto* button = qobject_cast<QAbstractButton*>(Find(id));
  if (button && button->isCheckable()) SetButtonState(*button, state != 0);
}

void QtDialogControls::SetListSelection(int id, int index) {
  auto* list = qobject_cast<QComboBox*>(Find(id));
  if (!list) return;
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void QtDialogControls::AppendListEntry(int id, const std::string& text) {
  auto* list = qobject_cast<QComboBox*>(Find(id));
  if (!list) return;
  // Appending to an empty combo box would select the new entry; the
  // platform's list stays without a selection.
  const int selected = list->currentIndex();
  list->addItem(DecodeText(text));
  list->setCurrentIndex(selected);
}

std::string QtDialogControls::ListSelectionText(int id) const {
  auto* list = qobject_cast<QComboBox*>(Find(id));
  if (!list || list->currentIndex() < 0) return {};
  return EncodeText(list->itemText(list->currentIndex()));
}

void QtDialogControls::FocusAndSelectAll(int id) {
  QWidget* widget = Find(id);
  if (!widget) return;
  widget->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}
