#include "shared/menu_picture_reads.h"

#include "base/file_names.h"
#include "common/project_format.h"

MenuPictureReads::~MenuPictureReads() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  if (reader_.joinable()) reader_.join();
}

PictureRun MenuPictureReads::checkRun(const std::string& programDir, bool highlighted) {
  PictureRun run;
  for (int menu = 1; menu <= kMenuCount; ++menu) {
    Expected<PictureFile, BitmapProblem> file =
        PictureFile::Open(ResolveFileNameIn(programDir, MenuPictureName(menu, highlighted)));
    if (!file) {
      run.stop = file.error();
      break;
    }
    const Expected<BitmapLayout, BitmapProblem> layout = ReadBitmapLayout(*file);
    if (!layout) {
      run.stop = layout.error();
      break;
    }
    Entry& entry = entries_[highlighted ? HighlightSlot(menu) : NormalSlot(menu)];
    const std::lock_guard<std::mutex> lock(mutex_);
    entry.file.emplace(std::move(*file));
    entry.layout = *layout;
    entry.read.reset();
    entry.state = State::Waiting;
    ++run.found;
  }
  return run;
}

MenuPictureRuns MenuPictureReads::check(const std::string& programDir) {
  MenuPictureRuns runs;
  runs.normal = checkRun(programDir, false);
  runs.highlighted = checkRun(programDir, true);
  return runs;
}

void MenuPictureReads::startBackgroundReads() {
  if (reader_.joinable()) return;
  reader_ = std::thread([this] { readInBackground(); });
}

void MenuPictureReads::waitForBackgroundReads() {
  if (reader_.joinable()) reader_.join();
}

bool MenuPictureReads::stillToRead(int slot) {
  if (slot < 0 || slot >= kImageSlotCount) return false;
  const std::lock_guard<std::mutex> lock(mutex_);
  return entries_[slot].state == State::Waiting;
}

Expected<DibImage, BitmapProblem> MenuPictureReads::readEntry(int slot) {
  if (watcher_) watcher_(slot);
  // The file and the layout are this thread's while the entry is Reading.
  const Entry& entry = entries_[slot];
  return ReadBitmapBlock(*entry.file, entry.layout);
}

// Menu by menu, both pictures of a menu together, so that the menus a
// first click most likely leads to come first; menu 1's normal picture is
// on show by then, so its highlighted one, which the first hover needs,
// leads.
void MenuPictureReads::readInBackground() {
  for (int menu = 1; menu <= kMenuCount; ++menu)
    for (const int slot : {NormalSlot(menu), HighlightSlot(menu)}) {
      Entry& entry = entries_[slot];
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        if (entry.state != State::Waiting) continue;
        entry.state = State::Reading;
      }
      Expected<DibImage, BitmapProblem> read = readEntry(slot);
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        entry.read.emplace(std::move(read));
        entry.file.reset();
        entry.state = State::Done;
      }
      readDone_.notify_all();
    }
}

std::optional<Expected<DibImage, BitmapProblem>> MenuPictureReads::take(int slot) {
  if (slot < 0 || slot >= kImageSlotCount) return std::nullopt;
  Entry& entry = entries_[slot];
  std::unique_lock<std::mutex> lock(mutex_);
  switch (entry.state) {
    case State::Nothing: return std::nullopt;
    case State::Waiting: {
      // Not read yet: read here and now, the background thread passes it by.
      entry.state = State::Reading;
      lock.unlock();
      Expected<DibImage, BitmapProblem> read = readEntry(slot);
      lock.lock();
      entry.file.reset();
      entry.state = State::Nothing;
      return read;
    }
    case State::Reading: readDone_.wait(lock, [&entry] { return entry.state == State::Done; }); break;
    case State::Done: break;
  }
  std::optional<Expected<DibImage, BitmapProblem>> read = std::move(entry.read);
  entry.read.reset();
  entry.state = State::Nothing;
  return read;
}

MenuPictureRuns LoadMenuPictures(ImageSlots& images, const std::string& programDir) {
  MenuPictureReads reads;
  const MenuPictureRuns runs = reads.check(programDir);
  for (int slot = 0; slot < kImageSlotCount; ++slot)
    if (std::optional<Expected<DibImage, BitmapProblem>> read = reads.take(slot))
      (void)images.storeRead(std::move(*read), slot);
  return runs;
}
