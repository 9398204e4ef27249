#include "platform/win32/win32_jpeg_frames.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <vector>

#include "media/jpeg_tables.h"
#include "platform/win32/win32_com.h"

JpegFrameDecoder::JpegFrameDecoder(int width, int height) { picture_.Resize(std::max(width, 0), std::max(height, 0)); }

bool JpegFrameDecoder::Decode(std::span<const std::uint8_t> frameBytes) {
  if (frameBytes.empty() || frameBytes.size() > MAXDWORD / 2 || picture_.pixels.empty()) return false;
  // The system's decoder of still pictures need not know the tables a
  // frame may leave out.
  std::vector<std::uint8_t> frame = WithHuffmanTables(frameBytes);
  // The video window decodes on a thread of its own, which may not have
  // entered COM.
  const ComScope com;
  if (!com.usable()) return false;
  ComPointer<IWICImagingFactory> factory;
  ComPointer<IWICStream> stream;
  ComPointer<IWICBitmapDecoder> decoder;
  ComPointer<IWICBitmapFrameDecode> image;
  ComPointer<IWICFormatConverter> converter;
  UINT width = 0, height = 0;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.Receive()))) ||
      FAILED(factory->CreateStream(stream.Receive())) ||
      FAILED(stream->InitializeFromMemory(frame.data(), static_cast<DWORD>(frame.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), &GUID_ContainerFormatJpeg, WICDecodeMetadataCacheOnDemand,
                                              decoder.Receive())) ||
      FAILED(decoder->GetFrame(0, image.Receive())) || FAILED(image->GetSize(&width, &height)) ||
      FAILED(factory->CreateFormatConverter(converter.Receive())) ||
      FAILED(converter->Initialize(image.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return false;
  }
  // Only the part of the picture that lies in the frame is copied out.
  const WICRect area{0, 0, static_cast<INT>(std::min<UINT>(width, static_cast<UINT>(picture_.width))),
                     static_cast<INT>(std::min<UINT>(height, static_cast<UINT>(picture_.height)))};
  if (area.Width <= 0 || area.Height <= 0) return false;
  const UINT stride = static_cast<UINT>(picture_.width) * 4;
  const UINT bufferSize = stride * static_cast<UINT>(area.Height);
  std::vector<std::uint32_t> decoded(picture_.pixels.size());
  if (FAILED(converter->CopyPixels(&area, stride, bufferSize, reinterpret_cast<BYTE*>(decoded.data())))) return false;
  // 32bppBGR is blue, green, red and an unused byte: the frame's own words,
  // but for that byte.
  for (int y = 0; y < area.Height; ++y) {
    for (int x = 0; x < area.Width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) + static_cast<std::size_t>(x);
      picture_.pixels[at] = decoded[at] & 0x00FFFFFFu;
    }
  }
  return true;
}
