#pragma once
// A platform that records what the programs ask of it, for behaviour tests.
// Every call that the programs make lands as one line in `calls`, in order;
// the client area is a real pixel surface, so tests can read what a paint
// drew. Answers (message boxes, file dialogs, popup menus, video opens) come
// from queues and tables that the test fills.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/platform.h"

class RecordingPlatform;

class RecordingDC : public DeviceContext {
 public:
  RecordingDC(RecordingPlatform& owner, std::uint32_t handle) : owner_(owner), handle_(handle) {}
  std::uint32_t Handle() const override { return handle_; }
  std::optional<const Palette*> SelectPalette(const Palette* palette, bool forceBackground) override;
  int RealizePalette() override;
  PixelSurface Surface() override;
  void Flush(const Rect& rect) override;
  // Recorded as "DrawTextInBox left top right bottom [text] textColor backColor"
  // (colours in hex); no letters land in the surface.
  void DrawTextInBox(const Rect& box, const std::string& text, std::uint32_t textColor, std::uint32_t backColor) override;

  void Resize(int width, int height);
  std::uint32_t Pixel(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * width_ + x); }
  const Palette* selected() const { return selected_; }

  bool failSelect = false;     // SelectPalette answers "failed"
  int realizeChanges = 0;      // what RealizePalette reports
  // Run at each Flush once it is recorded: what else had happened by the
  // time a paint reached the screen.
  std::function<void(const Rect&)> onFlush;

 private:
  RecordingPlatform& owner_;
  std::uint32_t handle_;
  const Palette* selected_ = nullptr;
  std::vector<std::uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

class RecordingVideoView : public VideoView {
 public:
  RecordingVideoView(RecordingPlatform& owner, int number) : owner_(owner), number_(number) {}
  ~RecordingVideoView() override;
  bool Open(const std::string& name) override;
  void Close() override;
  void Play() override;
  void Stop() override;
  Rect WindowRect() override;
  void Move(int x, int y, int width, int height, bool repaint) override;

 private:
  RecordingPlatform& owner_;
  int number_;
  int width_ = 0;
  int height_ = 0;
};

struct RecordedControl {
  std::string text;
  int check = 0;
  int limit = -1;
  std::vector<std::string> entries;
  int selection = -1;
};

class RecordingHost : public DialogHost, public DialogControls {
 public:
  RecordingHost(RecordingPlatform& owner, int templateId, std::uint32_t dcHandle);
  ~RecordingHost() override;

  int RunModal(Dialog& dialog) override;
  void EndDialog(int result) override;
  DeviceContext& GetDC() override { return dc_; }
  Rect GetClientRect() override;
  void MoveWindow(int x, int y, int width, int height, bool repaint) override;
  void SetCaption(const std::string& text) override;
  void SetWindowPlacement(WindowPlacement placement) override;
  void SetClientTargets(const ClientTargets& targets) override { clientTargets = targets; }
  void FocusClientTarget(int index) override;
  void KeepOnScreen() override { keptOnScreen = true; }
  void InvalidateRect(bool erase) override;
  void PostClose() override;
  void SetTimer(int id, unsigned milliseconds) override;
  void KillTimer(int id) override;
  void SetIcon(int iconId, bool big) override;
  bool IsIconic() override { return iconic; }
  void DrawIcon(int x, int y) override;
  DialogControls& Controls() override { return *this; }
  std::string GetItemText(int id) override;
  void SetItemText(int id, const std::string& text) override;
  void LimitText(int id, int maxChars) override;
  int GetCheck(int id) override;
  void SetCheck(int id, int state) override;
  void AppendListEntry(int id, const std::string& text) override;
  std::string GetListSelectionText(int id) override;
  void SetListSelection(int id, int index) override;
  void FocusAndSelectAll(int id) override;
  std::unique_ptr<VideoView> CreateVideoView(bool playBar) override;
  void PrepareVideo(const std::string& name) override;
  int TrackPopupMenu(int menuId, int submenu, Point screenPoint, const std::vector<MenuItemState>& states) override;

  // Test side: what the window looks like and holds.
  int templateId() const { return templateId_; }
  RecordingDC& dc() { return dc_; }
  Dialog* dialog() { return dialog_; }
  const std::string& caption() const { return caption_; }
  Rect windowRect() const { return windowRect_; }
  bool ended() const { return result_.has_value(); }
  std::optional<int> result() const { return result_; }
  bool closePosted() const { return closePosted_; }
  std::map<int, unsigned> timers;  // id -> period of the running timers
  // The latest list handed over; kept, not recorded, as it is no request
  // the window acts on at once.
  ClientTargets clientTargets;
  bool keptOnScreen = false;  // KeepOnScreen was asked for
  std::map<int, RecordedControl> controls;
  std::optional<int> focusedControl;
  bool iconic = false;

  // Delivers what the real window would: a pending erase (OnEraseBkgnd,
  // then OnPaint) and a posted close (OnClose). Returns true if any ran.
  bool PumpMessages();

 private:
  RecordingPlatform& owner_;
  int templateId_;
  RecordingDC dc_;
  Dialog* dialog_ = nullptr;
  std::string caption_;
  Rect windowRect_;
  Rect clientRect_;
  std::optional<int> result_;
  bool closePosted_ = false;
  bool erasePending_ = false;
};

class RecordingPlatform : public WindowSystem,
                          public SystemInfo,
                          public MessageBoxes,
                          public SoundPlayer,
                          public ShellLauncher,
                          public FileDialogs,
                          public PictureDecoder {
 public:
  RecordingPlatform();
  Platform& platform() { return platform_; }

  std::unique_ptr<DialogHost> CreateDialogHost(int templateId, DialogHost* parent) override;
  int GetSystemMetrics(int index) override;
  std::string ModuleFileName() override { return modulePath; }
  std::optional<std::string> FolderArgument() override { return folderArgument; }
  Rect DesktopRect() override { return desktop; }
  int ShowMessageBox(const std::string& text, unsigned type) override;
  void PlaySoundFile(const std::string& name, unsigned flags) override;
  void ShellExecuteFile(const std::string& operation, const std::string& file,
                    const std::optional<std::string>& parameters, int showCommand) override;
  std::optional<std::string> AskOpenFileName(const OpenFileRequest& request) override;
  std::optional<std::string> GetExistingFolder(const std::string& title) override;
  std::optional<RgbPicture> DecodePicture(const std::string& path, int largestSide) override;

  void Record(std::string call) { calls.push_back(std::move(call)); }
  // Lines of `calls` that begin with prefix, in order.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
  // The host of the newest dialog made from that template.
  RecordingHost* HostFor(int templateId);

  std::vector<std::string> calls;
  std::string modulePath = "/project/menurun";
  std::optional<std::string> folderArgument;  // a folder named on the command line
  Rect desktop{0, 0, 1024, 768};
  std::map<int, int> metrics;                // overrides of GetSystemMetrics
  std::deque<int> messageBoxAnswers;         // default: kIdOk, or kIdNo for Yes/No
  // Run while a message box is up, as a window's repaint may be.
  std::function<void()> duringMessageBox;
  std::deque<std::optional<std::string>> fileDialogAnswers;  // default: cancelled
  std::deque<std::optional<std::string>> folderDialogAnswers;  // default: cancelled
  std::deque<int> popupAnswers;              // default: 0 (nothing chosen)
  // What DecodePicture gives, by path; any other path is no picture.
  std::map<std::string, RgbPicture> decodablePictures;
  std::vector<MenuItemState> popupStates;    // what the latest popup ticked and greyed
  // Clips that open, by name, with their view size; any other name fails.
  std::map<std::string, std::pair<int, int>> playableVideos;
  // Run inside RunModal after OnInitDialog, by template id: answers a modal
  // dialog (sets controls, calls OnOK or OnCancel). Without one a modal run
  // returns once OnInitDialog and the pending messages are done.
  std::map<int, std::function<void(RecordingHost&)>> modalScripts;
  std::vector<RecordingHost*> hosts;  // every host made, in order; owned by dialogs
  int liveVideoViews = 0;
  // Names handed to PrepareVideo, in order. A hint, not a call that the
  // programs' described behaviour makes, so it stays out of the call log.
  std::vector<std::string> preparedVideos;

 private:
  friend class RecordingHost;
  Platform platform_;
  std::uint32_t nextHandle_ = 0x1000;
  int nextVideo_ = 1;
};
