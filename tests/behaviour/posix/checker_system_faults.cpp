// The checker's faults of POSIX files and programs: FIFOs, links to
// devices, execute bits, names that differ in letter case only, and the
// Windows programs that no Linux machine runs.
#include <sys/stat.h>

#include <filesystem>

#include "tests/behaviour/checker_fault_table.h"

namespace checker_test {

const std::vector<FaultCase>& SystemFaults() {
  static const std::vector<FaultCase> faults = {
      {"PictureThatIsAFifo",
       [](CheckerTest& t) {
         t.Remove("menu2.bmp");
         ASSERT_EQ(mkfifo(t.Path("menu2.bmp").c_str(), 0600), 0);
       },
       {{E, 2, none, "menu2.bmp", "is not a readable bitmap (it is not a regular file)"}}},
      {"AbsoluteWindowsPath", [](CheckerTest& t) { t.StoreHotspot(1, 4, "50,40,90,70", "C:\\menu\\setup.exe"); },
       {{W, 1, 4, "C:\\menu\\setup.exe", "\"C:\\menu\\setup.exe\", an absolute path, which breaks"},
        {E, 1, 4, "C:\\menu\\setup.exe", "cannot be found"},
        {W, 1, 4, "C:\\menu\\setup.exe", "a Windows program"}}},
      {"ProgramNotFound", [](CheckerTest& t) { t.Store("Executable1", "3", "missing.exe /x"); },
       {{E, 1, 3, "missing.exe", "runs \"missing.exe\", which cannot be found"},
        {W, 1, 3, "missing.exe", "a Windows program, which no Linux machine runs as such"}}},
      {"ProgramInAMissingFolder", [](CheckerTest& t) { t.Store("Executable1", "3", "bin\\setup.exe"); },
       {{E, 1, 3, "bin\\setup.exe", "cannot be found"},
        {W, 1, 3, "bin\\setup.exe", "a Windows program"}}},
      {"WindowsProgramFound",
       [](CheckerTest& t) {
         t.WriteText("bin/SETUP.EXE", "MZ");
         t.Store("Executable1", "3", "bin\\setup.exe");
       },
       {{W, 1, 3, "bin\\setup.exe", "no Linux machine runs as such: the player opens it as a document"}}},
      {"ScriptWithoutExecuteBit",
       [](CheckerTest& t) {
         t.WriteText("tools/start.sh", "#!/bin/sh\n");
         t.Store("Executable1", "3", "tools\\start.sh");
       },
       {{W, 1, 3, "tools\\start.sh", "no execute bit: the player starts it through the interpreter named on its first line"}}},
      {"ProgramWithoutExecuteBit",
       [](CheckerTest& t) {
         std::filesystem::copy_file("/usr/bin/env", t.Path("tool"));
         std::filesystem::permissions(t.Path("tool"), std::filesystem::perms::owner_read);
         t.Store("Executable1", "3", "tool");
       },
       {{W, 1, 3, "tool", "no execute bit: the player starts it through the program loader its header names"}}},
      {"SettingsFilesDifferingInCaseOnly",
       [](CheckerTest& t) { std::filesystem::copy_file(t.folder / "menurun.ini", t.folder / "MENURUN.INI"); },
       {{W, none, none, "MENURUN.INI", "\"MENURUN.INI\" is never read: the player reads \"menurun.ini\""}}},
      {"SettingsFileInCapitalsIsAFolder",
       [](CheckerTest& t) {
         t.Remove("menurun.ini");
         std::filesystem::create_directory(t.folder / "MENURUN.INI");
       },
       {{W, none, none, "MENURUN.INI", "is not a regular file, so the player reads it as missing"},
        {W, 2, none, none, "no hotspot leads"}}},
      {"SettingsFileIsAFifo",
       [](CheckerTest& t) {
         t.Remove("menurun.ini");
         ASSERT_EQ(::mkfifo(t.Path("menurun.ini").c_str(), 0600), 0);
       },
       {{W, none, none, "menurun.ini", "is not a regular file, so the player reads it as missing"},
        {W, 2, none, none, "no hotspot leads"}}},
      {"SettingsFileLinkedToAnEndlessDevice",
       [](CheckerTest& t) {
         t.Remove("menurun.ini");
         std::filesystem::create_symlink("/dev/zero", t.folder / "menurun.ini");
       },
       {{W, none, none, "menurun.ini", "is not a regular file"}, {W, 2, none, none, "no hotspot leads"}}},
      {"SettingsFileUnreadable",
       [](CheckerTest& t) {
         // A regular file whose every read fails, also for root.
         t.Remove("menurun.ini");
         std::filesystem::create_symlink("/proc/self/mem", t.folder / "menurun.ini");
       },
       {{E, none, none, "menurun.ini", "the settings file cannot be read"}, {W, 2, none, none, "no hotspot leads"}}},
  };
  return faults;
}

const std::vector<CleanCase>& SystemCleanVariants() {
  static const std::vector<CleanCase> variants = {
      {"ProgramFoundOnPath", [](CheckerTest& t) { t.Store("Executable1", "3", "sh -c true"); }},
  };
  return variants;
}

}  // namespace checker_test
