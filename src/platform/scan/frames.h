#pragma once
// The picture a SANE source delivers, put together from its frames: one
// gray or colour frame, or a red, a green and a blue frame one after the
// other; 1, 8 or 16 bits per sample (16-bit samples in the machine's byte
// order; a 1-bit sample of 1 is black).

#include <QByteArray>
#include <QImage>
#include <vector>

namespace scan {

struct Frame {
  int format = 0;  // SANE_Frame
  int depth = 8;
  int pixelsPerLine = 0;
  int bytesPerLine = 0;
  int lines = -1;  // -1 when the source did not know the length beforehand
  QByteArray data;
};

// A null image when the frames make no picture (no data, unknown format).
QImage imageOfFrames(const std::vector<Frame>& frames);

}  // namespace scan
