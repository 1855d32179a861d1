// The editing grid on a real dataset, driven by keys in a window that sends
// Enter to the next control: typed cells reach the row (dates, amounts with
// the decimal comma, texts cut to the column, list entries) or are refused
// with a message naming the column while the cell keeps the focus; a look-up
// is picked through its filter row; Enter walks the editable cells and rows.

#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editgrid.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/scripted_services.h"
#include "testsupport.h"

using db::Dataset;

namespace {

// Columns of the grid under test.
enum Col { Ay, Tarih, Kod, KodAdi, Birim, Tutar, Ad, ColumnCount };

const QList<std::pair<QString, QString>> kKinds = {
    {"1", "Aidat"}, {"25", "Gecikme Faizi"}, {"3", "Isınma"}};

QString kindName(const QString& code) {
  for (const auto& [key, name] : kKinds)
    if (key == code) return name;
  return {};
}

// The key's line, where typing goes: the editor or the part it passes focus to.
QWidget* typingTarget(QWidget* editor) {
  QWidget* w = editor;
  while (w && w->focusProxy()) w = w->focusProxy();
  return w;
}

}  // namespace

class TestUiEditGrid : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::ScratchFile> file_;
  db::Connection* conn_ = nullptr;
  db::Transaction* tr_ = nullptr;
  std::unique_ptr<Dataset> ds_;
  std::unique_ptr<QDialog> window_;
  ui::EditGrid* grid_ = nullptr;
  QLineEdit* after_ = nullptr;  // the control after the grid

  void exec(const QString& sql) { db::Query::exec(*conn_, *tr_, sql); }
  QVariant stored(const QString& column, int sira) {
    return db::Query::scalar(*conn_, *tr_, QStringLiteral("SELECT %1 FROM T WHERE SIRA = ?").arg(column), {sira});
  }

 private slots:
  void initTestCase() {
    file_ = std::make_unique<testsupport::ScratchFile>(
        "grid.fdb",
        QStringList{"CREATE TABLE T (SIRA INTEGER, TARIH DATE, KOD VARCHAR(4), "
                    "BIRIM VARCHAR(5), TUTAR DOUBLE PRECISION, AD VARCHAR(5))"});
    conn_ = &file_->connection();
    tr_ = &file_->transaction();
  }

  void init() {
    exec("DELETE FROM T");
    exec("INSERT INTO T (SIRA, TARIH, KOD, BIRIM, TUTAR, AD) VALUES (1, '2024-01-10', '1', 'TL', 100, 'Ali')");
    exec("INSERT INTO T (SIRA, TARIH, KOD, BIRIM, TUTAR, AD) VALUES (2, '2024-02-10', NULL, 'TL', 200, 'Veli')");
    ds_ = std::make_unique<Dataset>(*conn_, *tr_);
    ds_->setTable("T", {}, "SIRA");
    ds_->open();

    window_ = std::make_unique<QDialog>();
    grid_ = new ui::EditGrid(*ds_, window_.get());
    Dataset& ds = *ds_;
    grid_->addComputedColumn("Ay", [&ds](int row) {
      const QDate d = ds.value(row, ds.fieldIndex("TARIH")).toDate();
      return d.isValid() ? rtl::monthName(d.month()) : QString();
    });
    grid_->addDateColumn("TARIH", "Tarih");
    ui::Lookup kinds{"Türler", {"Adı", "Kodu"}, [] {
                       QList<ui::LookupRow> rows;
                       for (const auto& [key, name] : kKinds) rows.append({key, {name, key}});
                       return rows;
                     }};
    grid_->addLookupColumn("KOD", "Kod", kinds, "TUTAR");
    grid_->addComputedColumn("Adı", [&ds](int row) { return kindName(ds.value(row, ds.fieldIndex("KOD")).toString()); });
    grid_->addListColumn("BIRIM", "Birim", {"TL", "$", "€", "GBP"});
    grid_->addAmountColumn("TUTAR", "Tutar");
    grid_->addTextColumn("AD", "Ad");
    after_ = new QLineEdit(window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(grid_);
    layout->addWidget(after_);
    new ui::EnterAsTab(window_.get());
    window_->resize(800, 300);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    QTRY_VERIFY(window_->isActiveWindow());
  }

  void cleanup() {
    window_.reset();
    ds_.reset();
  }

  void typedCells_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value");  // invalid: refused
    QTest::newRow("date") << int(Tarih) << "15.03.2024" << QVariant(QDate(2024, 3, 15));
    QTest::newRow("date that does not exist") << int(Tarih) << "30.02.2023" << QVariant();
    QTest::newRow("amount with a comma") << int(Tutar) << "12,5" << QVariant(12.5);
    QTest::newRow("amount with separators") << int(Tutar) << "1.234,56" << QVariant(1234.56);
    QTest::newRow("amount with a letter") << int(Tutar) << "12a" << QVariant();
    QTest::newRow("text cut to its column") << int(Ad) << "Abdurrahman" << QVariant("Abdur");
    QTest::newRow("list entry by its letter") << int(Birim) << "G" << QVariant("GBP");
  }
  void typedCells() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    ui::ScriptedUiServices script;
    const QString field = column == Tarih ? "TARIH" : column == Tutar ? "TUTAR" : column == Ad ? "AD" : "BIRIM";
    const QVariant before = ds_->value(field);
    QVERIFY(grid_->editCell(0, column));
    QWidget* target = typingTarget(grid_->cellEditor());
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClicks(target, typed);
    QTest::keyClick(target, Qt::Key_Return);

    if (value.isValid()) {
      QVERIFY(script.messages.isEmpty());
      QCOMPARE(ds_->value(0, ds_->fieldIndex(field)), value);
      QVERIFY(grid_->currentIndex() != grid_->gridModel()->index(0, column));  // Enter went on
      return;
    }
    // Refused: the message names the column, nothing is stored, the cell
    // keeps the typed text and the focus, also against a click elsewhere.
    const QString message = column == Tarih ? rtl::parseDateError(typed) : rtl::amountError(typed);
    const QString caption = column == Tarih ? "Tarih" : "Tutar";
    QCOMPARE(script.messageTexts(), QStringList{caption + ": " + message});
    QCOMPARE(ds_->value(field), before);
    QCOMPARE(grid_->currentIndex().column(), column);
    QVERIFY(grid_->cellEditor());
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(qobject_cast<QLineEdit*>(target)->text(), typed);
    const QRect otherRow = grid_->visualRect(grid_->gridModel()->index(1, Ad));
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, otherRow.center());
    QCOMPARE(ds_->currentRow(), 0);
    QCOMPARE(script.messages.size(), 2);
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(!ui::commitEditors(*ds_));  // a save is refused the same way
    QCOMPARE(script.messages.last().text, caption + ": " + message);
    QCOMPARE(stored(field, 1), before);
    // Escape puts the cell back; the row was only browsed, so it browses again.
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!grid_->cellEditor());
    QCOMPARE(ds_->state(), Dataset::State::Browse);
    QVERIFY(window_->isVisible());
  }

  void lookupPickedThroughTheFilterRow_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("key");  // empty: nothing picked
    QTest::addColumn<int>("shown");
    QTest::newRow("name narrowed, Enter") << "gecik" << false << "25" << 1;
    QTest::newRow("Turkish capitals") << "ISI" << false << "3" << 1;
    QTest::newRow("first of several") << "a" << false << "1" << 3;
    QTest::newRow("double click") << "Aid" << true << "1" << 1;
    QTest::newRow("no match") << "xyz" << false << "" << 0;
  }
  void lookupPickedThroughTheFilterRow() {
    QFETCH(QString, typed);
    QFETCH(bool, doubleClick);
    QFETCH(QString, key);
    QFETCH(int, shown);
    ui::ScriptedUiServices script;
    ds_->next();  // the row without a kind
    int shownThere = -1;
    QString seeded;
    script.onModal([&](QDialog& dialog) {
      auto* lookup = qobject_cast<ui::LookupDialog*>(&dialog);
      if (!lookup) return int(QDialog::Rejected);
      seeded = lookup->filterEdit(0)->text();
      QTest::keyClicks(lookup->filterEdit(0), typed.mid(1));
      shownThere = lookup->shownCount();
      if (doubleClick) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return int(QDialog::Rejected);
        QTreeWidgetItem* item = lookup->list()->currentItem();
        const QRect r = lookup->list()->visualItemRect(item);
        QTest::mouseClick(lookup->list()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(lookup->list()->viewport(), Qt::LeftButton, {}, r.center());
      } else {
        QTest::keyClick(lookup->filterEdit(0), Qt::Key_Return);
      }
      return dialog.result();
    });
    QVERIFY(grid_->editCell(1, Kod));
    QTest::keyClick(grid_->cellEditor(), typed.at(0).toLatin1());
    QCOMPARE(script.modalCount, 1);
    QCOMPARE(seeded, typed.left(1));  // the typed letter opened the filter row
    QCOMPARE(shownThere, shown);
    if (key.isEmpty()) {
      QVERIFY(ds_->value("KOD").isNull());
      QCOMPARE(ds_->state(), Dataset::State::Browse);
      QCOMPARE(grid_->currentIndex().column(), int(Kod));
      return;
    }
    QCOMPARE(ds_->text("KOD"), key);
    QCOMPARE(ds_->state(), Dataset::State::Edit);
    QCOMPARE(grid_->gridModel()->cellText(1, KodAdi), kindName(key));
    // The pick moves on to "Tutar".
    QCOMPARE(grid_->currentIndex(), grid_->gridModel()->index(1, Tutar));
    QVERIFY(grid_->cellEditor());
  }

  void enterWalksTheEditableCellsAndRows() {
    ui::ScriptedUiServices script;
    QVERIFY(grid_->editCell(0, Tarih));
    QList<int> walked;
    for (int i = 0; i < 6; ++i) {
      QWidget* target = typingTarget(grid_->cellEditor());
      QVERIFY(target);
      if (grid_->currentIndex().column() == Tutar && ds_->currentRow() == 0) QTest::keyClicks(target, "7,25");
      QTest::keyClick(target, Qt::Key_Return);
      walked << grid_->currentIndex().row() * 10 + grid_->currentIndex().column();
    }
    // Computed columns are passed over; past "Ad" the next row begins.
    QCOMPARE(walked, (QList<int>{Kod, Birim, Tutar, Ad, 10 + Tarih, 10 + Kod}));
    QVERIFY(script.messages.isEmpty());
    QCOMPARE(ds_->currentRow(), 1);
    QCOMPARE(stored("TUTAR", 1).toDouble(), 7.25);  // leaving the row posted it
    QVERIFY(QApplication::focusWidget() != after_);

    // At the end of the last row: without a hook the cell stays; with one,
    // editing goes on in the row it makes.
    QVERIFY(grid_->editCell(1, Ad));
    QTest::keyClick(typingTarget(grid_->cellEditor()), Qt::Key_Return);
    QVERIFY(!grid_->cellEditor());
    QCOMPARE(grid_->currentIndex(), grid_->gridModel()->index(1, Ad));
    grid_->pastLastRow = [this] { ds_->append(); };
    QVERIFY(grid_->editCell(1, Ad));
    QTest::keyClick(typingTarget(grid_->cellEditor()), Qt::Key_Return);
    QCOMPARE(ds_->state(), Dataset::State::Insert);
    QCOMPARE(grid_->currentIndex(), grid_->gridModel()->index(2, Tarih));
    QVERIFY(grid_->cellEditor());
  }

  // A check box and a button act on a click or Space without editing the
  // row: the check box hands its row and the state to tick it to, the
  // button moves to its row first.
  void checkAndButtonCellsActWithoutEditing() {
    Dataset ds(*conn_, *tr_);
    ds.setTable("T", {}, "SIRA");
    ds.open();
    QDialog window;
    auto* grid = new ui::EditGrid(ds, &window);
    QList<std::pair<int, bool>> toggles;
    QList<int> presses;
    const int check = grid->addCheckColumn("BIRIM", "Seç", "TL", [&](int row, bool on) { toggles.append({row, on}); });
    grid->addAmountColumn("TUTAR", "Tutar");
    const int button = grid->addButtonColumn("", "...", [&](int row) { presses.append(row); });
    grid->gridModel()->setFooterSum("TUTAR");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    window.resize(500, 250);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    exec("UPDATE T SET BIRIM = '$' WHERE SIRA = 2");
    ds.refresh();

    ui::DatasetModel* model = grid->gridModel();
    QCOMPARE(model->data(model->index(0, check), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model->data(model->index(1, check), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(model->data(model->index(0, check), Qt::DisplayRole).toString(), QString());
    QCOMPARE(model->data(model->index(0, button), Qt::DisplayRole).toString(), QStringLiteral("..."));

    auto click = [&](int row, int column) {
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(row, column)).center());
    };
    click(0, check);
    click(1, check);
    QVERIFY(model->footerRow() == 2);
    click(model->footerRow(), check);  // the footer has no box
    QCOMPARE(toggles, (QList<std::pair<int, bool>>{{0, false}, {1, true}}));
    QCOMPARE(ds.state(), Dataset::State::Browse);

    ds.first();
    click(1, button);
    QCOMPARE(presses, QList<int>{1});
    QCOMPARE(ds.currentRow(), 1);
    grid->setCurrentIndex(model->index(0, check));
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(toggles.size(), 3);
    QCOMPARE(toggles.last(), (std::pair<int, bool>{0, false}));
    QCOMPARE(ds.state(), Dataset::State::Browse);
  }
};

QTEST_MAIN(TestUiEditGrid)
#include "test_ui_editgrid.moc"
