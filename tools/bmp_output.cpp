#include "tools/bmp_output.h"

#include <QFile>
#include <QtEndian>
#include <cstdio>


namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

struct WrittenHeaders {
  quint32 infoSize;
  qint32 width;
  qint32 height;
  quint16 bitCount;
  quint32 compression;
};

bool ReadHeaders(const QString& path, WrittenHeaders& headers) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(kFileHeaderSize + kInfoHeaderSize);
  if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || !bytes.startsWith("BM")) return false;
  const auto* info = reinterpret_cast<const uchar*>(bytes.constData()) + kFileHeaderSize;
  headers.infoSize = qFromLittleEndian<quint32>(info);
  headers.width = qFromLittleEndian<qint32>(info + 4);
  headers.height = qFromLittleEndian<qint32>(info + 8);
  headers.bitCount = qFromLittleEndian<quint16>(info + 14);
  headers.compression = qFromLittleEndian<quint32>(info + 16);
  return true;
}

}  // namespace

bool SaveBmp(const QImage& picture, const QString& path) {
  // Qt writes an 8-bit image with its table and any 32-bit one as 24 bits.
  const bool indexed = picture.format() == QImage::Format_Indexed8;
  const int bitCount = indexed ? 8 : 24;
  const QImage stored = indexed ? picture : picture.convertToFormat(QImage::Format_RGB32);
  if (!stored.save(path, "BMP")) {
    std::fprintf(stderr, "make_demo: cannot write %s\n", qPrintable(path));
    return false;
  }
  WrittenHeaders headers{};
  const bool matches = ReadHeaders(path, headers) && headers.infoSize == kInfoHeaderSize &&
                       headers.width == picture.width() && headers.height == picture.height() &&
                       headers.bitCount == bitCount && headers.compression == 0;
  if (!matches) {
    std::fprintf(stderr, "make_demo: %s is not a %d x %d, %d-bit uncompressed BMP\n", qPrintable(path),
                 picture.width(), picture.height(), bitCount);
  }
  return matches;
}
