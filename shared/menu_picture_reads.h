#pragma once
#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "common/bitmap_problem.h"
#include "common/dib_image.h"
#include "common/image_slots.h"
#include "common/picture_file.h"
#include "shared/project_loading.h"

// One loading run of pictures from menu 1 on: how many were found, and why
// the next one was not (no value when all 40 were).
struct PictureRun {
  int found = 0;
  std::optional<BitmapProblem> stop;
};

struct MenuPictureRuns {
  PictureRun normal;
  PictureRun highlighted;
};

// The menu pictures of a project, checked at once and read later: every
// picture of the two loading runs is opened and its header read, so the
// runs stop where they always did, while the pixels are read when a slot
// is first looked at, or before that on a thread of their own. That thread
// only reads files into blocks of its own; the slots take the blocks on
// their own thread.
class MenuPictureReads : public DeferredPictures {
 public:
  MenuPictureReads() = default;
  ~MenuPictureReads() override;
  MenuPictureReads(const MenuPictureReads&) = delete;
  MenuPictureReads& operator=(const MenuPictureReads&) = delete;

  // "menu%d.bmp" for slot m - 1, then "menu%dh.bmp" for slot m + 39, for
  // m = 1..40 from programDir (which ends in a separator); each run stops
  // at its own first picture that cannot be opened or is no bitmap.
  [[nodiscard]] MenuPictureRuns check(const std::string& programDir);
  // Reads the pictures still to come, menu by menu, on a thread of their
  // own; at most once.
  void startBackgroundReads();
  // Returns when the background reads have ended (at once when they never
  // started).
  void waitForBackgroundReads();
  // Whether the slot's picture was checked and nobody has read it yet.
  [[nodiscard]] bool stillToRead(int slot);
  // Told of each slot as its pixels begin to be read, on the thread that
  // reads them, so that the order of the reads can be followed. Set before
  // the background reads start.
  void watchReads(std::function<void(int slot)> watcher) { watcher_ = std::move(watcher); }

  std::optional<Expected<DibImage, BitmapProblem>> take(int slot) override;

 private:
  enum class State { Nothing, Waiting, Reading, Done };
  struct Entry {
    State state = State::Nothing;
    std::optional<PictureFile> file;
    BitmapLayout layout;
    std::optional<Expected<DibImage, BitmapProblem>> read;
  };

  PictureRun checkRun(const std::string& programDir, bool highlighted);
  void readInBackground();
  // The read of an entry that is Reading, by the thread that made it so.
  Expected<DibImage, BitmapProblem> readEntry(int slot);

  std::mutex mutex_;
  std::condition_variable readDone_;
  std::array<Entry, kImageSlotCount> entries_;
  bool stopping_ = false;
  std::function<void(int slot)> watcher_;
  std::thread reader_;
};

// The same, read at once: every picture found is in its slot afterwards.
[[nodiscard]] MenuPictureRuns LoadMenuPictures(ImageSlots& images, const std::string& programDir);
