#include "platform/win32/win32_video_decompressor.h"

#include <vfw.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win32/win32_frame_decoder.h"

namespace {

// Codes that name our codecs in files besides those they are installed
// under (InstalledCode). The system compares codes without regard to
// letter case on some versions and with it on others, so both spellings
// are installed.
constexpr std::uint32_t kOtherCodes[] = {FourCharacterCode("CRAM"), FourCharacterCode("msvc"),
                                         FourCharacterCode("mjpg")};

// One opened decompressor: the stream it decodes between BEGIN and END.
// The video window may decode on its player thread and paint on the
// window's thread, so every use takes the lock.
struct Instance {
  std::mutex lock;
  std::unique_ptr<FrameDecoder> decoder;
  BITMAPINFOHEADER input{};
};

// The system keeps only 32 bits of the value DRV_OPEN returns, so the
// instances are found by a number rather than their address.
class Instances {
 public:
  DWORD_PTR Open() {
    const std::lock_guard guard(lock_);
    const DWORD_PTR id = next_++;
    instances_.emplace(id, std::make_shared<Instance>());
    return id;
  }
  void Close(DWORD_PTR id) {
    const std::lock_guard guard(lock_);
    instances_.erase(id);
  }
  std::shared_ptr<Instance> Find(DWORD_PTR id) {
    const std::lock_guard guard(lock_);
    const auto found = instances_.find(id);
    return found == instances_.end() ? nullptr : found->second;
  }

 private:
  std::mutex lock_;
  std::map<DWORD_PTR, std::shared_ptr<Instance>> instances_;
  DWORD_PTR next_ = 1;  // 0 tells the system the open failed
};

Instances& OpenInstances() {
  static Instances instances;
  return instances;
}

const BITMAPINFOHEADER* Header(LPARAM value) { return reinterpret_cast<const BITMAPINFOHEADER*>(value); }

LRESULT Query(const BITMAPINFOHEADER* input, const BITMAPINFOHEADER* output) {
  if (input == nullptr || !ClassifyFrames(*input)) return ICERR_BADFORMAT;
  if (output != nullptr && !IsOutputFormat(*input, *output)) return ICERR_BADFORMAT;
  return ICERR_OK;
}

// With no output header the caller asks how many bytes one takes.
LRESULT GetFormat(const BITMAPINFOHEADER* input, BITMAPINFOHEADER* output) {
  if (input == nullptr || !ClassifyFrames(*input)) return ICERR_BADFORMAT;
  if (output == nullptr) return sizeof(BITMAPINFOHEADER);
  *output = OutputFormat(*input);
  return ICERR_OK;
}

LRESULT Begin(Instance& instance, const BITMAPINFOHEADER* input, const BITMAPINFOHEADER* output) {
  if (Query(input, output) != ICERR_OK || output == nullptr) return ICERR_BADFORMAT;
  const std::lock_guard guard(instance.lock);
  instance.decoder = FrameDecoder::Make(*input);
  instance.input = *input;
  return instance.decoder ? ICERR_OK : ICERR_MEMORY;
}

// The frame's length is the input header's image size. A frame without
// bytes repeats the last picture; a frame with a fault shows what was
// decoded before it, as the Linux player does.
LRESULT Decompress(Instance& instance, const ICDECOMPRESS* request) {
  if (request == nullptr || request->lpbiInput == nullptr || request->lpbiOutput == nullptr ||
      request->lpOutput == nullptr)
    return ICERR_BADPARAM;
  const BITMAPINFOHEADER& input = *request->lpbiInput;
  if (Query(&input, request->lpbiOutput) != ICERR_OK) return ICERR_BADFORMAT;
  const std::lock_guard guard(instance.lock);
  // A caller that did not begin, or begins anew with another size, gets a
  // decoder for what it sends.
  if (!instance.decoder || instance.input.biWidth != input.biWidth || instance.input.biHeight != input.biHeight ||
      instance.input.biCompression != input.biCompression) {
    instance.decoder = FrameDecoder::Make(input);
    instance.input = input;
    if (!instance.decoder) return ICERR_MEMORY;
  }
  const bool nullFrame = (request->dwFlags & ICDECOMPRESS_NULLFRAME) != 0 || input.biSizeImage == 0;
  if (!nullFrame) {
    if (request->lpInput == nullptr) return ICERR_BADPARAM;
    (void)instance.decoder->Decode({static_cast<const std::uint8_t*>(request->lpInput), input.biSizeImage});
  }
  WritePicture(instance.decoder->picture(), *request->lpbiOutput, request->lpOutput);
  return ICERR_OK;
}

LRESULT End(Instance& instance) {
  const std::lock_guard guard(instance.lock);
  instance.decoder.reset();
  return ICERR_OK;
}

LRESULT Information(ICINFO* information, LPARAM size) {
  if (information == nullptr) return sizeof(ICINFO);
  if (size < static_cast<LPARAM>(sizeof(ICINFO))) return 0;
  *information = ICINFO{};
  information->dwSize = sizeof(ICINFO);
  information->fccType = ICTYPE_VIDEO;
  information->dwVersion = 1;
  information->dwVersionICM = ICVERSION;
  lstrcpynW(information->szName, L"menurun", ARRAYSIZE(information->szName));
  lstrcpynW(information->szDescription, L"Old AVI codecs of menurun", ARRAYSIZE(information->szDescription));
  return sizeof(ICINFO);
}

// Opens for decompressing only; an open without parameters (as for
// configuring) is granted too.
LRESULT OpenInstance(const ICOPEN* parameters) {
  if (parameters != nullptr && parameters->fccType != ICTYPE_VIDEO && parameters->fccType != streamtypeVIDEO) return 0;
  if (parameters != nullptr && parameters->dwFlags != ICMODE_DECOMPRESS && parameters->dwFlags != ICMODE_FASTDECOMPRESS &&
      parameters->dwFlags != ICMODE_QUERY)
    return 0;
  return static_cast<LRESULT>(OpenInstances().Open());
}

}  // namespace

LRESULT CALLBACK VideoDecompressorProc(DWORD_PTR driverId, HDRVR /*driver*/, UINT message, LPARAM first,
                                       LPARAM second) {
  switch (message) {
    case DRV_LOAD:
    case DRV_FREE:
    case DRV_ENABLE:
    case DRV_DISABLE: return DRV_OK;
    case DRV_OPEN: return OpenInstance(reinterpret_cast<const ICOPEN*>(second));
    case DRV_CLOSE:
      OpenInstances().Close(driverId);
      return DRV_OK;
    case DRV_QUERYCONFIGURE: return 0;
    case ICM_GETINFO: return Information(reinterpret_cast<ICINFO*>(first), second);
    case ICM_DECOMPRESS_QUERY: return Query(Header(first), Header(second));
    case ICM_DECOMPRESS_GET_FORMAT:
      return GetFormat(Header(first), reinterpret_cast<BITMAPINFOHEADER*>(second));
    default: break;
  }
  const std::shared_ptr<Instance> instance = OpenInstances().Find(driverId);
  if (!instance) return ICERR_BADHANDLE;
  switch (message) {
    case ICM_DECOMPRESS_BEGIN: return Begin(*instance, Header(first), Header(second));
    case ICM_DECOMPRESS: return Decompress(*instance, reinterpret_cast<const ICDECOMPRESS*>(first));
    case ICM_DECOMPRESS_END: return End(*instance);
    default: return ICERR_UNSUPPORTED;
  }
}

void InstallVideoDecompressors() {
  static const bool installed = [] {
    // A code the system takes for one already installed stays as it is.
    const auto install = [](std::uint32_t code) {
      (void)ICInstall(ICTYPE_VIDEO, code, reinterpret_cast<LPARAM>(VideoDecompressorProc), nullptr,
                      ICINSTALL_FUNCTION);
    };
    for (const FrameCodec codec : kFrameCodecs) install(InstalledCode(codec));
    for (const std::uint32_t code : kOtherCodes) install(code);
    return true;
  }();
  (void)installed;
}
