#pragma once
// Small editors shared by the side registers.

#include "platform/ui/editors.h"

// A time of day, shown and typed as "HH:mm" (seconds are kept when stored).
class TimeOfDayEdit : public ui::DbEdit {
  Q_OBJECT
 public:
  explicit TimeOfDayEdit(QWidget* parent = nullptr) : ui::DbEdit(parent) {}

 protected:
  QString format(const QVariant& v) const override;
  std::optional<QVariant> parse(const QString& text, QString* error) const override;
};
