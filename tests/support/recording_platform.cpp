#include "tests/support/recording_platform.h"

#include <algorithm>
#include <cstdio>

namespace {
std::string RectText(const Rect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}
}  // namespace

// ---- RecordingDC

std::optional<const Palette*> RecordingDC::SelectPalette(const Palette* palette, bool forceBackground) {
  owner_.Record(std::string("SelectPalette ") + (palette ? std::to_string(palette->entries.size()) : "default") +
                (forceBackground ? " background" : " foreground"));
  if (failSelect) return std::nullopt;
  const Palette* old = selected_;
  selected_ = palette;
  return old;
}

int RecordingDC::RealizePalette() {
  owner_.Record("RealizePalette");
  return realizeChanges;
}

PixelSurface RecordingDC::Surface() {
  return PixelSurface{pixels_.data(), width_, height_, width_};
}

void RecordingDC::Flush(const Rect& rect) {
  owner_.Record("Flush " + RectText(rect));
  if (onFlush) onFlush(rect);
}

void RecordingDC::DrawTextInBox(const Rect& box, const std::string& text, std::uint32_t textColor,
                           std::uint32_t backColor) {
  char colours[32];
  std::snprintf(colours, sizeof colours, " %06x %06x", textColor, backColor);
  owner_.Record("DrawTextInBox " + RectText(box) + " [" + text + "]" + colours);
}

void RecordingDC::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xff000000u);
}

// ---- RecordingVideoView

RecordingVideoView::~RecordingVideoView() {
  owner_.Record("Video" + std::to_string(number_) + ".Destroy");
  --owner_.liveVideoViews;
}

bool RecordingVideoView::Open(const std::string& name) {
  owner_.Record("Video" + std::to_string(number_) + ".Open " + name);
  auto it = owner_.playableVideos.find(name);
  if (it == owner_.playableVideos.end()) return false;
  width_ = it->second.first;
  height_ = it->second.second;
  return true;
}

void RecordingVideoView::Close() { owner_.Record("Video" + std::to_string(number_) + ".Close"); }
void RecordingVideoView::Play() { owner_.Record("Video" + std::to_string(number_) + ".Play"); }
void RecordingVideoView::Stop() { owner_.Record("Video" + std::to_string(number_) + ".Stop"); }
Rect RecordingVideoView::WindowRect() { return Rect{0, 0, width_, height_}; }

void RecordingVideoView::Move(int x, int y, int width, int height, bool) {
  owner_.Record("Video" + std::to_string(number_) + ".Move " + std::to_string(x) + " " + std::to_string(y) + " " +
                std::to_string(width) + " " + std::to_string(height));
  width_ = width;
  height_ = height;
}

// ---- RecordingHost

RecordingHost::RecordingHost(RecordingPlatform& owner, int templateId, std::uint32_t dcHandle)
    : owner_(owner), templateId_(templateId), dc_(owner, dcHandle) {}

RecordingHost::~RecordingHost() { std::erase(owner_.hosts, this); }

int RecordingHost::RunModal(Dialog& dialog) {
  dialog_ = &dialog;
  result_.reset();
  owner_.Record("RunModal " + std::to_string(templateId_));
  dialog.OnInitDialog();
  PumpMessages();
  if (!result_) {
    auto script = owner_.modalScripts.find(templateId_);
    if (script != owner_.modalScripts.end()) script->second(*this);
    PumpMessages();
  }
  dialog.OnDestroy();
  owner_.Record("EndModal " + std::to_string(templateId_));
  dialog_ = nullptr;
  return result_.value_or(kIdCancel);
}

void RecordingHost::EndDialog(int result) {
  owner_.Record("EndDialog " + std::to_string(result));
  result_ = result;
}

Rect RecordingHost::GetClientRect() { return clientRect_; }

void RecordingHost::MoveWindow(int x, int y, int width, int height, bool repaint) {
  owner_.Record("MoveWindow " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                std::to_string(height));
  windowRect_ = Rect{x, y, x + width, y + height};
  // The classic dialog frame: 3 px at each side, a 19 px caption.
  clientRect_ = Rect{0, 0, std::max(width - 6, 0), std::max(height - 25, 0)};
  dc_.Resize(clientRect_.right, clientRect_.bottom);
  if (repaint) erasePending_ = true;
}

void RecordingHost::SetCaption(const std::string& text) {
  owner_.Record("SetCaption " + text);
  caption_ = text;
}

void RecordingHost::SetWindowPlacement(WindowPlacement placement) {
  static const char* const kNames[] = {"TopLeft", "Center", "FullScreen", "FullScreenScaled"};
  owner_.Record(std::string("SetWindowPlacement ") + kNames[static_cast<int>(placement)]);
}

void RecordingHost::FocusClientTarget(int index) { owner_.Record("FocusClientTarget " + std::to_string(index)); }

void RecordingHost::InvalidateRect(bool erase) {
  owner_.Record(std::string("InvalidateRect") + (erase ? " erase" : ""));
  if (erase) erasePending_ = true;
}

void RecordingHost::PostClose() {
  owner_.Record("PostClose");
  closePosted_ = true;
}

void RecordingHost::SetTimer(int id, unsigned milliseconds) {
  owner_.Record("SetTimer " + std::to_string(id) + " " + std::to_string(milliseconds));
  timers[id] = milliseconds;
}

void RecordingHost::KillTimer(int id) {
  owner_.Record("KillTimer " + std::to_string(id));
  timers.erase(id);
}

void RecordingHost::SetIcon(int iconId, bool big) {
  owner_.Record("SetIcon " + std::to_string(iconId) + (big ? " big" : " small"));
}

void RecordingHost::DrawIcon(int x, int y) {
  owner_.Record("DrawIcon " + std::to_string(x) + " " + std::to_string(y));
}

std::string RecordingHost::GetItemText(int id) { return controls[id].text; }

void RecordingHost::SetItemText(int id, const std::string& text) { controls[id].text = text; }

void RecordingHost::LimitText(int id, int maxChars) { controls[id].limit = maxChars; }

int RecordingHost::GetCheck(int id) { return controls[id].check; }

void RecordingHost::SetCheck(int id, int state) { controls[id].check = state; }

void RecordingHost::AppendListEntry(int id, const std::string& text) { controls[id].entries.push_back(text); }

std::string RecordingHost::GetListSelectionText(int id) {
  const RecordedControl& control = controls[id];
  if (control.selection < 0 || control.selection >= static_cast<int>(control.entries.size())) return {};
  return control.entries[control.selection];
}

void RecordingHost::SetListSelection(int id, int index) { controls[id].selection = index; }

void RecordingHost::FocusAndSelectAll(int id) {
  owner_.Record("FocusAndSelectAll " + std::to_string(id));
  focusedControl = id;
}

std::unique_ptr<VideoView> RecordingHost::CreateVideoView(bool playBar) {
  const int number = owner_.nextVideo_++;
  owner_.Record("Video" + std::to_string(number) + ".Create" + (playBar ? " playbar" : ""));
  ++owner_.liveVideoViews;
  return std::make_unique<RecordingVideoView>(owner_, number);
}

void RecordingHost::PrepareVideo(const std::string& name) { owner_.preparedVideos.push_back(name); }

int RecordingHost::TrackPopupMenu(int menuId, int submenu, Point screenPoint,
                                  const std::vector<MenuItemState>& states) {
  owner_.popupStates = states;
  owner_.Record("TrackPopupMenu " + std::to_string(menuId) + " " + std::to_string(submenu) + " " +
                std::to_string(screenPoint.x) + " " + std::to_string(screenPoint.y));
  if (owner_.popupAnswers.empty()) return 0;
  const int answer = owner_.popupAnswers.front();
  owner_.popupAnswers.pop_front();
  return answer;
}

bool RecordingHost::PumpMessages() {
  bool ran = false;
  while (dialog_ && (erasePending_ || (closePosted_ && !result_))) {
    ran = true;
    if (erasePending_) {
      erasePending_ = false;
      dialog_->OnEraseBkgnd();
      dialog_->OnPaint();
    } else {
      closePosted_ = false;
      dialog_->OnClose();
    }
  }
  return ran;
}

// ---- RecordingPlatform

RecordingPlatform::RecordingPlatform() : platform_{*this, *this, *this, *this, *this, *this, *this} {}

std::optional<RgbPicture> RecordingPlatform::DecodePicture(const std::string& path, int largestSide) {
  Record("DecodePicture " + path + " " + std::to_string(largestSide));
  const auto found = decodablePictures.find(path);
  if (found == decodablePictures.end()) return std::nullopt;
  return found->second;
}

std::unique_ptr<DialogHost> RecordingPlatform::CreateDialogHost(int templateId, DialogHost*) {
  auto host = std::make_unique<RecordingHost>(*this, templateId, nextHandle_++);
  hosts.push_back(host.get());
  return host;
}

int RecordingPlatform::GetSystemMetrics(int index) {
  auto it = metrics.find(index);
  if (it != metrics.end()) return it->second;
  switch (index) {
    case kMetricEdgeHeight: return 2;
    case kMetricMenuHeight: return 19;
    case kMetricIconWidth:
    case kMetricIconHeight: return 32;
    default: return 0;
  }
}

int RecordingPlatform::ShowMessageBox(const std::string& text, unsigned type) {
  Record("ShowMessageBox " + text);
  if (duringMessageBox) duringMessageBox();
  if (!messageBoxAnswers.empty()) {
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
  }
  return type == kMessageBoxYesNo ? kIdNo : kIdOk;
}

void RecordingPlatform::PlaySoundFile(const std::string& name, unsigned flags) {
  Record("PlaySoundFile " + name + " " + std::to_string(flags));
}

void RecordingPlatform::ShellExecuteFile(const std::string& operation, const std::string& file,
                                     const std::optional<std::string>& parameters, int showCommand) {
  Record("ShellExecuteFile " + operation + " [" + file + "] " + (parameters ? "[" + *parameters + "]" : "none") + " " +
         std::to_string(showCommand));
}

std::optional<std::string> RecordingPlatform::AskOpenFileName(const OpenFileRequest& request) {
  Record("AskOpenFileName " + request.filter + " " + request.defaultExtension + " " + std::to_string(request.flags));
  if (fileDialogAnswers.empty()) return std::nullopt;
  auto answer = fileDialogAnswers.front();
  fileDialogAnswers.pop_front();
  return answer;
}

std::optional<std::string> RecordingPlatform::GetExistingFolder(const std::string& title) {
  Record("GetExistingFolder " + title);
  if (folderDialogAnswers.empty()) return std::nullopt;
  auto answer = folderDialogAnswers.front();
  folderDialogAnswers.pop_front();
  return answer;
}

std::vector<std::string> RecordingPlatform::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> result;
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) result.push_back(call);
  return result;
}

RecordingHost* RecordingPlatform::HostFor(int templateId) {
  for (auto it = hosts.rbegin(); it != hosts.rend(); ++it)
    if ((*it)->templateId() == templateId) return *it;
  return nullptr;
}
