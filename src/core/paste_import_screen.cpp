/*
 * Lays out one editor per caption and runs the import from a single button. A click calls
 * runImport(), which the derived screen supplies, and the returned Outcome decides between the
 * error box and the completion message followed by afterImport(). Position in boxes_ is what ties
 * a text to its column, so the captions must come in the order the import expects.
 */
#include "core/paste_import_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/services.h"

PasteImportScreen::PasteImportScreen(const QString& caption, const QStringList& boxCaptions, QWidget* parent)
    : QDialog(parent),
      import_(new QPushButton(QStringLiteral("Data Aktar"), this)),
      close_(new QPushButton(QStringLiteral("Kapat"), this)),
      footer_(new QVBoxLayout) {
  setWindowTitle(caption);
  // Each box gets 150 pixels with a floor of 640: four boxes (600) open at 640, six at 900.
  resize(qMax(640, 150 * int(boxCaptions.size())), 560);

  auto* columns = new QHBoxLayout;
  for (const QString& c : boxCaptions) {
    auto* column = new QVBoxLayout;
    auto* box = new QPlainTextEdit(this);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setWordWrapMode(QTextOption::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next box instead of being typed into the text.
    box->setTabChangesFocus(true);
    auto* label = new QLabel(c, this);
    label->setBuddy(box);
    column->addWidget(label);
    column->addWidget(box, 1);
    columns->addLayout(column, 1);
    boxes_.push_back(box);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(import_);
  buttons->addWidget(close_);
  // Buttons in a QDialog are auto-default, so Enter in a single-line field could otherwise press
  // one of them.
  for (QPushButton* b : {import_, close_}) b->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(footer_);
  layout->addLayout(buttons);

  connect(import_, &QPushButton::clicked, this, &PasteImportScreen::btnDataAktarClick);
  connect(close_, &QPushButton::clicked, this, &PasteImportScreen::btnKapatClick);
}

QStringList PasteImportScreen::texts() const {
  QStringList out;
  for (const QPlainTextEdit* b : boxes_) out << b->toPlainText();
  return out;
}

void PasteImportScreen::btnDataAktarClick() {
  const paste::Outcome out = runImport();
  // Returning here skips afterImport(), so a derived screen may rely on the rows being written
  // when it is called.
  if (!out.done) {
    ui::error(out.message(), this);
    return;
  }
  ui::informationOk(paste::completedMessage(), this);
  afterImport();
}

void PasteImportScreen::btnKapatClick() { reject(); }
