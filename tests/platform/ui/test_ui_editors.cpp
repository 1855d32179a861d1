// Editors and the grid bound to a real dataset: what the user types reaches
// the field (cut to the column, in the Turkish number and date forms, or
// refused with a message), editors and grid follow the current row, and
// stored rich text of older rows is shown without being rewritten.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyle>
#include <QtTest>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/editors.h"
#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "platform/ui/scripted_services.h"
#include "testsupport.h"

using db::Dataset;

// Qt Test runs initTestCase() once to create the database file, then init() and cleanup() around
// each test function and each of its data rows, so tests share the connection but start from the
// same two rows and a newly opened dataset. A test binds editors or a grid to that dataset, sends
// keystrokes or signals to the widget, and checks what the dataset holds. Refused input is checked
// through ui::commitEditors() and the messages a ScriptedUiServices object collects.
class TestUiEditors : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::ScratchFile> file_;
  // Both pointers lead into file_ and are valid only while it lives. ds_ is declared last, so it
  // is also destroyed before the connection it was built on.
  db::Connection* conn_ = nullptr;
  db::Transaction* tr_ = nullptr;
  std::unique_ptr<Dataset> ds_;

  // Runs in the transaction the dataset also uses, so no commit is needed for the change to be
  // seen. An open dataset needs a refresh() or a reopening to show it.
  void exec(const QString& sql, const QVariantList& params = {}) { db::Query::exec(*conn_, *tr_, sql, params); }

 private slots:
  void initTestCase() {
    // The column widths are part of the tests: AD holds 5 characters and KISA 8, and the expected
    // texts are cut exactly there. NOTLAR is a text blob, which has no such width and so has room
    // for RTF and HTML.
    file_ = std::make_unique<testsupport::ScratchFile>(
        "ui.fdb",
        QStringList{"CREATE TABLE T (SIRA INTEGER, AD VARCHAR(5), TUTAR DOUBLE PRECISION, TARIH DATE, "
                    "EVET VARCHAR(10), NOTLAR BLOB SUB_TYPE 1, KISA VARCHAR(8))"});
    conn_ = &file_->connection();
    tr_ = &file_->transaction();
  }

  // Rows left by the test before are deleted first. Row 1 has an amount and a date; row 2 has
  // neither, which shows whether an editor empties itself on null. NOTLAR and KISA start as null
  // in both.
  void init() {
    exec("DELETE FROM T");
    exec("INSERT INTO T (SIRA, AD, TUTAR, TARIH, EVET) VALUES (1, 'Ali', 1234.5, '2023-03-05', 'Evet')");
    exec("INSERT INTO T (SIRA, AD, TUTAR, TARIH, EVET) VALUES (2, 'Veli', NULL, NULL, 'Hayır')");
    ds_ = std::make_unique<Dataset>(*conn_, *tr_);
    // The tests count on SIRA 1 being current after open() and on the rows standing in SIRA order,
    // so that SIRA 2 has row index 1.
    ds_->setTable("T", {}, "SIRA");
    ds_->open();
  }

  // Some tests end in the middle of an edit. Dropping the dataset here keeps that state from the
  // next test, and the editors, being locals of the test, are gone by now.
  void cleanup() { ds_.reset(); }

  void textIsCutToTheColumnAndTypingStartsEditing() {
    ui::DbEdit edit;
    edit.bind(*ds_, "AD");
    QCOMPARE(edit.text(), QStringLiteral("Ali"));
    QCOMPARE(edit.maxLength(), 5);
    // With everything selected the first key replaces "Ali". Otherwise the limit of 5 would leave
    // room for only two more letters.
    edit.selectAll();
    QTest::keyClicks(&edit, "Abdurrahman");
    QCOMPARE(ds_->state(), Dataset::State::Edit);
    QCOMPARE(ds_->text("AD"), QStringLiteral("Abdur"));
    ds_->post();
    // The dataset showed "Abdur" before post() already, so only a separate SELECT proves that the
    // table has it.
    QCOMPARE(db::Query::scalar(*conn_, *tr_, "SELECT AD FROM T WHERE SIRA = 1").toString(), QStringLiteral("Abdur"));
  }

  void editorsFollowTheCurrentRow() {
    ui::DbEdit name;
    ui::DbAmountEdit amount;
    ui::DbDateEdit date;
    name.bind(*ds_, "AD");
    amount.bind(*ds_, "TUTAR");
    date.bind(*ds_, "TARIH");
    QCOMPARE(amount.text(), QStringLiteral("1.234,50"));
    QCOMPARE(date.lineEdit()->text(), QStringLiteral("05.03.2023"));
    // Row 2 has a null amount and date: the editors must become empty, not keep the values of row
    // 1.
    ds_->next();
    QCOMPARE(name.text(), QStringLiteral("Veli"));
    QCOMPARE(amount.text(), QString());
    QCOMPARE(date.lineEdit()->text(), QString());
    ds_->setValue("AD", "Can");  // changed by code, not typed
    QCOMPARE(name.text(), QStringLiteral("Can"));
    // Cancelling moves to no other row, so the editor has to follow a change of the row's contents
    // as well as a change of position.
    ds_->cancel();
    QCOMPARE(name.text(), QStringLiteral("Veli"));
    ds_->append();
    QCOMPARE(name.text(), QString());
    // The editor is still bound when its dataset closes, and it must show nothing rather than the
    // last row's text.
    ds_->close();
    QCOMPARE(name.text(), QString());
  }

  // The stored column tells three results apart: an invalid QVariant means refused, a valid but
  // null one means the field becomes null, and any other is the expected value.
  void typedAmountsAndDates_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");  // invalid QVariant: refused
    QTest::newRow("amount with separators") << "TUTAR" << "12.345,67" << QVariant(12345.67);
    QTest::newRow("amount decimal comma") << "TUTAR" << "0,5" << QVariant(0.5);
    // A QVariant made from a QMetaType alone is valid and null, so it passes the isValid() check
    // in the test and is then caught by isNull().
    QTest::newRow("amount empty is null") << "TUTAR" << "" << QVariant(QMetaType(QMetaType::Double));
    QTest::newRow("amount with a letter") << "TUTAR" << "12a" << QVariant();
    // The day comes first and needs no leading zero, so this is 1 February, not 2 January.
    QTest::newRow("date") << "TARIH" << "1.2.2024" << QVariant(QDate(2024, 2, 1));
    QTest::newRow("date that does not exist") << "TARIH" << "30.02.2023" << QVariant();
    QTest::newRow("date in another form") << "TARIH" << "2023-03-05" << QVariant();
  }
  void typedAmountsAndDates() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    // While this object lives, messages land in script.messages instead of opening a box that
    // would wait for a click.
    ui::ScriptedUiServices script;
    // Owns whichever editor is made below. The amount editor is itself a line edit while the date
    // editor contains one, so line points to or into the widget held here.
    std::unique_ptr<QWidget> holder;
    QLineEdit* line = nullptr;
    if (field == "TUTAR") {
      auto* e = new ui::DbAmountEdit;
      e->bind(*ds_, field);
      holder.reset(e);
      line = e;
    } else {
      auto* e = new ui::DbDateEdit;
      e->bind(*ds_, field);
      holder.reset(e);
      line = e->lineEdit();
    }
    const QVariant before = ds_->value(field);
    line->selectAll();
    // The Delete key matters for the empty case: keyClicks() with an empty string sends nothing,
    // and this key alone must then start editing.
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, typed);
    QCOMPARE(ds_->state(), Dataset::State::Edit);
    // Bad input puts the dataset in edit state but leaves the field alone: after "12a" TUTAR still
    // reads 1234.5, not 12. The error appears only when the editors are committed.
    if (!stored.isValid()) {
      QCOMPARE(ds_->value(field), before);  // nothing changed
      QVERIFY(!ui::commitEditors(*ds_));
      QCOMPARE(script.messages.size(), 1);
      QCOMPARE(script.messages[0].kind, ui::MessageKind::Error);
      // The expected wording is built by the rtl functions from the typed text, so a changed
      // message there does not break this test.
      const QString expected = field == "TUTAR" ? rtl::amountError(typed) : rtl::parseDateError(typed);
      QCOMPARE(script.messages[0].text, expected);
    } else {
      QVERIFY(ui::commitEditors(*ds_));
      QVERIFY(script.messages.isEmpty());
      if (stored.isNull())
        QVERIFY(ds_->value(field).isNull());
      else if (field == "TUTAR")
        QCOMPARE(ds_->value(field).toDouble(), stored.toDouble());
      else
        QCOMPARE(ds_->value(field).toDate(), stored.toDate());
    }
  }

  void calendarPicksADate() {
    ui::DbDateEdit date;
    date.bind(*ds_, "TARIH");
    date.popupCalendar();
    QVERIFY(date.calendar());
    QCOMPARE(date.calendar()->selectedDate(), QDate(2023, 3, 5));  // opens on the shown date
    // Emitting the signal stands for a click on a day, with no need to find the cell's position.
    // The date reaches the field without a call to commitEditors().
    emit date.calendar()->clicked(QDate(2024, 12, 31));
    QCOMPARE(ds_->value("TARIH").toDate(), QDate(2024, 12, 31));
    QCOMPARE(date.lineEdit()->text(), QStringLiteral("31.12.2024"));
  }

  void checkBoxStoresItsTexts() {
    ui::DbCheckBox box("Onay");
    // The first text is the ticked state, the second the unticked one. Clicking writes these texts
    // to the field, not a boolean.
    box.setValues(QStringLiteral("Evet"), QStringLiteral("Hayır"));
    box.bind(*ds_, "EVET");
    QVERIFY(box.isChecked());
    ds_->next();
    QVERIFY(!box.isChecked());
    box.click();
    QCOMPARE(ds_->text("EVET"), QStringLiteral("Evet"));
    box.click();
    QCOMPARE(ds_->text("EVET"), QStringLiteral("Hayır"));
    ds_->setValue("EVET", "True");  // another text shows unticked
    QVERIFY(!box.isChecked());
  }

  void dropDownFromAQuery() {
    // The dataset is not refreshed, but the query below runs in the same transaction and finds the
    // row. With SIRA from 2 upwards the items are "Veli" and "Blok".
    exec("INSERT INTO T (SIRA, AD) VALUES (3, 'Blok')");
    ui::DbComboBox combo;
    combo.setItemsFromQuery(*conn_, *tr_, "SELECT AD FROM T WHERE SIRA >= ? ORDER BY SIRA", {2});
    QCOMPARE(combo.count(), 2);
    combo.bind(*ds_, "AD");
    QCOMPARE(combo.currentIndex(), -1);  // "Ali" is not among the items
    // A value missing from the list leaves the selection empty, and binding must not write that
    // emptiness back over "Ali".
    QCOMPARE(ds_->text("AD"), QStringLiteral("Ali"));
    // QComboBox emits activated() for a choice by the user and not when code sets the index, so
    // following the current row does not count as an edit. Item 1 is "Blok".
    emit combo.activated(1);
    QCOMPARE(ds_->text("AD"), QStringLiteral("Blok"));
    QCOMPARE(ds_->state(), Dataset::State::Edit);
    // With free text the typed text is stored, cut to the column.
    combo.setFreeText(true);
    combo.setFreeText(true);
    QCOMPARE(combo.currentText(), QStringLiteral("Blok"));
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "Kuzeybati");
    QCOMPARE(ds_->text("AD"), QStringLiteral("Kuzey"));
  }

  void passwordIsMasked() {
    ui::DbPasswordEdit secret;
    secret.bind(*ds_, "AD");
    QCOMPARE(secret.echoMode(), QLineEdit::Password);
    // displayText() returns the mask characters, while text() still returns the real value.
    QVERIFY(secret.displayText() != secret.text());
  }

  void plainMemoKeepsLineBreaksAndTheWidth() {
    ui::DbMemo memo;
    memo.bind(*ds_, "KISA");
    memo.setFocus();
    QTest::keyClicks(memo.viewport(), "ab");
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "cdefghij");
    // The line break takes two of the 8 places: "ab" is 2, CR LF 2 and "cdef" 4, so "ghij" is
    // dropped. The memo itself shows the break as a single newline.
    QCOMPARE(ds_->text("KISA"), QStringLiteral("ab\r\ncdef"));  // 8 characters, CR LF stored
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab\ncdef"));
  }

  void richTextOfOlderRowsIsShownPlainAndSavedAsHtml() {
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fnil\\fcharset162 Tahoma;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\lang1055\\f0\\fs16 Toplant\\'fd "
        "\\b karar\\b0\\'fd\\par ikinci sat\\u305?r\\par\n}");
    exec("UPDATE T SET NOTLAR = ? WHERE SIRA = 1", {rtf});
    // The row was changed by SQL behind the open dataset, which would otherwise still hold a null
    // NOTLAR.
    ds_->refresh();
    ui::DbRichMemo memo;
    memo.bind(*ds_, "NOTLAR");
    QCOMPARE(memo.toPlainText(), QStringLiteral("Toplantı kararı\nikinci satır"));
    QCOMPARE(ds_->state(), Dataset::State::Browse);  // showing writes nothing back
    QCOMPARE(ds_->text("NOTLAR"), rtf);
    memo.moveCursor(QTextCursor::End);
    // One typed character is enough to turn the whole field from RTF into HTML.
    QTest::keyClicks(&memo, "!");
    QCOMPARE(ds_->state(), Dataset::State::Edit);
    const QString html = ds_->text("NOTLAR");
    QVERIFY(Qt::mightBeRichText(html));
    ds_->post();
    ds_->refresh();
    // A second memo starts from the stored HTML alone, so the text it shows has really survived
    // saving and reading.
    ui::DbRichMemo again;
    again.bind(*ds_, "NOTLAR");
    QCOMPARE(again.toPlainText(), QStringLiteral("Toplantı kararı\nikinci satır!"));
  }

  void richTextThatDoesNotFitWaits() {
    ui::ScriptedUiServices script;
    ui::DbRichMemo memo;
    memo.bind(*ds_, "KISA");  // 8 characters: no HTML fits
    QTest::keyClicks(&memo, "x");
    // Even one letter becomes more than 8 characters once written as HTML. Cutting markup would
    // damage it, so the field stays null and the commit fails with a message.
    QVERIFY(ds_->value("KISA").isNull());
    QVERIFY(!ui::commitEditors(*ds_));
    QCOMPARE(script.messages.size(), 1);
  }

  void gridFormatsSumsAndFollowsTheRow() {
    // Gives a sum with a null in it: 1234.5, nothing and 0.1 make the 1.234,60 expected in the
    // footer.
    exec("INSERT INTO T (SIRA, AD, TUTAR) VALUES (3, 'Su', 0.1)");
    ds_->refresh();
    ui::DbGrid grid(*ds_);
    grid.addColumn("SIRA", "Sıra");
    grid.addColumn("TUTAR", "Tutar", ui::ColumnFormat::Amount);
    grid.addColumn("TARIH", "Tarih");
    grid.gridModel()->setFooterSum("TUTAR");
    auto* m = grid.gridModel();
    QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Tutar"));
    QCOMPARE(m->rowCount(), 4);  // three rows and the footer
    QCOMPARE(m->cellText(0, 1), QStringLiteral("1.234,50"));
    QCOMPARE(m->cellText(1, 1), QString());  // an empty amount shows empty
    QCOMPARE(m->cellText(0, 2), QStringLiteral("05.03.2023"));
    QCOMPARE(m->cellText(m->footerRow(), 1), QStringLiteral("1.234,60"));
    QCOMPARE(m->cellText(m->footerRow(), 0), QString());

    ds_->last();
    QCOMPARE(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(m->index(0, 0));
    QCOMPARE(ds_->currentRow(), 0);
    // The footer has a row index in the model but no row in the dataset, so selecting it must
    // leave the dataset where it was.
    grid.setCurrentIndex(m->index(m->footerRow(), 0));  // the footer is no row
    QCOMPARE(ds_->currentRow(), 0);

    // The footer sums what the dataset holds now, posted or not: 100 and 0.1 give 100,10.
    ds_->setValue("TUTAR", 100.0);
    QCOMPARE(m->cellText(m->footerRow(), 1), QStringLiteral("100,10"));
    ds_->append();  // a new row shows in the grid at once
    // Four data rows and the footer. The new row takes index 3, where the footer was, and the
    // footer moves to 4.
    QCOMPARE(m->rowCount(), 5);
    QCOMPARE(grid.currentIndex().row(), 3);
  }

  void gridColumnsShowTheirCaptionAndTexts_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("wholeText");  // false: a very long text stops at a limit
    QTest::newRow("a caption wider than the texts") << "Öğrenim Durumu ve Mezun Olduğu Okul" << "Lise" << true;
    QTest::newRow("a text wider than the caption") << "Not" << "Kat 3 Daire 12, bahçe tarafı, otopark yanı" << true;
    // The phrase has 13 characters, so the text is 260 characters long.
    QTest::newRow("a very long text") << "Açıklama" << QString("Uzun bir not ").repeated(20) << false;
  }
  void gridColumnsShowTheirCaptionAndTexts() {
    QFETCH(QString, caption);
    QFETCH(QString, notes);
    QFETCH(bool, wholeText);
    // The text goes into the second row, so a width taken from the first row alone would be too
    // small.
    exec("UPDATE T SET NOTLAR = ? WHERE SIRA = 2", {notes});
    // As a screen does it: the grid and its columns first, the rows when
    // the screen opens its dataset.
    ds_->close();
    QWidget window;
    auto* grid = new ui::DbGrid(*ds_, &window);
    grid->addColumn("NOTLAR", caption);
    grid->addColumn("SIRA", "Sıra");
    window.resize(1200, 300);
    grid->resize(1200, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ds_->open();
    // Lets work that was queued when the dataset opened run before the widths are measured.
    QCoreApplication::processEvents();

    QHeaderView* header = grid->horizontalHeader();
    const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int captionWidth = QFontMetrics(header->font()).horizontalAdvance(caption) + 2 * headerMargin;
    // This is the bare text without cell margins, so it is a lower bound for the column width.
    const int textWidth = QFontMetrics(grid->font()).horizontalAdvance(grid->gridModel()->cellText(1, 0));
    QVERIFY2(grid->columnWidth(0) >= captionWidth, qPrintable(QString("%1 < %2").arg(grid->columnWidth(0)).arg(captionWidth)));
    if (wholeText)
      QVERIFY2(grid->columnWidth(0) >= textWidth, qPrintable(QString("%1 < %2").arg(grid->columnWidth(0)).arg(textWidth)));
    else
      QVERIFY(grid->columnWidth(0) < textWidth / 2);  // the next column stays in sight
    QVERIFY(grid->columnWidth(1) >= QFontMetrics(header->font()).horizontalAdvance("Sıra"));

    // A width given by the screen or the user stays over a refresh.
    grid->setColumnWidth(0, grid->columnWidth(0) + 40);
    const int given = grid->columnWidth(0);
    ds_->refresh();
    QCoreApplication::processEvents();
    QCOMPARE(grid->columnWidth(0), given);
  }

  void gridDoesNotLeaveARowWithBadInput() {
    ui::ScriptedUiServices script;
    ui::DbGrid grid(*ds_);
    grid.addColumn("AD", "Ad");
    ui::DbAmountEdit amount;
    amount.bind(*ds_, "TUTAR");
    amount.selectAll();
    // "x1" is no amount, so moving to another row has to fail when the editors are committed. The
    // grid asks before it moves the dataset, which stays on row 0, and one attempt gives one
    // message.
    QTest::keyClicks(&amount, "x1");
    grid.setCurrentIndex(grid.gridModel()->index(1, 0));
    QCOMPARE(ds_->currentRow(), 0);
    QCOMPARE(script.messages.size(), 1);
  }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestUiEditors)
#include "test_ui_editors.moc"
