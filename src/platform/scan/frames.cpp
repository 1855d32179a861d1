/*
 * Turns the raw bytes of scanned frames into one QImage. A common height is settled first, then
 * one of three paths runs: a lone gray frame becomes an 8-bit gray image, a lone RGB frame a
 * 32-bit one, and otherwise a red, a green and a blue frame are merged pixel by pixel. The paths
 * share one helper that brings samples of different depths to 0..255.
 */
#include "platform/scan/frames.h"

#include <sane/sane.h>

#include <algorithm>
#include <cstring>

namespace scan {

namespace {

// Sample number i of a line as 0..255.
int sample(const uchar* line, int i, int depth) {
  switch (depth) {
    case 1:
      // The leftmost pixel sits in the highest bit: sample 10 is mask 0x20 of byte 1.
      return (line[i / 8] & (0x80 >> (i % 8))) ? 0 : 255;
    case 16: {
      quint16 v;
      std::memcpy(&v, line + 2 * i, 2);
      // The high byte is enough for 8 bits: 0xABCD gives 0xAB.
      return v >> 8;
    }
    default:
      return line[i];
  }
}

int linesOf(const Frame& f) {
  if (f.bytesPerLine <= 0) return 0;
  const int available = int(f.data.size() / f.bytesPerLine);
  // A frame cut short counts only its whole lines: 100 announced, but 4000 bytes at 50 per line,
  // gives 80.
  return f.lines < 0 ? available : std::min(f.lines, available);
}

}  // namespace

QImage imageOfFrames(const std::vector<Frame>& frames) {
  if (frames.empty()) return {};
  const Frame& first = frames.front();
  const int width = first.pixelsPerLine;
  int height = linesOf(first);
  // The shortest frame sets the height, so no row is read past the end of another frame's data.
  for (const Frame& f : frames) height = std::min(height, linesOf(f));
  if (width <= 0 || height <= 0) return {};
  if (first.depth != 1 && first.depth != 8 && first.depth != 16) return {};

  if (frames.size() == 1 && first.format == SANE_FRAME_GRAY) {
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
      const auto* in = reinterpret_cast<const uchar*>(first.data.constData()) + qsizetype(y) * first.bytesPerLine;
      uchar* out = image.scanLine(y);
      for (int x = 0; x < width; ++x) out[x] = uchar(sample(in, x, first.depth));
    }
    return image;
  }

  QImage image(width, height, QImage::Format_RGB32);
  if (frames.size() == 1 && first.format == SANE_FRAME_RGB) {
    for (int y = 0; y < height; ++y) {
      const auto* in = reinterpret_cast<const uchar*>(first.data.constData()) + qsizetype(y) * first.bytesPerLine;
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < width; ++x)
        out[x] = qRgb(sample(in, 3 * x, first.depth), sample(in, 3 * x + 1, first.depth),
                      sample(in, 3 * x + 2, first.depth));
    }
    return image;
  }

  // Three single-colour frames.
  const Frame* bands[3] = {nullptr, nullptr, nullptr};
  // The colours may come in any order; if one comes twice, the later frame is used.
  for (const Frame& f : frames) {
    if (f.format == SANE_FRAME_RED) bands[0] = &f;
    if (f.format == SANE_FRAME_GREEN) bands[1] = &f;
    if (f.format == SANE_FRAME_BLUE) bands[2] = &f;
  }
  // A lone frame of another format also ends here, as it cannot fill all three bands.
  if (!bands[0] || !bands[1] || !bands[2]) return {};
  for (int y = 0; y < height; ++y) {
    const uchar* in[3];
    for (int b = 0; b < 3; ++b)
      in[b] = reinterpret_cast<const uchar*>(bands[b]->data.constData()) + qsizetype(y) * bands[b]->bytesPerLine;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      out[x] = qRgb(sample(in[0], x, bands[0]->depth), sample(in[1], x, bands[1]->depth),
                    sample(in[2], x, bands[2]->depth));
  }
  return image;
}

}  // namespace scan
