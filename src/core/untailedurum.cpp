#include "core/untailedurum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/resident_printouts.h"
#include "core/printout_common.h"
#include "platform/db/error.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

QStringList Tfrmailedurum::relations() {
  return {QStringLiteral("Eşi"),    QStringLiteral("Çocuğu"),     QStringLiteral("Babası"),
          QStringLiteral("Annesi"), QStringLiteral("Kızı"),       QStringLiteral("Oğlu"),
          QStringLiteral("Anneannesi"), QStringLiteral("Babaannesi"), QStringLiteral("Diğer")};
}

QString Tfrmailedurum::badDateMessage() {
  return QStringLiteral("Doğum Tarihi gün.ay.yıl olarak yazılmalıdır (örnek: 05.03.1980).");
}

namespace {

QComboBox* choiceBox(QWidget* parent, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItem(QString());  // empty: not filtered
  box->addItems(items);
  box->setCurrentIndex(0);
  return box;
}

}  // namespace

Tfrmailedurum::Tfrmailedurum(QWidget* parent)
    : QDialog(parent),
      results_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(results_, this)),
      door_(new QLineEdit(this)),
      firstName_(new QLineEdit(this)),
      lastName_(new QLineEdit(this)),
      idNumber_(new QLineEdit(this)),
      relation_(choiceBox(this, relations())),
      marital_(choiceBox(this, {QStringLiteral("EVLİ"), QStringLiteral("BEKAR")})),
      plate_(new QLineEdit(this)),
      birthDate_(new QLineEdit(this)),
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

  birthDate_->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
  birthDate_->setMaxLength(10);

  auto* filters = new QGroupBox(this);
  auto* fields = new QGridLayout(filters);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Daire No", door_},         {"Adı", firstName_},         {"Soyadı", lastName_},
      {"TC Kimlik No", idNumber_}, {"Yakınlık", relation_},     {"Medeni Hali", marital_},
      {"Araç Plakası", plate_},    {"Doğum Tarihi", birthDate_}, {"Doğum Yeri", birthPlace_},
  };
  int at = 0;
  for (const auto& [caption, editor] : rows) {
    fields->addWidget(new QLabel(QString::fromUtf8(caption), filters), at % 3, (at / 3) * 2);
    fields->addWidget(editor, at % 3, (at / 3) * 2 + 1);
    ++at;
  }
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {filter_, all_, report_, exit_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filters);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);

  connect(filter_, &QPushButton::clicked, this, &Tfrmailedurum::FiltreleClick);
  connect(all_, &QPushButton::clicked, this, &Tfrmailedurum::HepsiClick);
  connect(report_, &QPushButton::clicked, this, &Tfrmailedurum::RaporClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::close);
}

Tfrmailedurum::~Tfrmailedurum() = default;

void Tfrmailedurum::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

bool Tfrmailedurum::readFilter(ResidentFilter* f) {
  f->door = door_->text().trimmed();
  f->firstName = firstName_->text();
  f->lastName = lastName_->text();
  f->idNumber = idNumber_->text();
  f->relation = relation_->currentText();
  f->maritalStatus = marital_->currentText();
  f->plate = plate_->text();
  f->birthPlace = birthPlace_->text();
  f->birthDate = QDate();
  const QString date = birthDate_->text().trimmed();
  if (!date.isEmpty()) {
    f->birthDate = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    if (!f->birthDate.isValid()) f->birthDate = QDate::fromString(date, QStringLiteral("d.M.yyyy"));
    if (!f->birthDate.isValid()) {
      ui::warning(badDateMessage(), this);
      birthDate_->setFocus();
      return false;
    }
  }
  const QString problem = residentFilterProblem(*f);
  if (!problem.isEmpty()) {
    ui::warning(problem, this);
    door_->setFocus();
    return false;
  }
  return true;
}

bool Tfrmailedurum::run(const FilterBuilder& query) {
  try {
    results_.close();
    query.applyTo(results_);
    results_.open();
    return true;
  } catch (const db::DbError& e) {
    results_.close();  // the list stays empty until the next search
    ui::error(e.message(), this);
    return false;
  }
}

void Tfrmailedurum::FormShow() { run(residentSearchQuery(ResidentFilter{}, false)); }

void Tfrmailedurum::FiltreleClick() {
  ResidentFilter f;
  if (!readFilter(&f)) {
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
  if (!run(residentSearchQuery(f, true))) return;
  previewPrintout(this, residentlist::definition(), [&] { return residentlist::data(*dm, f); });
}
