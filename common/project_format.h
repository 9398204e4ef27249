#pragma once
// The project as files: the settings file's section and key names, the
// words stored in it, the defaults each program assumes, the limits of the
// player's tables and buffers, and the pictures' names. Player, editor,
// checker, demo generator, benchmarks and tests all spell them from here.
// Header only, standard C++ only (and the one enum of base/ a setting
// stores), so that every program and tool can use it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/window_placement.h"

// The settings file, beside the programs.
inline constexpr char kSettingsFileName[] = "menurun.ini";
// The player's debug log, in its current folder.
inline constexpr char kDebugLogFileName[] = "autodbg.txt";
// A settings file longer than this is not read: it reads as an unreadable
// file does, and is never replaced. Hand-written projects stay far below
// it; a file linked to an endless one costs nothing.
inline constexpr std::uint64_t kMaxSettingsFileSize = 16 * 1024 * 1024;

// Limits of the player's tables.
inline constexpr int kMenuCount = 40;
inline constexpr int kHotspotsPerMenu = 50;
// Characters of one stored value a read gives: GetPrivateProfileString
// fills a 4096-byte buffer, its last byte a zero.
inline constexpr std::size_t kMaxValueLength = 4095;
// Characters of a stored rectangle the player looks at: it read one through
// a 40-byte buffer, 39 characters and the terminating zero.
inline constexpr std::size_t kRectTextLength = 39;

// Sections numbered by menu ("Rectangles1" .. "Rectangles40"), each keyed by
// hotspot position "1" .. "50".
inline constexpr char kRectanglesSection[] = "Rectangles";
inline constexpr char kExecutableSection[] = "Executable";
inline constexpr char kQuitAfterExecuteSection[] = "QuitAfterExecute";
// Numbered by menu too, with the one key kValueKey: the menu's clip.
inline constexpr char kAviFileNameSection[] = "AviFileName";

// Sections of one value, stored under kValueKey.
inline constexpr char kValueKey[] = "1";
inline constexpr char kPassOverSoundSection[] = "PassOverSound";
inline constexpr char kSelectSoundSection[] = "SelectSound";
inline constexpr char kMenuChangeSoundSection[] = "MenuChangeSound";
inline constexpr char kAviPlayBarOnSection[] = "AviPlayBarOn";
inline constexpr char kAviAlignmentSection[] = "AviAlignment";
inline constexpr char kAviSelectStyleSection[] = "AviSelectStyle";
inline constexpr char kWindowPlacementSection[] = "WindowPlacement";
inline constexpr char kKeysEndPlayerSection[] = "KeysEndPlayer";
// Seconds without pointer or key input after which the player goes back
// from another menu to menu 1: a whole number (digits only); absent, 0 or
// any other text means never, and a number above kIdleReturnLongestSeconds
// counts as that.
inline constexpr char kIdleReturnSection[] = "IdleReturn";
inline constexpr int kIdleReturnLongestSeconds = 24 * 60 * 60;

// Sections with named keys.
inline constexpr char kGeneralSection[] = "General";
inline constexpr char kTitleKey[] = "Title";
inline constexpr char kDebugSection[] = "Debug";
inline constexpr char kLoggingKey[] = "Logging";

// The stored words of an enumerated setting: one table per setting, each
// word beside the value it stands for. Words are compared exactly (letter
// case counts); what another word stands for is the setting's fallback, said
// where it is read. A new word goes into its table and nowhere else; a new
// value into its enum, its table and the range of the table's check.
template <typename Value>
struct SettingWord {
  const char* word;
  Value value;
};
template <typename Value, std::size_t kCount>
using SettingWords = std::array<SettingWord<Value>, kCount>;

// The value the word stands for; none for any other word.
template <typename Value, std::size_t kCount>
constexpr std::optional<Value> ValueOfWord(const SettingWords<Value, kCount>& words, std::string_view word) {
  for (const SettingWord<Value>& entry : words)
    if (word == entry.word) return entry.value;
  return std::nullopt;
}

// The word stored for the value; "" only for a value outside the table,
// which the tables' checks rule out for every value of their type.
template <typename Value, std::size_t kCount>
constexpr const char* StoredWord(const SettingWords<Value, kCount>& words, Value value) {
  for (const SettingWord<Value>& entry : words)
    if (entry.value == value) return entry.word;
  return "";
}

// The static check of a table: every value from `first` to `last` stands in
// it exactly once, and nothing else.
template <typename Value, std::size_t kCount>
constexpr bool NamesEachValueOnce(const SettingWords<Value, kCount>& words, Value first, Value last) {
  const int low = static_cast<int>(first);
  const int high = static_cast<int>(last);
  if (high < low || static_cast<std::size_t>(high - low) + 1 != kCount) return false;
  for (int value = low; value <= high; ++value) {
    std::size_t found = 0;
    for (const SettingWord<Value>& entry : words) found += static_cast<int>(entry.value) == value ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}

// Yes-or-no settings ([QuitAfterExecute%d], [AviPlayBarOn], [Debug]
// Logging, [KeysEndPlayer]).
inline constexpr SettingWords<bool, 2> kFlagWords{{{"TRUE", true}, {"FALSE", false}}};
static_assert(NamesEachValueOnce(kFlagWords, false, true));
inline constexpr const char* kTrueWord = StoredWord(kFlagWords, true);
inline constexpr const char* kFalseWord = StoredWord(kFlagWords, false);

// [AviAlignment]: where the clip goes in the client area, by the player's codes.
enum VideoAlignment : int { AlignTop = 1, AlignLeft = 2, AlignCenter = 3, AlignRight = 4, AlignBottom = 5 };
inline constexpr SettingWords<VideoAlignment, 5> kVideoAlignmentWords{
    {{"Top", AlignTop}, {"Left", AlignLeft}, {"Center", AlignCenter}, {"Right", AlignRight}, {"Bottom", AlignBottom}}};
static_assert(NamesEachValueOnce(kVideoAlignmentWords, AlignTop, AlignBottom));

// [AviSelectStyle]: what a run action does to a playing clip.
enum VideoStopStyle : int { StopVideo = 1, PauseVideo = 2, ContinueVideo = 3 };
inline constexpr SettingWords<VideoStopStyle, 3> kVideoStopStyleWords{
    {{"Stop", StopVideo}, {"Pause", PauseVideo}, {"Continue", ContinueVideo}}};
static_assert(NamesEachValueOnce(kVideoStopStyleWords, StopVideo, ContinueVideo));

// [WindowPlacement].
inline constexpr SettingWords<WindowPlacement, 4> kWindowPlacementWords{{{"TopLeft", WindowPlacement::TopLeft},
                                                                         {"Center", WindowPlacement::Center},
                                                                         {"FullScreen", WindowPlacement::FullScreen},
                                                                         {"FullScreenScaled", WindowPlacement::FullScreenScaled}}};
static_assert(NamesEachValueOnce(kWindowPlacementWords, WindowPlacement::TopLeft, WindowPlacement::FullScreenScaled));

// An action that leads to another menu: this prefix and the menu's number.
inline constexpr char kGoToMenuPrefix[] = "_menu";

// What the editor shows for a missing setting.
inline constexpr char kEditorTitleDefault[] = "Change this to the wording you want in the title bar";
inline constexpr char kEditorSoundDefault[] = "Change this to a wav file name like chimes.wav";
inline constexpr const char* kEditorPlayBarDefault = kFalseWord;
inline constexpr const char* kEditorSelectStyleDefault = StoredWord(kVideoStopStyleWords, PauseVideo);
inline constexpr const char* kEditorAlignmentDefault = StoredWord(kVideoAlignmentWords, AlignCenter);

// The section of a numbered kind for one menu: "Rectangles7".
inline std::string MenuSection(const char* kind, int menu) { return kind + std::to_string(menu); }

// The key of hotspot position k: "12".
inline std::string PositionKey(int position) { return std::to_string(position); }

// A menu's picture: "menu%d.bmp", or "menu%dh.bmp" for the highlighted one.
inline std::string MenuPictureName(int menu, bool highlighted) {
  return "menu" + std::to_string(menu) + (highlighted ? "h" : "") + ".bmp";
}

// The action that leads to a menu: "_menu7".
inline std::string GoToMenuAction(int menu) { return kGoToMenuPrefix + std::to_string(menu); }

// The stored form of a yes-or-no setting.
inline const char* StoredFlag(bool on) { return on ? kTrueWord : kFalseWord; }
