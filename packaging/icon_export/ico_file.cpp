#include "ico_file.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>

namespace kelvaro {

namespace {

constexpr quint16 IconResourceType = 1;
constexpr int DirectoryHeaderBytes = 6;
constexpr int DirectoryEntryBytes = 16;

QByteArray PngData(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// An entry's width and height byte: 0 stands for 256.
quint8 EdgeByte(int edge) { return static_cast<quint8>(edge == IcoMaxEdge ? 0 : edge); }

}  // namespace

QByteArray IcoFileData(const QList<QImage>& images) {
  QList<QByteArray> streams;
  for (const QImage& image : images) streams.append(PngData(image));

  QByteArray ico;
  QDataStream out(&ico, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint16{0} << IconResourceType << static_cast<quint16>(images.size());
  // Image data follows the header and the whole directory, in directory order.
  auto offset = static_cast<quint32>(DirectoryHeaderBytes + DirectoryEntryBytes * images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    const quint32 bytes = static_cast<quint32>(streams[i].size());
    out << EdgeByte(images[i].width()) << EdgeByte(images[i].height())
        << quint8{0}    // palette size: none, true colour
        << quint8{0}    // reserved
        << quint16{1}   // colour planes
        << quint16{32}  // bits per pixel
        << bytes << offset;
    offset += bytes;
  }
  for (const QByteArray& stream : streams)
    out.writeRawData(stream.constData(), static_cast<int>(stream.size()));
  return ico;
}

}  // namespace kelvaro
