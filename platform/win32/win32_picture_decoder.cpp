#include "platform/win32/win32_picture_decoder.h"

#include <windows.h>
#include <wincodec.h>

#include "platform/win32/core/wide_path.h"
#include "platform/win32/win32_com.h"

std::optional<RgbPicture> Win32PictureDecoder::DecodePicture(const std::string& path, int largestSide) {
  const ComScope com;
  if (!com.usable()) return std::nullopt;
  ComPointer<IWICImagingFactory> factory;
  ComPointer<IWICBitmapDecoder> decoder;
  ComPointer<IWICBitmapFrameDecode> image;
  ComPointer<IWICFormatConverter> converter;
  UINT width = 0, height = 0;
  const std::wstring name = WidePath(path);
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.Receive()))) ||
      FAILED(factory->CreateDecoderFromFilename(name.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                decoder.Receive())) ||
      FAILED(decoder->GetFrame(0, image.Receive())) || FAILED(image->GetSize(&width, &height))) {
    return std::nullopt;
  }
  // The size from the header, checked before any pixel is allocated.
  if (width == 0 || height == 0 || width > static_cast<UINT>(largestSide) || height > static_cast<UINT>(largestSide))
    return std::nullopt;
  if (FAILED(factory->CreateFormatConverter(converter.Receive())) ||
      FAILED(converter->Initialize(image.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  RgbPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  const UINT stride = width * 4;
  // 32bppBGR is blue, green, red and an unused byte: 0x00RRGGBB once that
  // byte is cleared.
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(picture.pixels.data()))))
    return std::nullopt;
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0x00FFFFFFu;
  return picture;
}
