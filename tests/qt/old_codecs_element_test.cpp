// The decoder element of the old AVI codecs tells a clip's decode faults
// through its own debug category: the first of each clip, and nothing
// while the category is not asked for.
#include "platform/qt/gst_old_codecs.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/qt/media_test_support.h"
#include "tests/support/run_length_avi.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The messages of the element's category, as GStreamer hands them to every
// log function.
class CategoryLog {
 public:
  CategoryLog() { gst_debug_add_log_function(&CategoryLog::Take, this, nullptr); }
  ~CategoryLog() { gst_debug_remove_log_function_by_data(this); }
  std::vector<std::string> Messages() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }

 private:
  static void Take(GstDebugCategory* category, GstDebugLevel, const gchar*, const gchar*, gint, GObject*,
                   GstDebugMessage* message, gpointer self) {
    if (std::strcmp(gst_debug_category_get_name(category), "menurunoldcodecdec") != 0) return;
    auto* log = static_cast<CategoryLog*>(self);
    const std::lock_guard<std::mutex> lock(log->mutex_);
    log->messages_.emplace_back(gst_debug_message_get(message));
  }

  std::mutex mutex_;  // the element logs on its streaming thread
  std::vector<std::string> messages_;
};

// Plays the clip through the element to its end; false on an error.
bool DecodeToTheEnd(const std::string& path) {
  GError* error = nullptr;
  const std::string description = "filesrc location=\"" + path + "\" ! avidemux ! menurunoldcodecdec ! fakesink";
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (error != nullptr) {
    g_error_free(error);
    if (pipeline != nullptr) gst_object_unref(pipeline);
    return false;
  }
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* message = gst_bus_timed_pop_filtered(bus, 20 * GST_SECOND,
                                                   static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ended = message != nullptr && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
  if (message != nullptr) gst_message_unref(message);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return ended;
}

class OldCodecsElementTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!media_test::HaveFfmpeg()) return;
    folder_ = std::make_unique<media_test::TemporaryFolder>();
    const std::string paletted = folder_->File("pal8.avi");
    if (!media_test::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t", "1", "-c:v", "rawvideo",
                                "-pix_fmt", "pal8", QString::fromStdString(paletted)}))
      return;
    std::ifstream source(paletted, std::ios::binary);
    const std::optional<Bytes> clip = RunLengthAviFrom(Bytes(std::istreambuf_iterator<char>(source), {}));
    if (!clip) return;
    Write("whole.avi", *clip);
    Write("faulty.avi", WithFaultyFrames(*clip));
    ready_ = RegisterOldCodecDecoders();
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (!media_test::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_TRUE(ready_) << "the clips could not be made, or GStreamer not loaded";
  }
  void TearDown() override { gst_debug_set_threshold_for_name("menurunoldcodecdec", GST_LEVEL_NONE); }

  static void Write(const std::string& name, const Bytes& bytes) {
    std::ofstream(folder_->File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Frames 2 to 4 end in a literal stretch that runs past their data.
  static Bytes WithFaultyFrames(Bytes clip) {
    int frame = 0;
    for (std::size_t at = 0; at + 8 <= clip.size(); ++at) {
      if (std::memcmp(clip.data() + at, "00dc", 4) != 0) continue;
      const std::size_t size = clip[at + 4] | clip[at + 5] << 8 | clip[at + 6] << 16;
      if (++frame >= 2 && frame <= 4 && size >= 2 && at + 8 + size <= clip.size()) {
        clip[at + 8 + size - 2] = 0;
        clip[at + 8 + size - 1] = 255;
      }
    }
    return clip;
  }
  static std::string Path(const std::string& name) { return folder_->File(name); }

  static inline std::unique_ptr<media_test::TemporaryFolder> folder_;
  static inline bool ready_ = false;
};

TEST_F(OldCodecsElementTest, TellsTheFirstFaultOfEachClipWhenAskedTo) {
  gst_debug_set_threshold_for_name("menurunoldcodecdec", GST_LEVEL_WARNING);
  CategoryLog log;
  ASSERT_TRUE(DecodeToTheEnd(Path("whole.avi")));
  EXPECT_TRUE(log.Messages().empty()) << "a whole clip has nothing to tell";

  ASSERT_TRUE(DecodeToTheEnd(Path("faulty.avi")));
  std::vector<std::string> messages = log.Messages();
  ASSERT_EQ(messages.size(), 1u) << "three faulty frames, one message";
  EXPECT_NE(messages[0].find("frame 1 "), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("its data ends before the frame does"), std::string::npos) << messages[0];

  ASSERT_TRUE(DecodeToTheEnd(Path("faulty.avi")));
  EXPECT_EQ(log.Messages().size(), 2u) << "the next clip tells its own first fault";
}

TEST_F(OldCodecsElementTest, TellsNothingUnlessAsked) {
  if (std::getenv("GST_DEBUG") != nullptr) GTEST_SKIP() << "GST_DEBUG asks for messages";
  CategoryLog log;
  ASSERT_TRUE(DecodeToTheEnd(Path("faulty.avi")));
  EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
