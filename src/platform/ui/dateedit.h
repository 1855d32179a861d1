#pragma once
// A date bound to a dataset field: typed as "dd.MM.yyyy" or picked from a
// calendar that drops down from the button beside it. An empty text stores
// NULL; a text that is no date waits (see dataeditor.h).

#include <QWidget>

#include "platform/ui/dataeditor.h"

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace ui {

class DbDateEdit : public QWidget, public DataEditor {
  Q_OBJECT
 public:
  explicit DbDateEdit(QWidget* parent = nullptr);
  QString pendingError() const override { return pending_; }
  QLineEdit* lineEdit() const { return edit_; }
  QToolButton* calendarButton() const { return button_; }
  // Opens the calendar on the shown date (today when empty).
  void popupCalendar();
  QCalendarWidget* calendar() const { return calendar_; }
  void setReadOnly(bool on);

 protected:
  void showValue(const QVariant& v) override;

 private:
  void edited(const QString& text);
  void picked(const QDate& date);

  QLineEdit* edit_;
  QToolButton* button_;
  QWidget* popup_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  QString pending_;
};

}  // namespace ui
