#pragma once
// "Toplu Sms Atma İşlemi": one message to every listed resident. The list
// (this desktop's rows of TEMPSMS under this screen's mark; sms_lists.h) is
// built on show from the flats in use that have a home mobile, narrowed by
// "Üye No", "Blok", "Grubu" and "Tipi"; a row's tick keeps it in or out of
// every send, its work mobile can be edited in place. "Toplu Sms Gönder"
// texts each ticked row's home mobile, "Toplu Sms Gönder 2" its home and work
// mobiles in one request.

#include <vector>

#include "accounting/sms_lists.h"

class QComboBox;
class QPlainTextEdit;

class Tfrmtoplusms : public smslists::ListScreen {
  Q_OBJECT
 public:
  explicit Tfrmtoplusms(QWidget* parent = nullptr);

  QLineEdit* doorEdit() const { return door_; }      // "Üye No"
  QLineEdit* nameEdit() const { return name_; }      // the picked flat's name
  QComboBox* blockBox() const { return block_; }     // "Blok"
  QComboBox* groupBox() const { return group_; }     // "Grubu"
  QComboBox* typeBox() const { return type_; }       // "Tipi"
  QPlainTextEdit* messageEdit() const { return message_; }
  QPushButton* sendButton() const { return send_; }
  QPushButton* sendBothButton() const { return sendBoth_; }

  void FormShow();
  void btsorgulaClick();       // "Sorgula" and "Tüm Üyeleri Ekle"
  void pickFlat();             // "Ekle" beside "Üye No"
  void clearFilters();         // "Temizle"
  void clearMessage();         // "Sms Metni Sil"
  void sendHome();             // "Toplu Sms Gönder"
  void sendHomeAndWork();      // "Toplu Sms Gönder 2"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fillLists();

  QLineEdit* door_;
  QLineEdit* name_;
  QComboBox* block_;
  QComboBox* group_;
  QComboBox* type_;
  QPlainTextEdit* message_;
  QPushButton* send_;
  QPushButton* sendBoth_;
  std::vector<smslists::SelectedFlat> selected_;  // the last build's flats
  bool shown_ = false;
};
