#include "core/untraporfishrist.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>
#include <optional>
#include <utility>

#include "core/dmpas.h"
#include "core/flat_list_layouts.h"
#include "core/untkartarama.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

namespace {

QLineEdit* lineEdit(int maxLength, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  if (maxLength > 0) e->setMaxLength(maxLength);
  return e;
}

// Two texts side by side: the two ends of a range.
QWidget* range(QLineEdit* from, QLineEdit* to, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(from, 1);
  l->addWidget(new QLabel(QStringLiteral("-"), w));
  l->addWidget(to, 1);
  return w;
}

}  // namespace

Tfrmraporfihrist::Tfrmraporfihrist(QWidget* parent)
    : QDialog(parent),
      pages_(new QTabWidget(this)),
      door_(lineEdit(11, this)),
      firstName_(lineEdit(25, this)),
      lastName_(lineEdit(25, this)),
      block_(new QComboBox(this)),
      status_(new QComboBox(this)),
      provinceFrom_(lineEdit(20, this)),
      provinceTo_(lineEdit(20, this)),
      districtFrom_(lineEdit(20, this)),
      districtTo_(lineEdit(20, this)),
      owner_(lineEdit(80, this)),
      group_(new QComboBox(this)),
      sort_(new QComboBox(this)),
      search_(new QPushButton(QStringLiteral("Daire Arama"), this)),
      report_(new QPushButton(QStringLiteral("Rapor Al"), this)),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"), this)) {
  setWindowTitle(QStringLiteral("Daire Raporları"));
  for (QComboBox* box : {block_, group_}) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
  }
  block_->lineEdit()->setMaxLength(25);
  group_->lineEdit()->setMaxLength(15);
  status_->addItems({QStringLiteral("NORMAL"), QStringLiteral("AYRILDI"), QString(), QString()});
  status_->setCurrentIndex(0);
  sort_->addItems(flatListSortEntries());

  auto* page = new QWidget(pages_);
  auto* form = new QFormLayout(page);
  auto* doorRow = new QWidget(page);
  auto* dr = new QHBoxLayout(doorRow);
  dr->setContentsMargins(0, 0, 0, 0);
  dr->addWidget(door_, 1);
  dr->addWidget(search_);
  form->addRow(QStringLiteral("Daire No"), doorRow);
  form->addRow(QStringLiteral("Adı"), firstName_);
  form->addRow(QStringLiteral("Soyadı"), lastName_);
  form->addRow(QStringLiteral("Blok Adı"), block_);
  form->addRow(QStringLiteral("Durumu"), status_);
  form->addRow(QStringLiteral("İli"), range(provinceFrom_, provinceTo_, page));
  form->addRow(QStringLiteral("İlçesi"), range(districtFrom_, districtTo_, page));
  form->addRow(QStringLiteral("Mülk Sahibi"), owner_);
  form->addRow(QStringLiteral("Ev Sahibi"), group_);
  form->addRow(QStringLiteral("Sıralama Şekli"), sort_);
  pages_->addTab(page, QStringLiteral("Sorgu Ekranı"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(report_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(buttons);

  // Enter walks the fields in this order.
  QWidget* order[] = {door_,        search_,       firstName_, lastName_, block_, status_, provinceFrom_,
                      provinceTo_,  districtFrom_, districtTo_, owner_,   group_, sort_,   report_, cancel_};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  new ui::EnterAsTab(this);

  connect(search_, &QPushButton::clicked, this, &Tfrmraporfihrist::cxButton4Click);
  connect(report_, &QPushButton::clicked, this, &Tfrmraporfihrist::RzBitBtn1Click);
  connect(cancel_, &QPushButton::clicked, this, &Tfrmraporfihrist::TBItem1Click);
}

FlatListFilter Tfrmraporfihrist::filter() const {
  FlatListFilter f;
  f.door = door_->text();
  f.firstName = firstName_->text();
  f.lastName = lastName_->text();
  f.block = block_->currentText();
  f.status = status_->currentText();
  f.provinceFrom = provinceFrom_->text();
  f.provinceTo = provinceTo_->text();
  f.districtFrom = districtFrom_->text();
  f.districtTo = districtTo_->text();
  f.owner = owner_->text();
  f.group = group_->currentText();
  f.sortEntry = sort_->currentText();
  return f;
}

void Tfrmraporfihrist::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void Tfrmraporfihrist::FormShow() {
  sort_->setCurrentIndex(0);
  fillLookups();
  door_->setFocus();
}

void Tfrmraporfihrist::fillLookups() {
  const std::pair<QComboBox*, const char*> lists[] = {
      {block_, "SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"},
      {group_, "SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"},
  };
  try {
    for (const auto& [box, sql] : lists) {
      box->clear();
      box->addItem(QString());
      db::Query q(dm->database, dm->Tr1, QString::fromLatin1(sql));
      q.execute();
      while (q.next()) box->addItem(q.value(0).toString());
      q.close();
      box->setCurrentIndex(0);
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmraporfihrist::cxButton4Click() {
  const int sira = PickFlat(0);
  if (sira <= 0) return;
  try {
    db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT CARIKODU, ADI, SOYADI FROM KART WHERE SIRA = ?"));
    q.setParam(0, sira);
    q.execute();
    if (!q.next()) {
      q.close();
      return;
    }
    door_->setText(q.text(0));
    firstName_->setText(q.text(1));
    lastName_->setText(q.text(2));
    q.close();
    owner_->setFocus();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

void Tfrmraporfihrist::RzBitBtn1Click() {
  const int kind = dm->ReportKind;
  if (kind == 16) sort_->setCurrentIndex(int(flatListSortEntries().indexOf(flatListBloodGroupOrder())));
  report::Document document;
  const std::optional<report::ReportDefinition> layout = flatlists::definition(kind);
  try {
    report::RowSet flats = runFlatList(*dm, buildFlatListQuery(filter(), kind));
    if (layout) document = report::render(*layout, flatlists::data(*dm, std::move(flats)));
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
    return;
  } catch (const report::ReportError& e) {
    ui::error(e.message(), this);
    return;
  }
  if (!document.pages.empty()) {
    report::PreviewDialog preview(document, this);
    ui::runModal(preview);
  }
  accept();
}

void Tfrmraporfihrist::TBItem1Click() { reject(); }
