#pragma once
// Another writer of a settings file's folder, such as a second editor: it
// takes the folder's write lock on a thread of its own, and once another
// writer of this process waits for that lock, stores its text and lets the
// lock go. What the waiting writer then does shows whether it compares and
// reads under the lock or trusts what it saw before.
#include <filesystem>
#include <string>
#include <thread>

class SecondWriter {
 public:
  // Returns once the lock is held.
  SecondWriter(const std::filesystem::path& settingsFile, std::string text);
  ~SecondWriter();
  SecondWriter(const SecondWriter&) = delete;
  SecondWriter& operator=(const SecondWriter&) = delete;

  struct Outcome {
    bool sawWaiter = false;  // someone waited for the lock before the text was stored
    bool stored = false;
  };
  // Waits until the text is stored (a writer that never waits for the lock
  // lets it be stored some seconds later).
  Outcome Finish();

 private:
  std::thread thread_;
  Outcome outcome_;
};

// Whether a process waits for an exclusive lock on the folder, as
// /proc/locks lists the blocked requests.
bool SomeoneWaitsToLock(const std::filesystem::path& folder);
