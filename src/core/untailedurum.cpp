/*
 * Turns nine typed fields into one ResidentFilter and lists the family members that match.
 * readFilter checks the input, residentSearchQuery makes the query from the filter, and the base
 * screen's run executes it. Filtrele and Rapor read the fields afresh on each click and close the
 * results when the input is refused; the first showing and Hepsi pass an empty filter and ignore
 * whatever is typed.
 */
#include "core/untailedurum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/dmpas.h"
#include "core/printout_common.h"
#include "core/resident_printouts.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"

QStringList Tfrmailedurum::relations() {
  return {QStringLiteral("Eşi"),    QStringLiteral("Çocuğu"),     QStringLiteral("Babası"),
          QStringLiteral("Annesi"), QStringLiteral("Kızı"),       QStringLiteral("Oğlu"),
          QStringLiteral("Anneannesi"), QStringLiteral("Babaannesi"), QStringLiteral("Diğer")};
}

QString Tfrmailedurum::badDateMessage() {
  return QStringLiteral("Doğum Tarihi gün.ay.yıl olarak yazılmalıdır (örnek: 05.03.1980).");
}

namespace {

// Empty (not filtered) or one of the entries, or a value typed by hand.
QComboBox* choiceBox(QWidget* parent, const QStringList& entries) {
  QComboBox* box = searchform::typedList(parent);
  searchform::fillEntries(box, entries);
  return box;
}

}  // namespace

Tfrmailedurum::Tfrmailedurum(QWidget* parent)
    : SearchScreen(parent),
      door_(new QLineEdit(this)),
      firstName_(new QLineEdit(this)),
      lastName_(new QLineEdit(this)),
      idNumber_(new QLineEdit(this)),
      relation_(choiceBox(this, relations())),
      marital_(choiceBox(this, {QStringLiteral("EVLİ"), QStringLiteral("BEKAR")})),
      plate_(new QLineEdit(this)),
      birthDate_(searchform::dateEdit(this)),
      birthPlace_(new QLineEdit(this)),
      filter_(new QPushButton(QStringLiteral("Filtrele"), this)),
      all_(new QPushButton(QStringLiteral("Hepsi"), this)),
      report_(new QPushButton(QStringLiteral("Rapor"), this)),
      exit_(new QPushButton(QStringLiteral("Çıkış"), this)) {
  setWindowTitle(QStringLiteral("Dairede Oturan Aile Bilgi Ekranı"));
  resize(1000, 600);
  new ui::EnterAsTab(this);

  grid_->addColumn(QStringLiteral("CARIKODU"), QStringLiteral("Daire No"));
  grid_->addColumn(QStringLiteral("UYEADI"), QStringLiteral("Üye Adı"));
  grid_->addColumn(QStringLiteral("UYESOYADI"), QStringLiteral("Üye Soyadı"));
  grid_->addColumn(QStringLiteral("GRUBU"), QStringLiteral("Blok"));
  grid_->addColumn(QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu"));
  grid_->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
  grid_->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"));
  grid_->addColumn(QStringLiteral("TCKIMLIK"), QStringLiteral("TC Kimlik No"));
  grid_->addColumn(QStringLiteral("AILEDURUM"), QStringLiteral("Yakınlık"));
  grid_->addColumn(QStringLiteral("PLAKA"), QStringLiteral("Plaka"));
  grid_->addColumn(QStringLiteral("MEDHAL"), QStringLiteral("Medeni Hali"));
  grid_->addColumn(QStringLiteral("DOGTAR"), QStringLiteral("Doğum Tarihi"), ui::ColumnFormat::Date);
  grid_->addColumn(QStringLiteral("DOGYER"), QStringLiteral("Doğum Yeri"));

  QGridLayout* fields = searchform::boxAboveList(this, {filter_, all_, report_, exit_}, grid_);
  searchform::addRows(fields,
                      {
                          {"Daire No", door_},         {"Adı", firstName_},         {"Soyadı", lastName_},
                          {"TC Kimlik No", idNumber_}, {"Yakınlık", relation_},     {"Medeni Hali", marital_},
                          {"Araç Plakası", plate_},    {"Doğum Tarihi", birthDate_}, {"Doğum Yeri", birthPlace_},
                      },
                      3);

  searchform::wireCommands(this, filter_, all_, exit_);
  // wireCommands is not given report_, so its click is connected separately.
  connect(report_, &QPushButton::clicked, this, &Tfrmailedurum::RaporClick);
}

Tfrmailedurum::~Tfrmailedurum() = default;

// Only the door and the date are trimmed; a space typed before a name stays part of the value
// searched for. The date is checked before residentFilterProblem runs, so when date and door are
// both wrong only the date's message appears. After false, *f may hold unusable values and must
// not be searched with.
bool Tfrmailedurum::readFilter(ResidentFilter* f) {
  f->door = door_->text().trimmed();
  f->firstName = firstName_->text();
  f->lastName = lastName_->text();
  f->idNumber = idNumber_->text();
  f->relation = relation_->currentText();
  f->maritalStatus = marital_->currentText();
  f->plate = plate_->text();
  f->birthPlace = birthPlace_->text();
  // A null date stands for an empty field; setting it here also clears what a reused filter held.
  f->birthDate = QDate();
  const QString date = birthDate_->text().trimmed();
  if (!date.isEmpty()) {
    // dd and MM want two digits, so 05.03.1980 is read here and 5.3.1980 by the second try;
    // 31.02.1980 fails both and is refused.
    f->birthDate = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    if (!f->birthDate.isValid()) f->birthDate = QDate::fromString(date, QStringLiteral("d.M.yyyy"));
    if (!f->birthDate.isValid()) {
      searchform::warnAt(badDateMessage(), birthDate_, this);
      return false;
    }
  }
  const QString problem = residentFilterProblem(*f);
  if (!problem.isEmpty()) {
    searchform::warnAt(problem, door_, this);
    return false;
  }
  return true;
}

// Sends the same empty filter as HepsiClick, but with false as the flag, which leaves the rows
// unordered.
void Tfrmailedurum::FormShow() { run(residentSearchQuery(ResidentFilter{}, false)); }

void Tfrmailedurum::FiltreleClick() {
  ResidentFilter f;
  if (!readFilter(&f)) {
    // Closes the earlier results so that they do not pass for the answer to the refused filter.
    results_.close();
    return;
  }
  run(residentSearchQuery(f, true));
}

void Tfrmailedurum::HepsiClick() { run(residentSearchQuery(ResidentFilter{}, true)); }

void Tfrmailedurum::RaporClick() {
  ResidentFilter f;
  if (!readFilter(&f)) {
    results_.close();
    return;
  }
  // The search runs first, so the list is refreshed before the preview, and a failed search stops
  // the printout. Both use the same f, read once, so the list and the paper follow the same
  // filter.
  if (!run(residentSearchQuery(f, true))) return;
  previewPrintout(this, residentlist::definition(), [&] { return residentlist::data(*dm, f); });
}
