/*
 * Turns the bytes of a blob field into an image and back, and shows it in a label. unwrapPicture()
 * peels off any known header in front, names the format by its first bytes and rebuilds a missing
 * bitmap file header; decodePicture() passes the result to Qt. DbImage keeps the decoded image at
 * full size and paints a scaled copy, while new pictures go through encodePicture() to store().
 */
#include "platform/ui/picture.h"

#include <QBuffer>
#include <QResizeEvent>
#include <QtEndian>
#include <algorithm>
#include <cctype>

namespace ui {

namespace {

// The length is passed in because some signatures contain zero bytes, where a C string would end.
bool startsWith(const QByteArray& b, const char* sig, int n) {
  return b.size() >= n && std::equal(sig, sig + n, b.constData());
}

// Reads past the end give 0 instead of failing, so callers can test fields of short input
// directly.
quint32 le32(const QByteArray& b, int at) {
  if (b.size() < at + 4) return 0;
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData()) + at);
}

quint16 le16(const QByteArray& b, int at) {
  if (b.size() < at + 2) return 0;
  return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData()) + at);
}

PictureFormat sniff(const QByteArray& b) {
  if (b.isEmpty()) return PictureFormat::None;
  if (startsWith(b, "BM", 2)) return PictureFormat::Bitmap;
  if (startsWith(b, "\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
  if (startsWith(b, "\x89PNG\r\n\x1A\n", 8)) return PictureFormat::Png;
  if (startsWith(b, "GIF87a", 6) || startsWith(b, "GIF89a", 6)) return PictureFormat::Gif;
  if (startsWith(b, "II*\0", 4) || startsWith(b, "MM\0*", 4)) return PictureFormat::Tiff;
  // These four bytes are weak evidence alone, so the icon count after them must be above zero too.
  if (startsWith(b, "\0\0\1\0", 4) && le16(b, 4) > 0) return PictureFormat::Icon;
  return PictureFormat::Unknown;
}

// A device-independent bitmap without its file header begins with the size
// of its info header; the file header is put back in front.
QByteArray withBitmapFileHeader(const QByteArray& dib) {
  const quint32 infoSize = le32(dib, 0);
  if (!(infoSize == 40 || infoSize == 108 || infoSize == 124) || dib.size() < int(infoSize)) return {};
  const quint16 bits = le16(dib, 14);
  const quint32 compression = le32(dib, 16);
  quint32 colours = le32(dib, 32);
  // A count of 0 means a full palette: 8 bits give 256 colours of 4 bytes, so with a 40-byte
  // header the pixels start at 14 + 40 + 1024 = 1078.
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  // Only the 40-byte header has its three colour masks behind it; the larger ones hold them
  // inside.
  quint32 masks = (infoSize == 40 && compression == 3) ? 12 : 0;  // BI_BITFIELDS
  const quint32 offset = 14 + infoSize + masks + colours * 4;
  // The offset counts the 14 bytes that the data does not have yet, hence the same 14 on the other
  // side.
  if (offset > quint32(dib.size()) + 14) return {};
  QByteArray file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  qToLittleEndian<quint32>(quint32(dib.size() + 14), reinterpret_cast<uchar*>(file.data()) + 2);
  qToLittleEndian<quint32>(offset, reinterpret_cast<uchar*>(file.data()) + 10);
  return file + dib;
}

const char* formatName(PictureFormat f) {
  switch (f) {
    case PictureFormat::Bitmap: return "BMP";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Tiff: return "TIFF";
    case PictureFormat::Icon: return "ICO";
    default: return nullptr;
  }
}

}  // namespace

StoredPicture unwrapPicture(const QByteArray& stored) {
  QByteArray b = stored;
  // A graphic field header: count 1, type 0x0100, then the size of the data.
  if (b.size() > 8 && le16(b, 0) == 1 && le16(b, 2) == 0x0100) {
    const quint32 size = le32(b, 4);
    // Bytes beyond the stated size are cut off; a size of zero, or one larger than what follows,
    // leaves the value as it is.
    if (size > 0 && size <= quint32(b.size() - 8)) b = b.mid(8, int(size));
  }
  // A picture class name as a short string ("\x07TBitmap", "\x0ATJPEGImage"),
  // then, for most classes, the size of the data.
  if (b.size() > 2 && uchar(b[0]) >= 2 && uchar(b[0]) <= 63 && b[1] == 'T' && b.size() > 1 + uchar(b[0])) {
    const int len = uchar(b[0]);
    bool name = true;
    for (int i = 1; i <= len && name; ++i) name = std::isalnum(uchar(b[i])) || b[i] == '_';
    if (name) {
      QByteArray rest = b.mid(1 + len);
      // The bytes right after the name are tried first, and only if they are not recognised are
      // four bytes of size skipped.
      if (sniff(rest) == PictureFormat::Unknown && rest.size() > 4 && sniff(rest.mid(4)) != PictureFormat::Unknown)
        rest = rest.mid(4);
      if (sniff(rest) != PictureFormat::Unknown) b = rest;
    }
  }
  StoredPicture out{sniff(b), b};
  if (out.format == PictureFormat::Unknown) {
    // A bare bitmap has no signature, so it is tried last, once every known one has failed.
    QByteArray file = withBitmapFileHeader(b);
    if (!file.isEmpty()) out = {PictureFormat::Bitmap, file};
  }
  return out;
}

QImage decodePicture(const QByteArray& stored) {
  const StoredPicture p = unwrapPicture(stored);
  const char* name = formatName(p.format);
  // None and Unknown have no format name and end here as a null image.
  if (!name) return {};
  return QImage::fromData(p.data, name);
}

QByteArray encodePicture(const QImage& image) {
  if (image.isNull()) return {};
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // RGB32 has no alpha channel, so transparency is not kept.
  image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
  return out;
}

// ---------------------------------------------------------------------------

DbImage::DbImage(QWidget* parent) : QLabel(parent), DataEditor(this) {
  setAlignment(Qt::AlignCenter);
  setMinimumSize(64, 64);
  setFrameShape(QFrame::StyledPanel);
}

void DbImage::showValue(const QVariant& v) {
  picture_ = v.isNull() ? QImage() : decodePicture(v.toByteArray());
  paintPicture();
}

bool DbImage::setPicture(const QImage& image) {
  if (image.isNull()) return clearPicture();
  // When the store is refused, the picture on show stays as it was.
  if (!store(encodePicture(image))) return false;
  reload();
  return true;
}

bool DbImage::clearPicture() {
  // The order matters: nothing is stored unless the row could be put into editing.
  if (!beginEdit() || !store(QVariant())) return false;
  reload();
  return true;
}

void DbImage::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  paintPicture();
}

void DbImage::paintPicture() {
  if (picture_.isNull()) {
    clear();
    return;
  }
  // Scaling starts from the full picture every time, so repeated resizing does not blur it;
  // contentsRect() leaves out the frame.
  setPixmap(QPixmap::fromImage(picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace ui
