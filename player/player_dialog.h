#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/device_context.h"
#include "base/geometry.h"
#include "common/image_slots.h"
#include "common/project_settings.h"
#include "platform/video_view.h"
#include "player/debug_log.h"
#include "resources/resources.h"
#include "shared/menu_picture_reads.h"
#include "shared/picture_dialog.h"
#include "shared/project_loading.h"

// The player's main window: shows the current menu's picture, lights the
// hotspot under the pointer, runs a hotspot's action on a click and plays
// each menu's video clip. The settings and menu 1's normal picture are read
// at start-up, with every other picture's header; the other pictures'
// pixels, menu 1's highlighted one first, are read after the first paint
// in the background, or at once when a menu is shown or a hotspot lit
// before that.
class PlayerDialog : public PictureDialog {
 public:
  static constexpr int kTemplateId = 102;
  static constexpr int kVideoTimer = 1;
  // Runs while a menu other than menu 1 is on show and the project asks
  // for a return to menu 1 after a time without input.
  static constexpr int kIdleTimer = 2;

  // settings: the application's profile file, which OnInitDialog installs.
  PlayerDialog(Platform& platform, ProjectSettings& settings);
  ~PlayerDialog() override;

  // The first hotspot position (1..50) of currentMenu containing point.
  std::optional<int> hotspotAt(Point point) const;

  // Timer 1: creates the video view and starts the clip of pendingVideo.
  void startPendingVideo();
  // Opens name in window, places it by alignment and plays it; 0 when the
  // clip plays, 1 when it did not open.
  int openVideoClip(VideoView* window, const std::string& name, int alignment);
  // What a run action does to the clip: destroy, halt or nothing.
  void applyVideoStopStyle();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  bool OnEraseBkgnd() override;
  void OnMouseMove(Point point) override;
  void OnLButtonUp(Point point) override;
  void OnActivate(std::uint32_t state) override;
  void OnTimer(int id) override;
  void OnDestroy() override;
  // Tab, Shift+Tab and the arrows light hotspots; Space, and Enter while
  // the keyboard lit one, run the lit hotspot's action.
  bool OnKeyDown(int virtualKey, KeyModifiers modifiers) override;
  // Enter and Esc end the player unless the project says otherwise; so
  // does the desktop's close request. A hotspot that quits always does.
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;

  // State, public so that tests can look at it as the window's handlers
  // leave it.
  // Before the slots, which take from it: it outlives them.
  MenuPictureReads pictureReads;
  ImageSlots images;
  PlayerProject project;
  std::uint32_t windowActive = kActivationInactive;
  std::string modulePath;
  Rect clientRect;
  Rect litRect;
  Rect lastLitRect;
  DebugLog debugLog;
  int currentMenu = 1;
  int pendingVideo = 0;
  // Destroying the view is resetting it; a request to a view that is gone
  // does nothing.
  std::unique_ptr<VideoView> videoWindow;
  bool videoOpen = false;
  // The position of litRect, and whether the keyboard lit it.
  std::optional<int> litPosition;
  bool litByKeyboard = false;
  // The hotspots of currentMenu the keyboard visits, in position order; the
  // window's buttons in the same order.
  std::vector<int> reachablePositions;

 private:
  void paintImageRegion(const Rect& rect, int slot);
  // Lights a position of currentMenu, as the pointer entering it does.
  void lightHotspot(int position);
  void lightFromKeyboard(std::optional<int> position);
  // The click's work for a position of currentMenu.
  void performAction(int position);
  void runAction(int hotspotIndex);
  enum class MenuChangeSound { Played, Silent };
  void changeMenu(int menu, MenuChangeSound sound = MenuChangeSound::Played);
  // Pointer or key input: the time without input starts again.
  void noteInput();
  void restartIdleTimer();
  // Hands the window currentMenu's buttons.
  void publishHotspots();
  // The 50 rectangles of currentMenu, position 1 first.
  std::span<const Rect> currentMenuRects() const;

  ProjectSettings& settings_;
  // A hotspot that quits asked for the close now pending.
  bool quitRequested_ = false;
};
