#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/device_context.h"
#include "base/geometry.h"
#include "common/image_slots.h"
#include "common/project_settings.h"
#include "editor/edit_history.h"
#include "editor/picture_conversion.h"
#include "editor/stored_hotspots.h"
#include "resources/resources.h"
#include "shared/picture_dialog.h"

// The editor's main window: shows one picture at its natural size, centred
// on the desktop. The author opens the highlighted picture of each menu and
// drags a rectangle over every hotspot; every accepted change goes into the
// settings file at once, so nothing is ever held unsaved. All commands sit
// in the context menu (menu resource 130). WM_ACTIVATE keeps the base
// dialog's default handling.
class EditorDialog : public PictureDialog {
 public:
  static constexpr int kTemplateId = IDD_MAIN_WINDOW;
  static constexpr int kImageSlotCount = 2;

  // settings: the application's profile file, which OnInitDialog installs.
  EditorDialog(Platform& platform, ProjectSettings& settings);
  ~EditorDialog() override;

  // Context-menu operations. mode 1 opens "menu1h.bmp", any other mode the
  // next menu's picture.
  void OpenMenuImage(int mode);
  // A highlight picture chosen in the file dialog; that menu starts afresh.
  void OpenSpecificImage();
  // The menu number text of a highlight picture's name ("7" of MENU7H.BMP,
  // "07" of MENU07H.BMP), looked for in the file name only. No value when
  // the name has no "H." or the text there does not begin with a digit.
  static std::optional<std::string> ParseHighlightName(const std::string& path);
  // Paints slot 0 and places the window around the picture, centred.
  void FitWindowToImage();
  void ClearProject();
  // Deletes the menu's three hotspot sections; its video name stays.
  void EraseMenuConfig(int menu);
  void CloseEditor();
  void ConfigureTitleAndSounds();
  void ConfigureVideo();
  // Ends a drag: asks for the hotspot's action and stores the hotspot.
  void FinishDrag(Point point);

  // Amending the stored hotspots of the menu on show.
  void SelectHotspot(int number);  // 0 clears the selection
  void MoveSelection(int dx, int dy);
  void DeleteSelection();
  // "Configure Highlight Actions" filled with the selection's action.
  void EditSelection();
  void ToggleHotspots();
  // Puts the settings file back as it was before this run's latest change,
  // or makes that change again.
  void Undo();
  void Redo();
  // Starts the player beside the editor on this project.
  void StartPlayer();
  // Hands the project on with menurun-pack into a folder or an ISO image
  // (where the editor offers it: kOffersHandOnCopy).
  void MakeHandOnCopy();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  bool OnEraseBkgnd() override;
  void OnMouseMove(Point point) override;
  void OnLButtonDown(Point point) override;
  void OnLButtonUp(Point point) override;
  void OnLButtonDblClk(Point point) override;
  bool OnKeyDown(int virtualKey, KeyModifiers modifiers) override;
  void OnDestroy() override;
  void OnContextMenu(Point screenPoint) override;

  // State, public so that tests can look at it as the handlers leave it.
  ImageSlots images;
  Rect clientRect;
  std::string modulePath;
  std::string settingsPath;
  std::string splashPath;
  // The menu whose sections a stored hotspot goes to; not bounded to 1..40.
  int currentMenu = 1;
  // Hotspots stored since the numbering last restarted; the next one is
  // number hotspotCount + 1.
  int hotspotCount = 0;
  bool dragging = false;
  Point dragOrigin;
  Point dragEnd;
  // A highlight picture is on show, so its menu's hotspots are drawn over
  // it (unless hidden with H).
  bool highlightShown = false;
  bool showHotspots = true;
  int selectedHotspot = 0;  // its number; 0 when none is selected
  EditHistory history;

 private:
  // The folder of the project: the program folder, or for an editor
  // installed with the system's programs and started without a folder, the
  // one the author chooses, which becomes the current folder. No value when
  // the author cancels.
  std::optional<std::string> ProjectFolder();
  // Loads "spotedit.bmp" of the project, else the installed one; sets splashPath.
  bool LoadStartupPicture(const std::string& programDir);
  // A press on the selection moves it; a press on one of its handles
  // resizes it.
  enum class Gesture { None, Moving, Resizing };

  std::vector<StoredHotspot> storedHotspots();
  const StoredHotspot* findStored(const std::vector<StoredHotspot>& hotspots, int number) const;
  // The lowest-numbered stored hotspot under the point, as the player finds it.
  int hotspotAt(Point point);
  // The number a new hotspot takes: above every stored one and above the
  // ones stored since the numbering restarted.
  int nextHotspotNumber();
  bool insideClient(Point point) const;
  // Draws the stored hotspots (those touching `area`, when given) with
  // their numbers and labels, and the selection's handles.
  void paintHotspots(const std::optional<Rect>& area = std::nullopt);
  // Moves the drag's or gesture's outline: what lay under the old one is
  // painted again from the picture, then the new one is drawn.
  void showOutline(const std::optional<Rect>& rect);
  Rect gestureRect(Point point) const;
  void finishGesture(Point point);
  void storeRectangle(int number, const Rect& rect);
  // Runs the writes of one change; when one fails, what was written is put
  // back and the failure is shown. Each change that worked can be undone.
  bool applyChange(const std::function<bool()>& writes);
  // The same, for a change after which hotspotCount is the given count.
  bool applyChange(const std::function<bool()>& writes, int hotspotCountAfter);
  void takeNumbering(const EditHistory::Step& step, int count);
  // Undo's and redo's write: `wanted` replaces the file if it holds
  // exactly `expected`; otherwise, or when the write fails, the author is
  // told and false comes back. `what` names the command in the message.
  bool replaceStepSide(const ProjectSettings::Snapshot& expected, const ProjectSettings::Snapshot& wanted,
                       const std::string& what);
  void showWriteFailure(const WriteFailure& failure);
  void repaintAll();
  void showPicture();
  // The BMP `target` could not be loaded: a PNG or JPEG in its place, and
  // one in the place of the same menu's normal picture `partner`, are
  // offered to be made into the BMPs.
  enum class Conversion { NotOffered, Declined, Made, Failed };
  Conversion offerBmpFrom(const std::string& target, const std::string& partner);
  // The highlighted picture loaded, but its menu's normal picture is a PNG
  // or JPEG: it is offered to be made into its BMP too.
  void offerNormalPicture(const std::string& partner);
  Conversion offerConversions(const std::vector<ConversionPlan>& plans);

  void paintPicture();

  ProjectSettings& settings_;
  std::optional<Rect> outline_;
  Gesture gesture_ = Gesture::None;
  int gestureHandle_ = 0;  // the handle a resize holds
  Point gestureStart_;
  Rect gestureFrom_;       // the selection's rectangle when the gesture began
  bool dragMoved_ = false;
};
