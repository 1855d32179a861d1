#pragma once
// Imports of lists pasted from a spreadsheet or a bank statement, one column
// per multi-line box: payments found by door number and block, payments found
// by the owner's name in the bank's text, and flats with their blocks.
//
// Line n of every box belongs to row n. The leading box (the first) sets the
// rows; a final line break, or lines at the end that are empty in every box,
// add no row; a box with more lines than the leading one is refused rather
// than read against the wrong rows.
//
// Every line is checked before anything is written, and every problem is
// listed with its line, its box and the reason; when there is any, nothing is
// written and the pasted text is left for the fix. The rows of a run are
// written in one unit of work with one commit: keys read once (largest + 1)
// and counted on, texts cut to their columns. The imports do not rebuild the
// flats' ledgers: each flat's next accrual run takes the payments in.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Tdm;

namespace paste {

// One problem of the paste: the line (1 for the first), the box's caption
// (empty when the problem is the line's, not one box's) and the reason.
struct Problem {
  int line = 0;
  QString box;
  QString reason;
  // "Satır 3, "Tutar": "12,50,0" geçerli bir tutar değil"
  QString text() const;
};

// The boxes of a screen read as rows.
struct Pasted {
  QStringList captions;
  std::vector<QStringList> lines;  // per box, its lines without trailing empty ones
  int rows = 0;
  std::vector<Problem> problems;   // of the shape of the paste: tabs, a box too long
  // Line row (0 for the first) of box box; empty beyond the box's end.
  QString value(int row, int box) const;
};

// A box's text as lines: CRLF, LF and CR each end a line (the editor's
// paragraph and line separators too); a final line break adds no line.
QStringList splitLines(const QString& text);

// Reads the texts of the boxes captioned captions (the leading box first).
Pasted read(const QStringList& captions, const QStringList& texts);

// The boxes of each import, leading box first, in the order the texts are
// passed in.
const QStringList& doorBoxes();  // "İşlem Tarihi", "Makbuz No", "Daire No", "Tutar", "Açıklama", "Blok No"
const QStringList& nameBoxes();  // "İşlem Tarihi", "Makbuz No", "Tutar", "Açıklama (Ad ve Soyadına Göre)"
const QStringList& flatBoxes();  // "Daire No", "Blok", ... "Mülk Sahibi"

// What a run did, or why it wrote nothing.
struct Outcome {
  bool done = false;
  int rows = 0;    // payments or flats written
  int blocks = 0;  // blocks the flat import defined
  std::vector<Problem> problems;  // the paste's problems, all of them
  QString error;                  // a message of the site's or the database's
  // The text a screen shows when the run wrote nothing; empty when done.
  QString message() const;
};

// "Data Aktarımı Tamamlandı."
QString completedMessage();

// Payments by door number and block: one per line, for the first flat (in
// key order) whose CARIKODU is the line's "Daire No" and whose GRUBU is its
// "Blok No". A line without door number, amount or block, a flat the site
// does not have, a date, amount, door or receipt number that cannot be read,
// or a payment already stored or pasted twice (same flat, date, amount and
// receipt number) is a problem. texts follow doorBoxes(). Never throws.
Outcome importByDoor(Tdm& module, const QStringList& texts);

// Payments by owner's name: one per flat whose folded ADI + " " + SOYADI
// occurs in the folded description, each with the line's whole amount. A
// line without description, or naming no owner, is a problem. texts follow
// nameBoxes(). Never throws.
Outcome importByName(Tdm& module, const QStringList& texts);

// Flats: one KART row per line and one GRUPTANIM row for each block that is
// not defined yet. A door number that is not a whole number, or a door and
// block already in KART or twice in the paste, is a problem. progress gets
// the whole percent done after each line, 100 after the last. texts follow
// flatBoxes(). Never throws.
Outcome importFlats(Tdm& module, const QStringList& texts, const std::function<void(int)>& progress = {});

}  // namespace paste
