#pragma once
// The project as files: the settings file's section and key names, the
// words stored in it, the defaults each program assumes, the limits of the
// player's tables and buffers, and the pictures' names. Player, editor,
// checker, demo generator, benchmarks and tests all spell them from here.
// Header only, standard C++ only, so that every program and tool can use it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The settings file, beside the programs.
inline constexpr char kSettingsFileName[] = "menurun.ini";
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

// Sections with named keys.
inline constexpr char kGeneralSection[] = "General";
inline constexpr char kTitleKey[] = "Title";
inline constexpr char kDebugSection[] = "Debug";
inline constexpr char kLoggingKey[] = "Logging";

// Stored words, compared exactly (letter case counts).
inline constexpr char kTrueWord[] = "TRUE";
inline constexpr char kFalseWord[] = "FALSE";
inline constexpr char kAlignTopWord[] = "Top";
inline constexpr char kAlignLeftWord[] = "Left";
inline constexpr char kAlignCenterWord[] = "Center";
inline constexpr char kAlignRightWord[] = "Right";
inline constexpr char kAlignBottomWord[] = "Bottom";
inline constexpr char kStyleStopWord[] = "Stop";
inline constexpr char kStylePauseWord[] = "Pause";
inline constexpr char kStyleContinueWord[] = "Continue";

// The stored words of [WindowPlacement], in the order of the player's
// WindowPlacement, and of [KeysEndPlayer].
inline constexpr std::array<std::string_view, 4> kWindowPlacementWords{"TopLeft", "Center", "FullScreen",
                                                                       "FullScreenScaled"};
inline constexpr std::array<std::string_view, 2> kKeysEndPlayerWords{kTrueWord, kFalseWord};

// An action that leads to another menu: this prefix and the menu's number.
inline constexpr char kGoToMenuPrefix[] = "_menu";

// What the editor shows for a missing setting.
inline constexpr char kEditorTitleDefault[] = "Change this to the wording you want in the title bar";
inline constexpr char kEditorSoundDefault[] = "Change this to a wav file name like chimes.wav";
inline constexpr const char* kEditorPlayBarDefault = kFalseWord;
inline constexpr const char* kEditorSelectStyleDefault = kStylePauseWord;
inline constexpr const char* kEditorAlignmentDefault = kAlignCenterWord;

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
