#pragma once
// "Aylık Sayaç Oluştur": the values of a month's meter list. "Aylık Sayaç
// Listesi Oluştur" checks the typed dates and price, stores the values in the
// data module's meter fields (MeterReadingDate, MeterDueDate, MeterBlock,
// MeterGroup, MeterKind, MeterUnitPrice) and accepts; a value that cannot be
// read is refused with its message and nothing is stored. "Vazgeç" rejects
// and stores nothing. "Sayaç Türü" holds the chosen meter kind's code TURAD.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class Tfrmayliksayacolustur : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmayliksayacolustur(QWidget* parent = nullptr);

  QLineEdit* readingDateEdit() const { return readingDate_; }  // "İşlem Tarihi"
  QLineEdit* dueDateEdit() const { return dueDate_; }          // "Son Ödeme Tarihi"
  QComboBox* blockBox() const { return block_; }               // "Bloğu"
  QComboBox* groupBox() const { return group_; }               // "Grubu"
  QLineEdit* kindEdit() const { return kind_; }                // "Sayaç Türü"
  QLineEdit* priceEdit() const { return price_; }              // "Birim Fiyatı"
  QPushButton* createButton() const { return create_; }
  QPushButton* cancelButton() const { return cancel_; }

  // A kind picked in the list of meter kinds: its code into "Sayaç Türü",
  // the focus to "Birim Fiyatı".
  void dxsayacturDblClick(const QString& code);
  void pickKind();            // the "..." of "Sayaç Türü"
  void RzBitBtn1Click();      // "Aylık Sayaç Listesi Oluştur"
  void RzBitBtn2Click();      // "Vazgeç"

 private:
  void fillLists();

  QLineEdit* readingDate_;
  QLineEdit* dueDate_;
  QComboBox* block_;
  QComboBox* group_;
  QLineEdit* kind_;
  QLineEdit* price_;
  QPushButton* create_;
  QPushButton* cancel_;
};
