#pragma once
// What the three import screens share: one multi-line box per pasted column
// (plain text, scroll bars, no word wrap) headed by its caption, side by side
// in the order of the import's columns, and the buttons "Data Aktar" (run)
// and "Kapat" (close). A run that refuses the paste lists every problem in
// one box and leaves the pasted text as it is, for the fix; a run that wrote
// its rows shows "Data Aktarımı Tamamlandı.".

#include <QDialog>
#include <QStringList>
#include <vector>

#include "core/paste_import.h"

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class PasteImportScreen : public QDialog {
  Q_OBJECT
 public:
  QPlainTextEdit* box(int index) const { return boxes_.at(size_t(index)); }
  int boxCount() const { return int(boxes_.size()); }
  // The boxes' texts, in the order of their captions.
  QStringList texts() const;
  QPushButton* importButton() const { return import_; }
  QPushButton* closeButton() const { return close_; }

  void btnDataAktarClick();  // "Data Aktar"
  void btnKapatClick();      // "Kapat"

 protected:
  PasteImportScreen(const QString& caption, const QStringList& boxCaptions, QWidget* parent);
  // The import itself, over texts().
  virtual paste::Outcome runImport() = 0;
  // After the completion message.
  virtual void afterImport() {}
  // Where a screen adds what it shows under the boxes.
  QVBoxLayout* footer() const { return footer_; }

 private:
  std::vector<QPlainTextEdit*> boxes_;
  QPushButton* import_;
  QPushButton* close_;
  QVBoxLayout* footer_;
};
