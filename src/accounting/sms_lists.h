#pragma once
// What the three SMS screens share: the notices they word, the site's title
// they show as the sender, the send with its own messages for a missing
// account and an empty list, and, for the bulk and debtor screens, the
// recipient list staged in TEMPSMS with the grid over it.
//
// The staging rows belong to the desktop and the screen that built them:
// OTURUM holds the installation's id and the screen's mark, and every
// statement here names it, so the bulk and debtor screens, which share the
// table, and other desktops on the file never list, send or delete each
// other's rows. Rows without an owner (a file older than the column) belong
// to no screen and are left alone.

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "accounting/sms_gateway.h"
#include "platform/db/dataset.h"

class QLineEdit;
class QPushButton;
class Tdm;

namespace ui {
class EditGrid;
}

namespace smslists {

// The marks the two list screens write after the installation's id.
QString bulkMark();    // "TOPLUSMS"
QString debtorMark();  // "BORCLUSMS"

// "Sayın <first> <last> <dd.MM.yyyy> tarihi itibariyle <#,###.##> TL site
// aidat borcunuz bulunmaktadır. Bilginize"
QString debtNotice(const QString& firstName, const QString& lastName, const QDate& today, double amount);
// The same head, then "... TL site aidat borcunuz ödenmiştir. Teşekkür
// Ederiz. Saygılarımızla".
QString paymentNotice(const QString& firstName, const QString& lastName, const QDate& today, double amount);

// The boxes of a send that did not start.
QString noAccountMessage();
QString nothingTickedMessage();  // the list screens: no ticked row
QString noNumberMessage();       // the single screen: an empty number list

// The working site's title (KOOPERATIF.UNVANI of SiteCode, from the master
// file); empty when the site has none. Throws db::DbError.
QString siteTitle(Tdm& module);

// The flats a bulk list build selected (KART rows), to find a picked flat in.
struct SelectedFlat {
  qint64 sira = 0;
  QString door;       // CARIKODU
  QString firstName;  // ADI
  QString lastName;   // SOYADI
};

// The filters of the bulk list, as typed; an empty one narrows nothing.
struct BulkFilter {
  QString door;   // "Üye No": CARIKODU LIKE the text as typed
  QString block;  // "Blok": GRUBU LIKE the text as typed
  QString group;  // "Grubu": OZEL_KODU3 holding the text anywhere
  QString type;   // "Tipi": KAYDEDEN holding the text anywhere
};

// Replaces the owner's rows with the flats in use ("NORMAL") that have a home
// mobile, narrowed by the filter, in door-number order; a flat without first
// name, last name or home mobile is selected but not listed. Every row
// ticked, SIRA counting the listed rows from 1. One unit of work: on a
// failure the owner's old list stays. Returns the selection. Throws
// db::DbError.
std::vector<SelectedFlat> buildBulkList(Tdm& module, const QString& owner, const BulkFilter& filter);

struct DebtorCount {
  int examined = 0;  // flats with first name, last name and home mobile
  int listed = 0;    // of those, the ones whose balance is above 5
};
// Replaces the owner's rows with every flat (any status) in door-number
// order that has first name, last name and home mobile and a balance
// (DURUM.TOPLAM, in cents; no balance row counts as 0) above 5: ticked, its
// debt notice as of `today` in ACIKLAMA, SIRA its place among the examined
// flats. One unit of work. Throws db::DbError.
DebtorCount buildDebtorList(Tdm& module, const QString& owner, const QDate& today);

// Deletes the owner's rows and commits. Throws db::DbError.
void removeRows(Tdm& module, const QString& owner);

// Which numbers of a row a request carries. An empty work mobile adds none.
enum class Numbers { Home, HomeAndWork };
// The owner's ticked rows (SMS "True") in SIRA order as recipients, the
// numbers trimmed; each gets `text`, or its own ACIKLAMA trimmed when
// `text` is not given. Throws db::DbError.
std::vector<sms::Recipient> tickedRecipients(Tdm& module, const QString& owner, Numbers numbers,
                                             const std::optional<QString>& text);

// What a screen sends once the account is known.
struct Batch {
  std::vector<sms::Recipient> recipients;
  bool foldText = true;
  QString emptyMessage;  // shown instead of sending when there is no recipient
};

// A screen's send: without an account row, or with nothing to send, its own
// warning and no request; otherwise every recipient in turn (sms::sendAll)
// and the ending box (sms::showReport). A database error is shown and stops
// the send. Returns the report of a send that ran.
std::optional<sms::SendReport> send(QWidget* parent, Tdm& module,
                                    const std::function<Batch(const sms::Account&)>& prepare,
                                    const sms::Progress& progress = {});

// The bulk and debtor screens: the owner's rows of TEMPSMS in a grid (the
// unlabelled tick stored at once, the work mobile edited in place), "Kimden"
// with the site's title, "Tüm Üyeleri Sil" and "Kapat".
class ListScreen : public QDialog {
  Q_OBJECT
 public:
  db::Dataset& rows() { return rows_; }
  ui::EditGrid* grid() const { return grid_; }
  QLineEdit* senderEdit() const { return sender_; }  // "Kimden"
  QPushButton* removeAllButton() const { return removeAll_; }
  QPushButton* closeButton() const { return close_; }

  // What this desktop's rows of this screen hold in OTURUM.
  QString owner() const;

  // The tick of a row (SMS "True" or "False"), stored at once.
  void tick(int row, bool checked);
  // "Tüm Üyeleri Sil".
  virtual void removeAll();

  // Replaces the send's progress window (tests cancel through it).
  sms::Progress progress;

 protected:
  // mark: the screen's mark in OTURUM; workCaption: the work mobile's column.
  ListScreen(const QString& mark, const QString& workCaption, QWidget* parent);

  // Shows the owner's rows again, on the first one.
  void reopen();
  // The row being edited is stored (its editors accept their text first);
  // false when it could not be.
  bool storeEdits();
  // Sends the owner's ticked rows.
  void sendTicked(Numbers numbers, const std::optional<QString>& text, bool homeOnlyForCmfcell = false);
  void fillSender();

 private:
  QString mark_;
  db::Dataset rows_;
  ui::EditGrid* grid_;
  QLineEdit* sender_;
  QPushButton* removeAll_;
  QPushButton* close_;
};

}  // namespace smslists
