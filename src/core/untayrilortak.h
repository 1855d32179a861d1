#pragma once
// "Ayrılan Daire Bilgileri": marks a flat as left (KART.ISLEM "AYRILDI") with
// the date of leaving and the number of the management decision. The flat is
// chosen with the flat picker; what the dialog shows of it is for the user's
// check only and is never written back. FlatStatusPage is what the return
// dialog (untortakgerial.h) shares with it: the page with the chosen flat's
// rows and "Daire Arama", and the buttons "Tamam" and "Çıkış".

#include <QDialog>
#include <QObject>
#include <functional>

#include "platform/db/dataset.h"

class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class DbDateEdit;
}

// Lays out a leave or return dialog: one page named pageTitle with the rows
// "Daire No" (block and door number side by side, with "Daire Arama"),
// "Mülk Sahibi" and "Adı Soyadı", then "Tamam" and "Çıkış" (which rejects the
// dialog). Holds the chosen flat's key, 0 until a flat is chosen.
class FlatStatusPage : public QObject {
  Q_OBJECT
 public:
  FlatStatusPage(QDialog* dialog, const QString& pageTitle);

  // The page's form, for the dialog's own rows below the flat's.
  QFormLayout* form() const { return form_; }
  QWidget* page() const { return page_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* exitButton() const { return exit_; }

  int chosenFlat() const { return chosen_; }
  db::Dataset& flats() { return flats_; }
  QPushButton* searchButton() const { return search_; }
  QLineEdit* blockEdit() const { return block_; }
  QLineEdit* doorEdit() const { return door_; }
  QLineEdit* ownerEdit() const { return owner_; }
  QLineEdit* firstNameEdit() const { return first_; }
  QLineEdit* lastNameEdit() const { return last_; }

  // "Daire Arama": the flat picker; a chosen flat is held and shown, and
  // chosen() follows. No choice changes nothing.
  void pick();
  // Forgets the chosen flat and empties what is shown of it.
  void clear();
  // "Tamam": change writes the chosen flat (false when it is gone) and the
  // dialog closes. Without a chosen flat nothing happens; a flat gone since
  // it was chosen is forgotten, a database error is shown, and in both cases
  // the dialog stays open.
  void applyAndClose(const std::function<bool(int sira)>& change);

 signals:
  void chosen();

 private:
  QDialog* dialog_;
  db::Dataset flats_;  // KART, ordered by door number, then block
  QWidget* page_;
  QFormLayout* form_;
  QPushButton* ok_;
  QPushButton* exit_;
  QPushButton* search_;
  QLineEdit* block_;
  QLineEdit* door_;
  QLineEdit* owner_;
  QLineEdit* first_;
  QLineEdit* last_;
  int chosen_ = 0;
};

class Tfrmayrilortak : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmayrilortak(QWidget* parent = nullptr);

  // The message when the date or the decision number is missing.
  static QString missingInputMessage();

  FlatStatusPage& flat() const { return *flat_; }
  ui::DbDateEdit* dateEdit() const { return date_; }  // "Çıkış Tarihi", today when it opens
  QLineEdit* decisionEdit() const { return decision_; }  // "Yön. Karar No"
  QPushButton* okButton() const { return flat_->okButton(); }
  QPushButton* exitButton() const { return flat_->exitButton(); }

  // "Tamam": checks the date and the decision number, marks the chosen flat
  // as left and closes; a refused input or a database error keeps it open.
  void TamamClick();

 private:
  FlatStatusPage* flat_;
  ui::DbDateEdit* date_;
  QLineEdit* decision_;
};
