#include "platform/win32/win32_client_mapping.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int ClampedInt(double value) {
  return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

ClientMapping ClientMapping::Window(int clientWidth, int clientHeight, double scale) {
  ClientMapping mapping;
  mapping.clientWidth_ = std::max(clientWidth, 0);
  mapping.clientHeight_ = std::max(clientHeight, 0);
  mapping.scale_ = scale > 0 ? scale : 1.0;
  return mapping;
}

ClientMapping ClientMapping::Scrolled(int clientWidth, int clientHeight, double scale, Point scroll) {
  ClientMapping mapping = Window(clientWidth, clientHeight, scale);
  mapping.offsetX_ = -static_cast<double>(scroll.x);
  mapping.offsetY_ = -static_cast<double>(scroll.y);
  return mapping;
}

ClientMapping ClientMapping::Covering(int clientWidth, int clientHeight, int windowWidth, int windowHeight,
                                      double scale, bool fit) {
  ClientMapping mapping = Window(clientWidth, clientHeight, scale);
  mapping.covering_ = true;
  if (fit && mapping.clientWidth_ > 0 && mapping.clientHeight_ > 0)
    mapping.scale_ = std::min(static_cast<double>(windowWidth) / mapping.clientWidth_,
                              static_cast<double>(windowHeight) / mapping.clientHeight_);
  if (mapping.scale_ <= 0) mapping.scale_ = 1.0;
  // Whole pixels, so that a picture at scale 1 shows exactly as painted.
  mapping.offsetX_ = std::floor((windowWidth - mapping.clientWidth_ * mapping.scale_) / 2);
  mapping.offsetY_ = std::floor((windowHeight - mapping.clientHeight_ * mapping.scale_) / 2);
  return mapping;
}

Rect ClientMapping::ToWindowCovering(const Rect& clientRect) const {
  return Rect{ClampedInt(std::floor(offsetX_ + clientRect.left * scale_)),
              ClampedInt(std::floor(offsetY_ + clientRect.top * scale_)),
              ClampedInt(std::ceil(offsetX_ + clientRect.right * scale_)),
              ClampedInt(std::ceil(offsetY_ + clientRect.bottom * scale_))};
}

std::optional<Point> ClientMapping::ToClient(Point windowPoint) const {
  // The client pixel a scaled paint shows there: StretchDIBits takes each
  // window pixel from the client pixel under its left or top edge. The
  // allowance keeps an edge that lies on a whole client pixel there where
  // the scale is no exact binary fraction.
  constexpr double kAllowance = 1e-9;
  const int x = ClampedInt(std::floor((windowPoint.x - offsetX_) / scale_ + kAllowance));
  const int y = ClampedInt(std::floor((windowPoint.y - offsetY_) / scale_ + kAllowance));
  if (covering_ && (x < 0 || y < 0 || x >= clientWidth_ || y >= clientHeight_)) return std::nullopt;
  return Point{x, y};
}

int ClientMapping::WindowSide(int clientSide) const { return ClampedInt(std::ceil(clientSide * scale_)); }
