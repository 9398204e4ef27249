// The clip reader as the system's multimedia files see it (mmioOpen and
// friends): a clip offered under our name reads as its file with the
// presented bytes in place, and the header presented for each kind of
// clip names our decoders and states no more than the file holds.
#include "platform/win32/win32_clip_reader.h"

#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/win32_clip_header.h"
#include "platform/win32/win32_frame_decoder.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file of 70 000 bytes, each its offset's low byte, in a folder whose
// name is not in the ANSI code page.
class ClipReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::path(folder_.path()) / L"\u0436\u0443\u0440\u0430\u0432\u043b\u044c.avi";
    for (std::size_t at = 0; at < kSize; ++at) contents_.push_back(static_cast<std::uint8_t>(at));
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(contents_.data()), kSize);
  }

  static HMMIO Open(const std::wstring& name, DWORD flags = MMIO_READ) {
    std::wstring writable = name;
    return mmioOpenW(writable.data(), nullptr, flags);
  }
  static Bytes Read(HMMIO file, LONG count) {
    Bytes bytes(static_cast<std::size_t>(count));
    const LONG got = mmioRead(file, reinterpret_cast<HPSTR>(bytes.data()), count);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
  }
  Bytes Expected(std::size_t at, std::size_t count) const {
    return Bytes(contents_.begin() + static_cast<std::ptrdiff_t>(at),
                 contents_.begin() + static_cast<std::ptrdiff_t>(std::min(at + count, contents_.size())));
  }

  static constexpr std::size_t kSize = 70000;
  TempFolder folder_;
  std::filesystem::path path_;
  Bytes contents_;
};

TEST_F(ClipReaderTest, ReadsTheFileWithThePresentedBytesInPlace) {
  const ReaderClip clip(path_.wstring(), {{10, {0xA1, 0xA2, 0xA3}}, {69998, {0xB1, 0xB2, 0xB3}}});
  EXPECT_FALSE(clip.Asked());
  const HMMIO file = Open(clip.name());
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(clip.Asked());
  Bytes expected = contents_;
  expected[10] = 0xA1, expected[11] = 0xA2, expected[12] = 0xA3;
  expected[69998] = 0xB1, expected[69999] = 0xB2;  // the third byte lies past the end
  // Read in pieces that cut through both patches and past the end.
  Bytes read;
  for (Bytes piece = Read(file, 11); !piece.empty(); piece = Read(file, 9000)) read.insert(read.end(), piece.begin(), piece.end());
  EXPECT_EQ(read, expected);
  EXPECT_EQ(mmioSeek(file, 8, SEEK_SET), 8);
  EXPECT_EQ(Read(file, 4), (Bytes{8, 9, 0xA1, 0xA2}));
  EXPECT_EQ(mmioSeek(file, 60000, SEEK_CUR), 60012);
  EXPECT_EQ(Read(file, 2), Expected(60012, 2));
  EXPECT_EQ(mmioSeek(file, -2, SEEK_END), 69998);
  EXPECT_EQ(Read(file, 8), (Bytes{0xB1, 0xB2}));
  EXPECT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);
}

TEST_F(ClipReaderTest, AnOpenFileOutlivesTheOfferButANewOpenDoesNot) {
  std::wstring name;
  HMMIO file = nullptr;
  {
    const ReaderClip clip(path_.wstring(), {});
    name = clip.name();
    file = Open(name);
    ASSERT_NE(file, nullptr);
  }
  EXPECT_EQ(Read(file, 5), Expected(0, 5));
  EXPECT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(Open(name), nullptr) << "no longer offered";
}

TEST_F(ClipReaderTest, RefusesWritingNamesNotOfferedAndMissingFiles) {
  const ReaderClip clip(path_.wstring(), {});
  EXPECT_EQ(Open(clip.name(), MMIO_READWRITE), nullptr);
  EXPECT_EQ(Open(clip.name(), MMIO_WRITE), nullptr);
  std::wstring other = clip.name();
  other.replace(0, 5, L"clip9");  // the number of no clip offered
  EXPECT_EQ(Open(other), nullptr);
  EXPECT_EQ(Open(L"clipx.MRUN+clip.avi"), nullptr);
  const ReaderClip missing((std::filesystem::path(folder_.path()) / L"missing.avi").wstring(), {});
  EXPECT_EQ(Open(missing.name()), nullptr);
  EXPECT_TRUE(missing.Asked());
  EXPECT_EQ(mmioClose(nullptr, 0), MMSYSERR_INVALHANDLE);
}

TEST_F(ClipReaderTest, TwoClipsOfferedAtOnceReadTheirOwnFiles) {
  const std::filesystem::path second = std::filesystem::path(folder_.path()) / L"second.avi";
  std::ofstream(second, std::ios::binary) << "second file";
  const ReaderClip first(path_.wstring(), {{0, {'F'}}});
  const ReaderClip other(second.wstring(), {{0, {'S'}}});
  const HMMIO firstFile = Open(first.name());
  const HMMIO otherFile = Open(other.name());
  ASSERT_NE(firstFile, nullptr);
  ASSERT_NE(otherFile, nullptr);
  EXPECT_EQ(Read(otherFile, 6), (Bytes{'S', 'e', 'c', 'o', 'n', 'd'}));
  EXPECT_EQ(Read(firstFile, 3), (Bytes{'F', 1, 2}));
  mmioClose(firstFile, 0);
  mmioClose(otherFile, 0);
}

// The presented header of each kind of clip.
std::vector<HeaderPatch> Patches(const AviVideoFormat& format) {
  const std::optional<std::vector<HeaderPatch>> patches = PresentedHeader(format);
  EXPECT_TRUE(patches.has_value());
  return patches.value_or(std::vector<HeaderPatch>{});
}
HeaderPatch Word(std::size_t at, std::uint32_t value) {
  Bytes bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return HeaderPatch{at, bytes};
}

AviVideoFormat Format(std::uint32_t handler, std::uint32_t compression, std::int32_t height, std::uint16_t bitCount,
                      std::uint32_t colourCount = 0, std::size_t coloursPresent = 0) {
  AviVideoFormat format;
  format.handler = handler;
  format.compression = compression;
  format.width = 160;
  format.height = height;
  format.bitCount = bitCount;
  format.colourCount = colourCount;
  format.coloursPresent = coloursPresent;
  format.handlerAt = 100, format.heightAt = 200, format.compressionAt = 208, format.colourCountAt = 224;
  return format;
}

TEST(ClipHeaderTest, NamesOurDecodersAndStatesNoMoreColoursThanTheFileHolds) {
  struct Case {
    const char* what;
    AviVideoFormat format;
    std::vector<HeaderPatch> expected;
  };
  const std::vector<Case> cases = {
      {"24-bit rows top-down", Format(0, kUncompressedRows, -120, 24),
       {Word(100, kOwnTopDownRows), Word(208, kOwnTopDownRows), Word(200, 120)}},
      {"8-bit rows bottom-up with their table", Format(0, kUncompressedRows, 120, 8, 256, 256),
       {Word(100, kOwnBottomUpRows), Word(208, kOwnBottomUpRows), Word(200, 120)}},
      {"8-bit rows with a short table", Format(FourCharacterCode("DIB "), kUncompressedRows, -120, 8, 0, 16),
       {Word(224, 16), Word(100, kOwnTopDownRows), Word(208, kOwnTopDownRows), Word(200, 120)}},
      {"run-length without a codec name", Format(0, kRunLength8, 120, 8, 256, 256), {Word(100, FourCharacterCode("mrle"))}},
      {"Cinepak named in capitals", Format(FourCharacterCode("CVID"), FourCharacterCode("cvid"), 120, 24),
       {Word(100, FourCharacterCode("cvid"))}},
      {"Microsoft Video 1 as CRAM", Format(FourCharacterCode("CRAM"), FourCharacterCode("CRAM"), 120, 16),
       {Word(100, FourCharacterCode("MSVC"))}},
      {"Motion JPEG of an encoder's name", Format(FourCharacterCode("AVRn"), FourCharacterCode("MJPG"), 120, 24),
       {Word(100, FourCharacterCode("MJPG"))}},
      {"Microsoft Video 1 in 8 bits: the system's", Format(FourCharacterCode("CRAM"), FourCharacterCode("CRAM"), 120, 8), {}},
      {"a codec of somebody else's", Format(FourCharacterCode("XVID"), FourCharacterCode("XVID"), 120, 24), {}},
      {"4-bit rows: the system's, with their table", Format(0, kUncompressedRows, 120, 4, 0, 16), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Patches(c.format), c.expected);
  }
}

TEST(ClipHeaderTest, RefusesClipsOfNoPixelsHugeFramesAndPaletteVideoWithoutATable) {
  const std::vector<std::pair<const char*, AviVideoFormat>> cases = {
      {"no width", [] { auto f = Format(0, FourCharacterCode("cvid"), 120, 24); f.width = 0; return f; }()},
      {"no height", Format(0, FourCharacterCode("cvid"), 0, 24)},
      {"too wide", [] { auto f = Format(0, FourCharacterCode("cvid"), 120, 24); f.width = kLargestVideoSide + 1; return f; }()},
      {"too tall top-down", Format(0, kUncompressedRows, -(kLargestVideoSide + 1), 24)},
      {"the most negative height", Format(0, kUncompressedRows, INT32_MIN, 24)},
      {"8-bit rows without a table", Format(0, kUncompressedRows, 120, 8, 256, 0)},
      {"run-length without a table", Format(0, kRunLength8, 120, 8)},
  };
  for (const auto& [what, format] : cases) {
    EXPECT_FALSE(PresentedHeader(format).has_value()) << what;
  }
}

}  // namespace
