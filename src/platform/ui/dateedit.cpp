/*
 * Edits a date field as typed text or through a drop-down calendar. Each keystroke runs edited,
 * which stores a parsed date, stores NULL for blank text, or keeps an error message in pending_
 * and puts the loaded value back into the field. A day picked in the calendar is stored directly.
 * A valid value clears pending_, so commitEditors is not held up by an old message.
 */
#include "platform/ui/dateedit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/rtl/rtl.h"
#include "platform/ui/services.h"

namespace ui {

DbDateEdit::DbDateEdit(QWidget* parent)
    : QWidget(parent), DataEditor(this), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_);
  layout->addWidget(button_);
  edit_->setMaxLength(10);
  edit_->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  button_->setText(QStringLiteral("▾"));
  button_->setFocusPolicy(Qt::NoFocus);  // Enter and Tab go from date to the next editor
  // commitEditors calls setFocus on this outer widget; the proxy passes the focus on to the text
  // box.
  setFocusProxy(edit_);
  setFocusPolicy(Qt::StrongFocus);
  // textEdited fires for typing but not for setText, so showValue and picked do not run edited
  // again.
  connect(edit_, &QLineEdit::textEdited, this, &DbDateEdit::edited);
  connect(button_, &QToolButton::clicked, this, &DbDateEdit::popupCalendar);
}

void DbDateEdit::setReadOnly(bool on) {
  edit_->setReadOnly(on);
  button_->setEnabled(!on);
}

void DbDateEdit::showValue(const QVariant& v) {
  pending_.clear();
  edit_->setText(v.isNull() ? QString() : rtl::dateText(v.toDate()));
}

void DbDateEdit::edited(const QString& text) {
  if (!hasRow()) return;
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    pending_.clear();
    store(QVariant());
    return;
  }
  auto d = rtl::parseDate(t);
  if (!d) {
    pending_ = rtl::parseDateError(t);
    // This changes the field, not the text box: the store inside it suppresses reload, so the
    // unfinished text stays for the user to complete.
    restoreLoaded();
    return;
  }
  pending_.clear();
  store(*d);
}

void DbDateEdit::popupCalendar() {
  if (edit_->isReadOnly()) return;
  // Built on first use and kept for later ones; as a child of this widget it is deleted with it.
  if (!popup_) {
    popup_ = new QWidget(this, Qt::Popup);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(0, 0, 0, 0);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, &DbDateEdit::picked);
    connect(calendar_, &QCalendarWidget::activated, this, &DbDateEdit::picked);
  }
  auto shown = rtl::parseDate(edit_->text());
  calendar_->setSelectedDate(shown ? *shown : today());
  popup_->move(mapToGlobal(QPoint(0, height())));
  popup_->show();
  calendar_->setFocus();
}

void DbDateEdit::picked(const QDate& date) {
  if (popup_) popup_->hide();
  // The text is set by hand because store suppresses the reload that would show the new date.
  edit_->setText(rtl::dateText(date));
  pending_.clear();
  store(date);
  edit_->setFocus();
}

}  // namespace ui
