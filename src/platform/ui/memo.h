#pragma once
// Multi-line editors bound to a dataset field: a plain memo, and a rich memo
// that stores the toolkit's rich text (HTML). A stored RTF value (older
// rows) shows as its plain text and is written back as HTML once edited.

#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/dataeditor.h"

namespace ui {

// Line breaks are stored as CR LF, as older rows hold them; a VARCHAR column
// takes no more characters than its width.
class DbMemo : public QPlainTextEdit, public DataEditor {
  Q_OBJECT
 public:
  explicit DbMemo(QWidget* parent = nullptr);

 protected:
  void showValue(const QVariant& v) override;

 private:
  void changed();
};

class DbRichMemo : public QTextEdit, public DataEditor {
  Q_OBJECT
 public:
  explicit DbRichMemo(QWidget* parent = nullptr);
  // A rich text that does not fit a VARCHAR column waits with this message.
  QString pendingError() const override { return pending_; }

 protected:
  void showValue(const QVariant& v) override;

 private:
  void changed();
  QString pending_;
};

}  // namespace ui
