// The checker's faults of Windows files and programs: programs are found
// as the shell finds them, and a Windows program is simply a program.
#include <filesystem>

#include "tests/behaviour/checker_fault_table.h"

namespace checker_test {

const std::vector<FaultCase>& SystemFaults() {
  static const std::vector<FaultCase> faults = {
      {"ProgramNotFound", [](CheckerTest& t) { t.Store("Executable1", "3", "missing.exe /x"); },
       {{E, 1, 3, "missing.exe", "runs \"missing.exe\", which cannot be found"}}},
      {"ProgramInAMissingFolder", [](CheckerTest& t) { t.Store("Executable1", "3", "bin\\setup.exe"); },
       {{E, 1, 3, "bin\\setup.exe", "cannot be found"}}},
      {"AbsoluteWindowsPath", [](CheckerTest& t) { t.StoreHotspot(1, 4, "50,40,90,70", "C:\\menu\\setup.exe"); },
       {{W, 1, 4, "C:\\menu\\setup.exe", "\"C:\\menu\\setup.exe\", an absolute path, which breaks"},
        {E, 1, 4, "C:\\menu\\setup.exe", "cannot be found"}}},
  };
  return faults;
}

const std::vector<CleanCase>& SystemCleanVariants() {
  static const std::vector<CleanCase> variants = {
      {"WindowsProgramFound",
       [](CheckerTest& t) {
         t.WriteText("bin/SETUP.EXE", "MZ");
         t.Store("Executable1", "3", "bin\\setup.exe");
       }},
      {"ProgramFoundOnPath", [](CheckerTest& t) { t.Store("Executable1", "3", "cmd /c exit"); }},
  };
  return variants;
}

}  // namespace checker_test
