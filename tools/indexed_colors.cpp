#include "tools/indexed_colors.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace {

constexpr int kTableSize = 256;

struct ColorCount {
  QRgb color;
  qint64 count;
};

int Channel(QRgb color, int axis) {
  return axis == 0 ? qRed(color) : axis == 1 ? qGreen(color) : qBlue(color);
}

// A box of the median cut: a run of the colour list.
struct Box {
  std::size_t begin;
  std::size_t end;

  int Range(const std::vector<ColorCount>& colors, int axis) const {
    int low = 255;
    int high = 0;
    for (std::size_t i = begin; i < end; ++i) {
      low = std::min(low, Channel(colors[i].color, axis));
      high = std::max(high, Channel(colors[i].color, axis));
    }
    return high - low;
  }
};

void CountColors(const QImage& picture, QHash<QRgb, qint64>& counts) {
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) ++counts[row[x] | 0xff000000u];
  }
}

// Splits the widest box at its weighted median until the table is full.
std::vector<Box> MedianCut(std::vector<ColorCount>& colors) {
  std::vector<Box> boxes{{0, colors.size()}};
  while (boxes.size() < kTableSize) {
    int bestBox = -1;
    int bestAxis = 0;
    int bestRange = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      for (int axis = 0; axis < 3; ++axis) {
        const int range = boxes[b].Range(colors, axis);
        if (range > bestRange) {
          bestRange = range;
          bestBox = static_cast<int>(b);
          bestAxis = axis;
        }
      }
    }
    if (bestBox < 0) break;
    Box& box = boxes[bestBox];
    const auto first = colors.begin() + box.begin;
    const auto last = colors.begin() + box.end;
    std::sort(first, last, [bestAxis](const ColorCount& a, const ColorCount& b) {
      return Channel(a.color, bestAxis) < Channel(b.color, bestAxis);
    });
    qint64 total = 0;
    for (auto it = first; it != last; ++it) total += it->count;
    qint64 seen = 0;
    std::size_t split = box.begin;
    while (split < box.end - 1 && (seen += colors[split].count) < total / 2) ++split;
    split = std::clamp(split + 1, box.begin + 1, box.end - 1);
    const Box upper{split, box.end};
    box.end = split;
    boxes.push_back(upper);
  }
  return boxes;
}

QRgb MeanColor(const std::vector<ColorCount>& colors, const Box& box) {
  std::array<qint64, 3> sums{};
  qint64 total = 0;
  for (std::size_t i = box.begin; i < box.end; ++i) {
    for (int axis = 0; axis < 3; ++axis) sums[axis] += Channel(colors[i].color, axis) * colors[i].count;
    total += colors[i].count;
  }
  return qRgb(int(sums[0] / total), int(sums[1] / total), int(sums[2] / total));
}

int NearestIndex(const QList<QRgb>& table, int red, int green, int blue) {
  int best = 0;
  int bestDistance = INT_MAX;
  for (int i = 0; i < table.size(); ++i) {
    const int dr = qRed(table[i]) - red;
    const int dg = qGreen(table[i]) - green;
    const int db = qBlue(table[i]) - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// Floyd-Steinberg error diffusion, so smooth gradients do not band. A
// colour that is in the table maps to itself with no error to pass on.
void DiffuseInto(const QImage& source, QImage& indexed) {
  const QList<QRgb> table = indexed.colorTable();
  QHash<QRgb, uchar> nearest;
  const int width = source.width();
  std::vector<std::array<int, 3>> error(width + 2), nextError(width + 2);
  for (int y = 0; y < source.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    std::fill(nextError.begin(), nextError.end(), std::array<int, 3>{});
    for (int x = 0; x < width; ++x) {
      std::array<int, 3> wanted{qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
      for (int axis = 0; axis < 3; ++axis) wanted[axis] = std::clamp(wanted[axis] + error[x + 1][axis] / 16, 0, 255);
      const QRgb key = qRgb(wanted[0], wanted[1], wanted[2]);
      auto found = nearest.constFind(key);
      if (found == nearest.constEnd()) {
        found = nearest.insert(key, static_cast<uchar>(NearestIndex(table, wanted[0], wanted[1], wanted[2])));
      }
      out[x] = found.value();
      const QRgb chosen = table[out[x]];
      const std::array<int, 3> miss{wanted[0] - qRed(chosen), wanted[1] - qGreen(chosen), wanted[2] - qBlue(chosen)};
      for (int axis = 0; axis < 3; ++axis) {
        error[x + 2][axis] += miss[axis] * 7;
        nextError[x][axis] += miss[axis] * 3;
        nextError[x + 1][axis] += miss[axis] * 5;
        nextError[x + 2][axis] += miss[axis];
      }
    }
    std::swap(error, nextError);
  }
}

}  // namespace

QList<QRgb> SharedColorTable(const std::vector<QImage>& pictures) {
  QHash<QRgb, qint64> counts;
  for (const QImage& picture : pictures) CountColors(picture.convertToFormat(QImage::Format_RGB32), counts);
  std::vector<ColorCount> colors;
  colors.reserve(counts.size());
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) colors.push_back({it.key(), it.value()});
  QList<QRgb> table;
  for (const Box& box : MedianCut(colors)) table.push_back(MeanColor(colors, box));
  return table;
}

QImage ToIndexed8(const QImage& picture, const QList<QRgb>& table) {
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  QImage indexed(source.size(), QImage::Format_Indexed8);
  indexed.setColorTable(table);
  DiffuseInto(source, indexed);
  return indexed;
}
