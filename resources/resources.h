#pragma once
#include "platform/resource_types.h"

// The programs' resources, by id: dialog templates 102 (both main windows),
// 131, 132 and 133 (the editor's dialogs) and menu 130 (the editor's
// context menu). Null for an id that names none.
const DialogTemplate* FindDialogTemplate(int id);
const MenuResource* FindMenuResource(int id);

constexpr int IDR_MAINFRAME = 128;  // the programs' icon

// All of the above, for the platform layer.
ProgramResources TheProgramResources();

// Template and menu ids.
constexpr int IDD_MAIN_WINDOW = 102;
constexpr int IDR_CONTEXT_MENU = 130;
constexpr int IDD_HIGHLIGHT_ACTIONS = 131;
constexpr int IDD_TITLE_SOUNDS = 132;
constexpr int IDD_AVI_PROPERTIES = 133;
// The hand-on copy's destination and progress (after the described ones).
constexpr int IDD_HAND_ON_COPY = 134;
constexpr int IDD_HAND_ON_PROGRESS = 135;

// Commands of the editor's context menu.
constexpr int ID_OPEN_MENU1 = 32771;
constexpr int ID_CLEAR = 32772;
constexpr int ID_CLOSE = 32773;
constexpr int ID_OPEN_NEXT = 32774;
constexpr int ID_OPEN_SPECIFIC = 32775;
constexpr int ID_CONFIGURE_TITLE_SOUNDS = 32776;
constexpr int ID_CONFIGURE_AVI = 32777;
// Added after the described commands: the amending keys, found in the menu.
constexpr int ID_UNDO = 32778;
constexpr int ID_REDO = 32779;
constexpr int ID_SHOW_HOTSPOTS = 32780;
constexpr int ID_TRY_IN_PLAYER = 32781;
constexpr int ID_MAKE_HAND_ON_COPY = 32782;

// The hand-on copy is made by menurun-pack, which gathers the libraries of
// the Linux system it runs on: the editor offers it where it is built for
// such a system (the build sets MENURUN_HAND_ON_COPY).
inline constexpr bool kOffersHandOnCopy = MENURUN_HAND_ON_COPY;

// Controls of the highlight-actions dialog (131).
constexpr int IDC_EXECUTABLE = 1006;
constexpr int IDC_QUIT_AFTER_EXECUTE = 1007;
constexpr int IDC_GOTO_MENU = 1009;

// Controls of the title and sounds dialog (132).
constexpr int IDC_TITLE = 1010;
constexpr int IDC_PASS_OVER_SOUND = 1011;
constexpr int IDC_SELECT_SOUND = 1012;
constexpr int IDC_MENU_CHANGE_SOUND = 1013;

// Controls of the video properties dialog (133). The video file edits of
// menus 2 to 9 are IDC_VIDEO_FILE2 + 0 .. 7.
constexpr int IDC_VIDEO_FILE1 = 1012;
constexpr int IDC_PLAY_BAR = 1013;
constexpr int IDC_STYLE_STOP = 1014;
constexpr int IDC_STYLE_PAUSE = 1015;
constexpr int IDC_STYLE_CONTINUE = 1016;
constexpr int IDC_ALIGN_TOP = 1017;
constexpr int IDC_ALIGN_LEFT = 1018;
constexpr int IDC_ALIGN_CENTER = 1019;
constexpr int IDC_ALIGN_RIGHT = 1020;
constexpr int IDC_ALIGN_BOTTOM = 1021;
constexpr int IDC_VIDEO_FILE2 = 1022;
constexpr int IDC_VIDEO_FILE10 = 1030;

// Controls of the hand-on copy's dialogs (134, 135).
constexpr int IDC_COPY_INTO_FOLDER = 1040;
constexpr int IDC_COPY_AS_IMAGE = 1041;
constexpr int IDC_COPY_DESTINATION = 1042;
constexpr int IDC_COPY_BROWSE = 1043;
constexpr int IDC_PACK_STEP = 1044;
constexpr int IDC_PACK_COUNTS = 1045;
