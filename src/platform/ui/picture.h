#pragma once
// Pictures kept in a record (a resident's photo, a site's picture and logo):
// written as a bitmap (BMP file bytes); read whatever older rows hold, the
// format told by the first bytes: BMP, JPEG, PNG, GIF, TIFF, icons, a bitmap
// without its file header, and the same behind the small headers that older
// programs put in front (a graphic field header, a picture class name).

#include <QByteArray>
#include <QImage>
#include <QLabel>

#include "platform/ui/dataeditor.h"

namespace ui {

enum class PictureFormat { None, Bitmap, Jpeg, Png, Gif, Tiff, Icon, Unknown };

struct StoredPicture {
  PictureFormat format = PictureFormat::None;
  QByteArray data;  // the picture file's bytes, headers in front removed
};

// None for empty bytes, Unknown when no format is recognised.
StoredPicture unwrapPicture(const QByteArray& stored);
// A null image when the bytes hold no picture that can be read.
QImage decodePicture(const QByteArray& stored);
// The bytes a picture is stored as: a BMP file. Empty for a null image.
QByteArray encodePicture(const QImage& image);

// A record's picture bound to a blob field (binary or text). Shows the
// picture scaled into its box; setPicture and clearPicture put the row into
// editing and store the new bytes.
class DbImage : public QLabel, public DataEditor {
  Q_OBJECT
 public:
  explicit DbImage(QWidget* parent = nullptr);
  // The picture of the current row; null when there is none or it cannot be read.
  const QImage& picture() const { return picture_; }
  bool setPicture(const QImage& image);
  bool clearPicture();

 protected:
  void showValue(const QVariant& v) override;
  bool wantsBytes() const override { return true; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paintPicture();
  QImage picture_;
};

}  // namespace ui
