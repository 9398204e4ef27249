// What POSIX has besides regular files under a picture's name: a FIFO
// nobody writes and an endless device are no pictures, found at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/image_slots.h"
#include "common/picture_file.h"
#include "tests/support/posix/deadline_child.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(PictureFiles, FifosAndDevicesAreNoPicturesAndAreNotWaitedFor) {
  TempFolder folder("odd-picture");
  const std::string fifo = folder.File("menu1.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // In a child with a deadline, so that a load stuck on the FIFO fails the
  // test instead of hanging it: 0 when neither the load nor the open waits
  // and the open's reason is NotRegularFile, 1 when the slot took a picture,
  // 2 when the open succeeded, 3 for another reason.
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    const std::optional<int> result = RunInChildWithDeadline([&path] {
      ImageSlots slots(1);
      if (slots.loadImage(path, 0)) return 1;
      const Expected<PictureFile, BitmapProblem> file = PictureFile::Open(path);
      if (file) return 2;
      return file.error() == BitmapProblem::NotRegularFile ? 0 : 3;
    });
    EXPECT_EQ(result, 0) << path << " (no value: it was waited for)";
  }
}

}  // namespace
