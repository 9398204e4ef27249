#include "tests/behaviour/checker_fault_table.h"

#include <filesystem>

namespace checker_test {

void SaveAsUtf16(CheckerTest& t) {
  std::string units = "\xFF\xFE";
  for (const char c : t.ReadText("menurun.ini")) units += std::string{c, '\0'};
  t.WriteText("menurun.ini", units);
}

const std::vector<FaultCase>& SharedFaults() {
  static const std::vector<FaultCase> faults = {
      {"MissingHighlightedPicture", [](CheckerTest& t) { t.Remove("menu2h.bmp"); },
       {{E, 2, none, "menu2h.bmp", "menu2h.bmp is missing"}}},
      // Pictures the author has, and the editor's command that converts them.
      {"PngBesideAMissingPicture",
       [](CheckerTest& t) {
         t.Remove("menu2h.bmp");
         t.WriteBytes("Menu2H.PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0});
       },
       {{E, 2, none, "menu2h.bmp",
         "the highlighted picture menu2h.bmp is missing, but Menu2H.PNG, a PNG picture, lies in its place: the player "
         "reads BMP files only, and \"Open Next bmp file in sequence\" from menu 1 in the editor makes menu2h.bmp "
         "from it, so no hotspot of this menu lights up"}}},
      {"JpegUnderTheBmpsName",
       [](CheckerTest& t) { t.WriteText("menu2.bmp", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01")); },
       {{E, 2, none, "menu2.bmp",
         "the normal picture menu2.bmp is a JPEG picture, not a BMP: the player reads BMP files only, and \"Open Next "
         "bmp file in sequence\" from menu 1 in the editor makes menu2.bmp from it"}}},
      {"PngForMenuOne",
       [](CheckerTest& t) {
         t.Remove("menu1h.bmp");
         t.WriteBytes("menu1h.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0});
       },
       {{E, none, none, "menu1h.bmp",
         "stop loading at menu1h.bmp, which is missing, but menu1h.png, a PNG picture, lies in its place: the player "
         "reads BMP files only, and \"Open Menu1h.bmp\" in the editor makes menu1h.bmp from it: the one of menu 2 "
         "after it is never loaded"},
        {E, 1, none, "menu1h.bmp", "menu1h.bmp is missing, but menu1h.png, a PNG picture, lies in its place"},
        {E, 1, 1, "menu1h.bmp", "whose hotspots the player never reads"},
        {E, 2, none, "menu1h.bmp", "its hotspots are stored but never read"},
        {E, 2, none, "menu2h.bmp", "the highlighted picture menu2h.bmp is never loaded"}}},
      {"UnreadablePicture", [](CheckerTest& t) { t.WriteText("menu2.bmp", "this text is not a bitmap at all"); },
       {{E, 2, none, "menu2.bmp", "menu2.bmp is not a readable bitmap (it does not begin with \"BM\")"}}},
      {"PictureShorterThanAFileHeader", [](CheckerTest& t) { t.WriteText("menu2h.bmp", "BM"); },
       {{E, 2, none, "menu2h.bmp", "is not a readable bitmap (it is shorter than the 14 bytes of a file header)"}}},
      {"PictureAskingTooManyPixels",
       [](CheckerTest& t) {
         // 1.2 GB of 24-bit rows claimed by a header without them.
         BmpSpec bmp{.width = 20000, .height = 20000, .bitCount = 24};
         bmp.rowBytes = std::vector<std::uint8_t>{};
         ASSERT_TRUE(WriteFileBytes(t.Path("menu2.bmp"), MakeBmp(bmp)));
       },
       {{E, 2, none, "menu2.bmp", "is not a readable bitmap (its header asks for more than 256 MB of pixels)"}}},
      {"PictureOfAnUnknownCompression",
       [](CheckerTest& t) {
         BmpSpec bmp{.width = 100, .height = 80, .bitCount = 24, .compression = 5};
         bmp.rowBytes = std::vector<std::uint8_t>(64, 0);
         ASSERT_TRUE(WriteFileBytes(t.Path("menu2h.bmp"), MakeBmp(bmp)));
       },
       {{W, 2, none, "menu2h.bmp", "shows nothing of it: its bit count or compression cannot be painted"}}},
      {"PictureOfAnUnknownHeaderSize",
       [](CheckerTest& t) {
         BmpSpec bmp{.width = 100, .height = 80, .bitCount = 24};
         bmp.rowBytes = std::vector<std::uint8_t>(64, 0);
         std::vector<std::uint8_t> file = MakeBmp(bmp);
         file[14] = 20;  // the header's size field
         ASSERT_TRUE(WriteFileBytes(t.Path("menu2h.bmp"), file));
       },
       // Read with the core layout, the header gives a height of 0.
       {{W, 2, none, "menu2h.bmp", "the highlighted picture is 100 x 0 pixels"},
        {W, 2, none, "menu2h.bmp", "shows nothing of it: its header size is none that the painting knows"}}},
      {"MissingFirstPicture", [](CheckerTest& t) { t.Remove("menu1.bmp"); },
       {{E, none, none, "menu1.bmp", "normal pictures stop loading at menu1.bmp"},
        {E, 1, none, "menu1.bmp", "menu1.bmp is missing"},
        {E, 2, none, "menu2.bmp", "menu2.bmp is never loaded"}}},
      {"GapInBothLoadingRuns", [](CheckerTest& t) { t.WriteMenu(4); },
       {{E, none, none, "menu3.bmp", "stop loading at menu3.bmp, which is missing: the one of menu 4"},
        {E, none, none, "menu3h.bmp", "stop loading at menu3h.bmp, which is missing: the one of menu 4"}}},
      {"HotspotDraggedTheWrongWay", [](CheckerTest& t) { t.Store("Rectangles1", "2", "90,30,50,10"); },
       {{E, 1, 2, none, "can never be hit: left >= right and top >= bottom"}}},
      {"HotspotDraggedUpwards", [](CheckerTest& t) { t.Store("Rectangles1", "2", "50,30,90,10"); },
       {{E, 1, 2, none, "can never be hit: top >= bottom"}}},
      {"WindowPlacementInTheWrongCase", [](CheckerTest& t) { t.Store("WindowPlacement", "1", "fullscreen"); },
       {{W, none, none, none, "the window placement \"fullscreen\" in [WindowPlacement] is none of the player's "
                              "words \"TopLeft\", \"Center\", \"FullScreen\" or \"FullScreenScaled\""}}},
      {"KeysEndPlayerUnknownWord", [](CheckerTest& t) { t.Store("KeysEndPlayer", "1", "No"); },
       {{W, none, none, none, "\"No\" in [KeysEndPlayer] is none of the player's words \"TRUE\" or \"FALSE\" "
                              "(letter case counts), so the player ends on Enter and Esc"}}},
      {"IdleReturnNotANumber", [](CheckerTest& t) { t.Store("IdleReturn", "1", "2 minutes"); },
       {{W, none, none, none, "the idle return \"2 minutes\" in [IdleReturn] is not a whole number of seconds "
                              "(digits only), so the player never goes back to menu 1 by itself"}}},
      {"IdleReturnLongerThanADay", [](CheckerTest& t) { t.Store("IdleReturn", "1", "90000"); },
       {{W, none, none, none, "the idle return \"90000\" in [IdleReturn] is more than the player waits: it goes "
                              "back to menu 1 after 86400 seconds without input"}}},
      // Files the player would not play, from their own headers.
      {"SoundThatIsNoWaveFile",
       [](CheckerTest& t) {
         t.WriteText("select.ogg", std::string("OggS\0\x02", 6) + "vorbis");
         t.Store("SelectSound", "1", "select.ogg");
       },
       {{W, none, none, "select.ogg",
         "the select sound \"select.ogg\" is not a RIFF WAVE file: the player plays wave files of PCM samples, 8 or "
         "16 bits, only"}}},
      {"SoundOfFloatingPointSamples", [](CheckerTest& t) { t.WriteBytes("pass.wav", WaveBytes(3, 2, 32)); },
       {{W, none, none, "pass.wav", "\"pass.wav\" is a wave file of floating-point samples: the player plays"}}},
      {"SoundOf24BitSamples", [](CheckerTest& t) { t.WriteBytes("change.wav", WaveBytes(1, 2, 24)); },
       {{W, none, none, "change.wav", "is a wave file of PCM samples of 24 bits: the player plays"}}},
      {"ClipThatIsNoAvi",
       [](CheckerTest& t) {
         t.WriteText("clip.mp4", std::string("\0\0\0\x18", 4) + "ftypmp42");
         t.Store("AviFileName1", "1", "clip.mp4");
       },
       {{W, 1, none, "clip.mp4",
         "the clip \"clip.mp4\" is not an AVI file: the player plays AVI files of Motion JPEG, Cinepak, Microsoft "
         "Video 1 (16 bits), Microsoft run-length (8 bits) or uncompressed frames"}}},
      {"ClipOfACodecThePlayerDoesNotDecode",
       [](CheckerTest& t) { t.WriteClip("clip.avi", FourCharacterCode("XVID"), 4, 4); },
       {{W, 1, none, "clip.avi", "is an AVI file of XVID video of 24 bits, which the player does not decode"}}},
      {"ClipWiderThanThePlayerPlays",
       [](CheckerTest& t) { t.WriteClip("clip.avi", FourCharacterCode("MJPG"), 2000, 100); },
       {{W, 1, none, "clip.avi",
         "the clip \"clip.avi\" has frames of 2000 x 100 pixels: the player plays clips of at most 1920 pixels a "
         "side"}}},
      {"ClipOfTopDownRowsTallerThanThePlayerPlays",
       [](CheckerTest& t) { t.WriteClip("clip.avi", 0, 64, -4096); },
       {{W, 1, none, "clip.avi", "has frames of 64 x 4096 pixels: the player plays clips of at most 1920"}}},
      {"ClipCoveringPartOfAHotspot",
       [](CheckerTest& t) {
         t.Store("AviAlignment", "1", "Center");
         t.WriteClip("clip.avi", FourCharacterCode("cvid"), 8, 8);
         t.StoreHotspot(1, 4, "45,35,60,50", "notes.txt");
       },
       {{W, 1, 4, "clip.avi",
         "the clip \"clip.avi\" (8 x 8 pixels at 46,36, aligned \"Center\") covers part of the hotspot: over the "
         "clip the pointer neither lights nor clicks it"}}},
      {"ClipCoveringAWholeHotspot",
       [](CheckerTest& t) {
         t.Store("AviAlignment", "1", "Center");
         t.WriteClip("clip.avi", FourCharacterCode("MJPG"), 20, 20);
         t.StoreHotspot(1, 4, "45,35,55,45", "notes.txt");
       },
       {{W, 1, 4, "clip.avi", "(20 x 20 pixels at 40,30, aligned \"Center\") covers the whole hotspot, so it can "
                              "never be pointed at or clicked"}}},
      // Names that work only on the author's machine.
      {"AbsolutePathOfADocument",
       [](CheckerTest& t) { t.StoreHotspot(1, 4, "50,40,90,70", "/home/author/stick/readme.txt"); },
       {{W, 1, 4, "/home/author/stick/readme.txt",
         "it runs \"/home/author/stick/readme.txt\", an absolute path, which breaks on another machine: name it "
         "relative to the project's folder"},
        {E, 1, 4, "/home/author/stick/readme.txt", "cannot be found"}}},
      {"AbsolutePathOfASound", [](CheckerTest& t) { t.Store("PassOverSound", "1", "/usr/share/sounds/none.wav"); },
       {{W, none, none, "/usr/share/sounds/none.wav",
         "the pass-over sound \"/usr/share/sounds/none.wav\" is an absolute path, which breaks on another machine"},
        {E, none, none, "/usr/share/sounds/none.wav", "cannot be found"}}},
      {"AbsolutePathOfAClip", [](CheckerTest& t) { t.Store("AviFileName1", "1", "\\\\server\\menu\\clip.avi"); },
       {{W, 1, none, "\\\\server\\menu\\clip.avi", "is an absolute path, which breaks on another machine"},
        {E, 1, none, "\\\\server\\menu\\clip.avi", "cannot be found"}}},
      // The player cuts an action at its first blank.
      {"DocumentNamedWithBlanks",
       [](CheckerTest& t) {
         t.WriteText("docs/My Files/readme.txt", "read me");
         t.StoreHotspot(1, 4, "50,40,90,70", "docs/My Files/readme.txt");
       },
       {{E, 1, 4, "docs/My",
         "as the current folder: the player takes the action apart at its first blank, into the file \"docs/My\" and the parameters \"Files/readme.txt\"; "
         "\"docs/My Files/readme.txt\" is there, but a name with blanks cannot be run: rename it without them"}}},
      {"ProgramMissingBeforeItsParameters", [](CheckerTest& t) { t.StoreHotspot(1, 4, "50,40,90,70", "viewer --page 2"); },
       {{E, 1, 4, "viewer",
         "nor on PATH: the player takes the action apart at its first blank, into the file \"viewer\" and the "
         "parameters \"--page 2\""}}},
      {"GoToMenuZero", [](CheckerTest& t) { t.StoreHotspot(1, 4, "50,40,90,70", "_menu0"); },
       {{E, 1, 4, none, "names menu 0, outside 1 to 40"}}},
      {"GoToMenuAbove40", [](CheckerTest& t) { t.StoreHotspot(1, 4, "50,40,90,70", "_menu41"); },
       {{E, 1, 4, none, "names menu 41, outside 1 to 40"}}},
      {"GoToMenuNeverRead", [](CheckerTest& t) { t.StoreHotspot(1, 4, "50,40,90,70", "_menu4"); },
       {{E, 1, 4, "menu3h.bmp", "leads to menu 4, whose hotspots the player never reads"},
        {E, 4, none, "menu4.bmp", "menu4.bmp is missing"},
        {E, 4, none, "menu4h.bmp", "menu4h.bmp is missing"}}},
      {"GoToMenuWithThreeDigits", [](CheckerTest& t) { t.StoreHotspot(1, 4, "50,40,90,70", "_menu123"); },
       {{E, 1, 4, none, "as going to menu 23"},
        {E, 23, none, "menu23.bmp", "is missing"},
        {E, 23, none, "menu23h.bmp", "is missing"}}},
      {"SoundNotFound", [](CheckerTest& t) { t.Store("SelectSound", "1", "nosuch.wav"); },
       {{E, none, none, "nosuch.wav", "select sound \"nosuch.wav\" cannot be found"}}},
      {"SoundNamesAFolder",
       [](CheckerTest& t) {
         std::filesystem::create_directory(t.folder / "sounds");
         t.Store("PassOverSound", "1", "sounds");
       },
       {{E, none, none, "sounds", "pass-over sound \"sounds\" cannot be found"}}},
      {"ClipNotFound", [](CheckerTest& t) { t.Store("AviFileName1", "1", "nosuch.avi"); },
       {{E, 1, none, "nosuch.avi", "clip \"nosuch.avi\" cannot be found"}}},
      {"ClipOfMenu2NotFound", [](CheckerTest& t) { t.Store("AviFileName2", "1", "intro.avi"); },
       {{E, 2, none, "intro.avi", "cannot be found"}}},
      {"PositionAbove50", [](CheckerTest& t) { t.StoreHotspot(1, 51, "50,40,90,70", "notes.txt"); },
       {{E, 1, 51, none, "above 50"}}},
      {"PositionAbove50InAUtf16File",
       [](CheckerTest& t) {
         t.StoreHotspot(1, 51, "50,40,90,70", "notes.txt");
         SaveAsUtf16(t);
       },
       {{E, 1, 51, none, "above 50"}}},
      {"MenuAbove40", [](CheckerTest& t) { t.StoreHotspot(41, 1, "50,40,90,70", "notes.txt"); },
       {{E, 41, 1, none, "stored for menu 41, above 40"}}},
      {"ClipOfMenuAbove40", [](CheckerTest& t) { t.Store("AviFileName45", "1", "clip.avi"); },
       {{E, 45, none, none, "a clip is stored for menu 45, above 40"}}},
      {"RectangleWithThreeNumbers", [](CheckerTest& t) { t.Store("Rectangles1", "2", "50,10,90"); },
       {{E, 1, 2, none, "fewer than four numbers; the player reads it as 50,10,90,0"}}},
      {"RectangleWithAWord", [](CheckerTest& t) { t.Store("Rectangles1", "2", "50,10,90px,30"); },
       {{E, 1, 2, none, "\"90px\" is not a number"}}},
      {"RectangleWithFiveNumbers", [](CheckerTest& t) { t.Store("Rectangles1", "2", "50,10,90,30,4"); },
       {{E, 1, 2, none, "more than four numbers"}}},
      {"RectangleBeyond32Bits", [](CheckerTest& t) { t.Store("Rectangles1", "2", "50,10,4294967296,30"); },
       {{E, 1, 2, none, "\"4294967296\" is not a number"}}},
      {"RectangleTooLongToRead",
       [](CheckerTest& t) { t.Store("Rectangles1", "2", "50,10,90,000000000000000000000000000000030"); },
       {{E, 1, 2, none, "longer than the 39 characters"}}},
      {"ActionWithoutRectangle", [](CheckerTest& t) { t.Store("Executable1", "5", "notes.txt"); },
       {{E, 1, 5, none, "no rectangle"}}},
      {"PartlyOutsideThePicture", [](CheckerTest& t) { t.Store("Rectangles1", "2", "50,10,120,30"); },
       {{W, 1, 2, "menu1.bmp", "reaches outside the picture (100 x 80 pixels)"}}},
      {"WhollyOutsideThePicture", [](CheckerTest& t) { t.Store("Rectangles1", "2", "150,10,190,30"); },
       {{E, 1, 2, "menu1.bmp", "wholly outside the picture"}}},
      {"OverlappingHotspots", [](CheckerTest& t) { t.StoreHotspot(1, 4, "30,20,45,40", "notes.txt"); },
       {{W, 1, 4, none, "overlaps hotspot 1, which wins"}}},
      {"HotspotInsideAnEarlierOne", [](CheckerTest& t) { t.StoreHotspot(1, 4, "15,15,35,25", "notes.txt"); },
       {{E, 1, 4, none, "wholly inside hotspot 1"}}},
      {"MenuSizeDiffers", [](CheckerTest& t) { t.WriteMenu(2, 120, 80); },
       {{W, 2, none, "menu2.bmp", "120 x 80 pixels and menu 1's is 100 x 80 pixels"}}},
      {"HighlightSizeDiffers", [](CheckerTest& t) { t.WritePicture("menu2h.bmp", 100, 90); },
       {{W, 2, none, "menu2h.bmp", "highlighted picture is 100 x 90 pixels and the normal one 100 x 80"}}},
      {"UnreachableMenu", [](CheckerTest& t) { t.WriteMenu(3); },
       {{W, 3, none, none, "no hotspot leads to this menu"}}},
      {"MenusLeadingOnlyToEachOther",
       [](CheckerTest& t) {
         t.WriteMenu(3);
         t.WriteMenu(4);
         t.StoreHotspot(3, 1, "10,10,40,30", "_menu4");
         t.StoreHotspot(4, 1, "10,10,40,30", "_menu3");
       },
       {{W, 3, none, none, "no click from menu 1 leads here: the hotspots of menu 4"},
        {W, 4, none, none, "no click from menu 1 leads here: the hotspots of menu 3"}}},
      {"OnlyLinkCannotBeHit", [](CheckerTest& t) { t.Store("Rectangles1", "1", "40,10,10,30"); },
       {{E, 1, 1, none, "can never be hit"}, {W, 2, none, none, "hotspots of menu 1 that lead to it cannot be hit"}}},
      {"PlaceholderTitle",
       [](CheckerTest& t) { t.Store("General", "Title", "Change this to the wording you want in the title bar"); },
       {{W, none, none, none, "title is the editor's placeholder"}}},
      {"PlaceholderSound",
       [](CheckerTest& t) { t.Store("MenuChangeSound", "1", "Change this to a wav file name like chimes.wav"); },
       {{W, none, none, none, "menu-change sound is the editor's placeholder"}}},
      {"QuitOnGoToMenu", [](CheckerTest& t) { t.Store("QuitAfterExecute1", "1", "TRUE"); },
       {{W, 1, 1, none, "on a go-to-menu action: the player ignores it"}}},
      {"QuitFlagInOtherCase", [](CheckerTest& t) { t.Store("QuitAfterExecute1", "2", "True"); },
       {{W, 1, 2, none, "does not take for \"TRUE\""}}},
      {"HotspotsOfAMenuNotRead", [](CheckerTest& t) { t.StoreHotspot(5, 1, "10,10,40,30", "notes.txt"); },
       {{E, 5, none, "menu3h.bmp", "hotspots are stored but never read: the player reads the settings of menus 1 to 3 only, "
                           "as it could not load menu3h.bmp"}}},
      {"ClipOfAMenuNotRead", [](CheckerTest& t) { t.Store("AviFileName5", "1", "clip.avi"); },
       {{E, 5, none, "menu3h.bmp", "its clip is stored but never read"}}},
      {"KeyWithLeadingZero", [](CheckerTest& t) { t.Store("Rectangles1", "07", "50,40,90,70"); },
       {{E, 1, none, none, "the key \"07\" in [Rectangles1] is never read"}}},
      {"SectionWithLeadingZero", [](CheckerTest& t) { t.Store("Rectangles01", "1", "50,40,90,70"); },
       {{E, none, none, none, "the section [Rectangles01] is never read"}}},
      {"SettingsFileIsAFolder",
       [](CheckerTest& t) {
         t.Remove("menurun.ini");
         std::filesystem::create_directory(t.folder / "menurun.ini");
       },
       {{W, none, none, "menurun.ini", "is not a regular file, so the player reads it as missing"},
        {W, 2, none, none, "no hotspot leads"}}},
      {"SettingsFileLargerThanThePlayerReads",
       [](CheckerTest& t) {
         // Sparse: beyond the limit in length, without the disk space.
         std::filesystem::resize_file(t.folder / "menurun.ini", kMaxSettingsFileSize + 1);
       },
       {{E, none, none, "menurun.ini", "is larger than 16 MB, so the player reads no settings"},
        {W, 2, none, none, "no hotspot leads"}}},
      {"NoSettingsFile", [](CheckerTest& t) { t.Remove("menurun.ini"); },
       {{W, none, none, "menurun.ini", "there is no settings file"}, {W, 2, none, none, "no hotspot leads"}}},
  };
  return faults;
}

const std::vector<CleanCase>& SharedCleanVariants() {
  static const std::vector<CleanCase> variants = {
      {"AsMade", [](CheckerTest&) {}},
      {"DocumentNamedAsOnWindows",
       [](CheckerTest& t) {
         t.WriteText("docs/readme.txt", "read me");
         t.Store("Executable1", "3", "DOCS\\ReadMe.TXT");
       }},
      {"WebAddress", [](CheckerTest& t) { t.Store("Executable1", "3", "https://example.com/start"); }},
      {"SoundInCapitals", [](CheckerTest& t) { t.Store("PassOverSound", "1", "PASS.WAV"); }},
      // Stored in Windows-1252 by a Windows author, copied to Linux in UTF-8.
      {"NamesStoredInWindows1252",
       [](CheckerTest& t) {
         t.WriteText("docs/caf\xC3\xA9.txt", "read me");
         t.Store("Executable1", "3", "docs\\caf\xE9.txt");
         t.WriteBytes("bo\xC3\xAEte.wav", WaveBytes(1, 1, 16));
         t.Store("SelectSound", "1", "bo\xEEte.wav");
         t.WriteClip("d\xC3\xA9mo.avi", FourCharacterCode("MJPG"), 4, 4);
         t.Store("AviFileName1", "1", "d\xE9mo.avi");
       }},
      // Without its hotspots menu 2 could not be reached.
      {"SettingsFileInCapitals",
       [](CheckerTest& t) { t.Rename("menurun.ini", "MENURUN.INI"); }},
      {"SettingsFileInUtf16", SaveAsUtf16},
      {"PositionsWithGaps", [](CheckerTest& t) { t.StoreHotspot(1, 7, "50,40,90,70", "notes.txt"); }},
      {"RectangleWithDoubledCommas", [](CheckerTest& t) { t.Store("Rectangles1", "2", ",,50,,10,90,30"); }},
      {"TopDownPictures",
       [](CheckerTest& t) {
         t.WritePicture("menu2.bmp", kWidth, -kHeight);
         t.WritePicture("menu2h.bmp", kWidth, -kHeight);
       }},
      {"KioskSettings",
       [](CheckerTest& t) {
         t.Store("WindowPlacement", "1", "FullScreenScaled");
         t.Store("KeysEndPlayer", "1", "FALSE");
         t.Store("IdleReturn", "1", "120");
       }},
      {"IdleReturnNever", [](CheckerTest& t) { t.Store("IdleReturn", "1", "0"); }},
      {"EmptyClipsOfMenusNotRead", [](CheckerTest& t) { t.Store("AviFileName7", "1", ""); }},
      {"ThirdMenuReachedThroughTheSecond",
       [](CheckerTest& t) {
         t.WriteMenu(3);
         t.StoreHotspot(2, 2, "50,40,90,70", "_menu3");
         t.StoreHotspot(3, 1, "10,10,40,30", "_menu1");
       }},
  };
  return variants;
}

}  // namespace checker_test
