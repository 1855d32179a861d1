#pragma once
// "Borcu Olan Dairelere Sms Göderme İşlemi": each flat whose balance is above
// 5 gets its own debt notice. The list (this desktop's rows of TEMPSMS under
// this screen's mark; sms_lists.h) is built on show; the label counts the
// flats examined (those with first name, last name and home mobile), listed
// or not. A row's tick keeps it in or out of the send; its work mobile and
// its notice can be edited in place. "Toplu Sms Gönder" sends each ticked
// row its own notice: through NETGSM to its home and work mobiles in one
// request, through CMFCELL to its home mobile.

#include "accounting/sms_lists.h"

class QLabel;

class Tfrmtaksitsms : public smslists::ListScreen {
  Q_OBJECT
 public:
  explicit Tfrmtaksitsms(QWidget* parent = nullptr);

  QLabel* countLabel() const { return count_; }
  QPushButton* listButton() const { return list_; }
  QPushButton* sendButton() const { return send_; }

  void FormShow();
  void listDebtors();   // "Borcu Olan Daireleri Listele"
  void removeAll() override;  // "Tüm Üyeleri Sil", the label emptied too
  void sendNotices();   // "Toplu Sms Gönder"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* count_;
  QPushButton* list_;
  QPushButton* send_;
  bool shown_ = false;
};
