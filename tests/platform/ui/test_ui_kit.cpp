// The rest of the kit: toolbar captions, stored pictures read whatever
// older rows hold, RTF to plain text, Enter as Tab, the editors' look, Qt's
// texts in Turkish, and the list dialog driven through the modal seam.

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtEndian>
#include <QtTest>

#include "platform/ui/choicedialog.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/look.h"
#include "platform/ui/picture.h"
#include "platform/ui/recordtoolbar.h"
#include "platform/ui/rtf.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/services.h"

using ui::RecordCommand;

namespace {

// The colour of each pixel depends on its position, and width and height differ, so a picture read
// back mirrored, turned or with swapped colour channels does not match. Pixel (4, 2), for example,
// is (160, 200, 7).
QImage sample() {
  QImage image(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
  return image;
}

// Encodes in memory with Qt's own image writers, so the bytes to be read do not come from the
// picture code being tested.
QByteArray fileBytes(const QImage& image, const char* format) {
  QByteArray out;
  QBuffer b(&out);
  b.open(QIODevice::WriteOnly);
  image.save(&b, format);
  return out;
}

// Writes the lowest byte first on any machine: 300 becomes 2C 01 00 00. The picture tests use it
// for the length in front of the stored data.
QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, reinterpret_cast<uchar*>(b.data()));
  return b;
}

}  // namespace

// The tests share no members and need no order among themselves; each builds the widgets it uses.
// What they do share is the application: the style sheet and the program title apply to all of it,
// so the tests that set them clear them at the end. Where a box or dialog would wait for a person,
// a ScriptedUiServices object answers in its place, except in the test of the real message box,
// which closes it from a timer.
class TestUiKit : public QObject {
  Q_OBJECT

 private slots:
  // The command travels as an int and is turned back into a RecordCommand in the test. Save,
  // Delete and Exit have the same text in both lengths.
  void toolbarCaptions_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortCaption");
    QTest::newRow("first") << int(RecordCommand::First) << "İlk Kayıt" << "İlk";
    QTest::newRow("prior") << int(RecordCommand::Prior) << "Önceki Kayıt" << "Önce";
    QTest::newRow("next") << int(RecordCommand::Next) << "Sonraki Kayıt" << "Sonra";
    QTest::newRow("last") << int(RecordCommand::Last) << "Son Kayıt" << "Son";
    QTest::newRow("new") << int(RecordCommand::New) << "Yeni Kayıt" << "Yeni";
    QTest::newRow("save") << int(RecordCommand::Save) << "Kaydet" << "Kaydet";
    QTest::newRow("delete") << int(RecordCommand::Delete) << "Sil" << "Sil";
    QTest::newRow("exit") << int(RecordCommand::Exit) << "Çıkış" << "Çıkış";
  }
  void toolbarCaptions() {
    QFETCH(int, command);
    QFETCH(QString, caption);
    QFETCH(QString, shortCaption);
    ui::RecordToolbar bar;
    const auto c = RecordCommand(command);
    QCOMPARE(bar.action(c)->text(), caption);
    // The switch has to change the actions that already exist, since the same action is read again
    // afterwards.
    bar.setShortCaptions(true);
    QCOMPARE(bar.action(c)->text(), shortCaption);
    QSignalSpy spy(&bar, &ui::RecordToolbar::triggered);
    bar.button(c)->click();
    QCOMPARE(spy.size(), 1);
    // The toolbar has one signal for its buttons, so the argument must name the button that was
    // clicked.
    QCOMPARE(spy[0][0].value<RecordCommand>(), c);
  }

  // One picture in several wrappings. Each row must be recognised as the format inside the
  // wrapping, and the test then decodes the same bytes.
  void storedPictures_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("format");
    const QImage img = sample();
    const QByteArray bmp = fileBytes(img, "BMP");
    QTest::newRow("bitmap") << bmp << int(ui::PictureFormat::Bitmap);
    QTest::newRow("png") << fileBytes(img, "PNG") << int(ui::PictureFormat::Png);
    QTest::newRow("jpeg") << fileBytes(img, "JPEG") << int(ui::PictureFormat::Jpeg);
    QByteArray header;
    // The bytes are added one by one because a string literal would end at its first zero. After
    // these four come the length of the bitmap and the bitmap itself.
    header += char(1); header += char(0); header += char(0); header += char(1);
    QTest::newRow("graphic field header") << header + le32(quint32(bmp.size())) + bmp << int(ui::PictureFormat::Bitmap);
    // The name is preceded by its length, 7 for "TBitmap", and followed by the size of the data.
    // The hex escape ends before the T because T is not a hex digit.
    QTest::newRow("class name") << QByteArray("\x07TBitmap") + le32(quint32(bmp.size())) + bmp
                                << int(ui::PictureFormat::Bitmap);
    // Ten letters, hence \x0A. Here the picture follows the name directly, with no size in
    // between.
    QTest::newRow("jpeg class name") << QByteArray("\x0ATJPEGImage") + fileBytes(img, "JPEG")
                                     << int(ui::PictureFormat::Jpeg);
    // A BMP file begins with a 14-byte file header. Without it the data starts at the info header
    // and there is no "BM" to recognise it by.
    QTest::newRow("bitmap without file header") << bmp.mid(14) << int(ui::PictureFormat::Bitmap);
  }
  void storedPictures() {
    QFETCH(QByteArray, stored);
    QFETCH(int, format);
    QCOMPARE(int(ui::unwrapPicture(stored).format), format);
    const QImage read = ui::decodePicture(stored);
    QCOMPARE(read.size(), QSize(5, 3));
    // JPEG is lossy, so its colours may differ a little and only its size is compared.
    if (format != int(ui::PictureFormat::Jpeg)) QCOMPARE(read.pixel(4, 2), qRgb(160, 200, 7));
  }

  void picturesAreWrittenAsBitmapsAndGarbageReadsAsNone() {
    const QByteArray stored = ui::encodePicture(sample());
    QVERIFY(stored.startsWith("BM"));
    QCOMPARE(ui::decodePicture(stored).pixel(1, 1), qRgb(40, 100, 7));
    QVERIFY(ui::encodePicture(QImage()).isEmpty());
    // None means that nothing is stored, Unknown that there are bytes in no known form. Decoding
    // unknown bytes gives a null image, not an error.
    QCOMPARE(ui::unwrapPicture(QByteArray()).format, ui::PictureFormat::None);
    QCOMPARE(ui::unwrapPicture("not a picture at all").format, ui::PictureFormat::Unknown);
    QVERIFY(ui::decodePicture("not a picture at all").isNull());
    // The signature is right, but 12 bytes are fewer than the file header alone needs, so
    // recognising the format is not enough to get an image.
    QVERIFY(ui::decodePicture(QByteArray("BM") + QByteArray(10, 'x')).isNull());  // cut off
  }

  void rtfToPlainText_data() {
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("plain");
    // A single space after a control word belongs to that word. Two follow \b0, so one of them
    // remains as the space between the words.
    QTest::newRow("tables and styles left out")
        << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\b Kalın\\b0  yazı}"
        << "Kalın yazı";
    // No code page is named in this text, yet the bytes must be read as Turkish: DD is İ, FE is ş,
    // F0 is ğ, FD is ı and C7 is Ç.
    QTest::newRow("code page letters") << "{\\rtf1 \\'dd\\'fe\\'f0\\'fd\\'c7}" << "İşğıÇ";
    QTest::newRow("unicode with its stand-in") << "{\\rtf1\\uc1 a\\u351?b\\u-3913?c}" << QStringLiteral("aşb\uF0B7c");
    // A \par between texts becomes a newline, but those at the end are dropped. Escaped braces are
    // text and open no group.
    QTest::newRow("paragraphs and tabs") << "{\\rtf1 bir\\par iki\\tab \\{x\\}\\par\\par}" << "bir\niki\t{x}";
    // The \* mark lets a reader skip a whole group it does not know, so the generator's name must
    // not appear in the text.
    QTest::newRow("ignorable destination") << "{\\rtf1{\\*\\generator Msftedit;}metin}" << "metin";
    QTest::newRow("picture") << "{\\rtf1 a{\\pict\\wmetafile8 0a0b0c}b}" << "ab";
  }
  void rtfToPlainText() {
    QFETCH(QString, rtf);
    QFETCH(QString, plain);
    QVERIFY(ui::isRtf(rtf));
    QCOMPARE(ui::rtfToPlainText(rtf), plain);
  }

  void enterMovesToTheNextControlNotTheDefaultButton() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new QLineEdit(&dialog);
    auto* disabled = new QLineEdit(&dialog);
    auto* hidden = new QLineEdit(&dialog);
    auto* second = new QLineEdit(&dialog);
    auto* ok = new QPushButton("Tamam", &dialog);
    // The casts give the braced list a single element type. The widgets were created in this order
    // as well, which is Qt's default tab order, so the disabled and hidden fields lie between the
    // first and the second.
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(disabled), static_cast<QWidget*>(hidden),
                       static_cast<QWidget*>(second), static_cast<QWidget*>(ok)})
      layout->addWidget(w);
    disabled->setEnabled(false);
    // A child hidden explicitly stays hidden when its dialog is shown.
    hidden->setVisible(false);
    ok->setDefault(true);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    // The dialog is passed as the parent and no pointer is kept here.
    new ui::EnterAsTab(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Focus is set only once the window is exposed, because the checks below ask the application
    // which widget really has it.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_A);
    QTest::keyClick(first, Qt::Key_Return);
    // The focus has passed over the disabled and the hidden field, which cannot take input.
    QCOMPARE(QApplication::focusWidget(), second);
    QCOMPARE(first->text(), QStringLiteral("a"));
    QCOMPARE(pressed.size(), 0);
    QVERIFY(dialog.isVisible());
    // The keypad's Enter has a key code of its own, so handling Key_Return alone would miss it.
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), ok);
    // Enter brings the focus to the button without also pressing it.
    QCOMPARE(pressed.size(), 0);
    QTest::keyClick(first, Qt::Key_B);  // other keys stay where they are
    QCOMPARE(first->text(), QStringLiteral("ab"));
  }

  void withoutTheFilterEnterPressesTheDefaultButton() {
    // The behaviour the filter exists to replace, so the test above means something.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new QLineEdit(&dialog);
    auto* ok = new QPushButton("Tamam", &dialog);
    layout->addWidget(first);
    layout->addWidget(ok);
    ok->setDefault(true);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    first->setFocus();
    // QDialog itself turns this key into a click on its default button.
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(pressed.size(), 1);
  }

  void editorLook() {
    ui::EditorStyle style;
    const QString css = ui::editorStyleSheet(style);
    QVERIFY(css.contains("background-color: #ffffff"));
    QVERIFY(css.contains("border: 1px solid #87ceeb"));
    QVERIFY(css.contains(":focus { background-color: #ffff80; }"));
    QVERIFY(css.contains(":disabled { border: 1px solid #99b4d1; }"));
    QVERIFY(css.contains("font-family: \"Cambria\"; font-size: 12px;"));
    ui::applyEditorStyle(*qApp, style);
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // QFontInfo tells which font was really found, not which was asked for. Caladea has the same
    // metrics as Cambria and often replaces it where Cambria is not installed.
    const QString family = QFontInfo(edit.font()).family();
    QVERIFY2(family == "Cambria" || family == "Caladea", qPrintable(family));
    qApp->setStyleSheet({});
  }

  void dropDownsAndSpinBoxesShowTheirArrows_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("drop-down") << "combo";
    QTest::newRow("spin box") << "spin";
  }
  void dropDownsAndSpinBoxesShowTheirArrows() {
    QFETCH(QString, kind);
    ui::applyEditorStyle(*qApp, ui::EditorStyle());
    // A failing QVERIFY returns from the function at once. The guard clears the style sheet on
    // that way out too, so later tests do not inherit it.
    auto plain = qScopeGuard([] { qApp->setStyleSheet({}); });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* editor = nullptr;
    if (kind == "combo") {
      auto* combo = new QComboBox;
      combo->addItems({"NORMAL", "AYRILDI"});
      editor = combo;
    } else {
      auto* spin = new QSpinBox;
      spin->setRange(1, 12);
      editor = spin;
    }
    layout->addWidget(editor);
    window.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The arrows are dark marks on the light button at the editor's right end.
    const QImage image = editor->grab().toImage();
    // Only the rightmost 14 pixels are searched, less 2 at the edge. The loops also leave out 2
    // rows at the top and bottom, so the border is not counted as part of an arrow.
    const int width = 14;
    int dark = 0, upper = 0, lower = 0;
    for (int y = 2; y < image.height() - 2; ++y)
      for (int x = image.width() - width; x < image.width() - 2; ++x)
        if (QColor(image.pixel(x, y)).lightness() < 120) {
          ++dark;
          (y < image.height() / 2 ? upper : lower) += 1;
        }
    // An arrow that is not drawn leaves hardly any dark pixels in this strip.
    QVERIFY2(dark >= 8, qPrintable(QString::number(dark)));
    if (kind == "spin") {  // one arrow each way, with light button between
      QVERIFY(upper >= 4 && lower >= 4);
      // The limit is 70 pixels, two marks of 7 by 5. A button drawn dark all over would pass the
      // lower limits but not this one.
      QVERIFY2(dark <= 2 * 7 * 5, qPrintable(QString::number(dark)));
    }
  }

  void qtSpeaksTurkish() {
    // Must come before the box is made, since its buttons get their texts on creation.
    QVERIFY(ui::installTurkish(*qApp));
    QMessageBox box(QMessageBox::Warning, "x", "y", QMessageBox::Yes | QMessageBox::No);
    // An "&" in a button's text marks its shortcut letter and may stand anywhere, so it is taken
    // out before comparing.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Evet"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Hayır"));
  }

  void listChoiceThroughTheModalSeam() {
    ui::ScriptedUiServices script;
    // The handler runs in place of the dialog's own event loop and its return value is the
    // dialog's result. It serves one dialog, so the second call below finds none and is rejected.
    script.onModal([](QDialog& d) {
      auto* choice = qobject_cast<ui::ChoiceDialog*>(&d);
      // The starting state is checked in here: a wrong count or preselection returns Rejected, and
      // the comparison below then fails with nullopt.
      if (!choice || choice->list()->count() != 3 || choice->chosen() != 1) return int(QDialog::Rejected);
      choice->setChosen(2);
      return int(QDialog::Accepted);
    });
    QCOMPARE(ui::chooseFromList("Seç", {}, {"a", "b", "c"}, 1), std::optional<int>(2));
    QCOMPARE(ui::chooseFromList("Seç", {}, {"a", "b"}, 0), std::nullopt);  // nobody answered: rejected
    QCOMPARE(script.modalCount, 2);
  }

  void boxesCarryTheProgramsTitleAndWindowsTheirOwnCaption() {
    ui::setApplicationTitle(QStringLiteral("Deneme Yönetim Programı"));
    // Qt appends a display name, once set, to every window's caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QString caption;
    // ui::warning() blocks until its box is closed, so the timer is started first and fires inside
    // the box's event loop. The caption is copied before the click because the box is not there to
    // ask afterwards.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      caption = box->windowTitle();
      box->button(QMessageBox::Ok)->click();
    });
    ui::warning(QStringLiteral("Kayıt bulunamadı"));  // the desktop's own box
    QCOMPARE(caption, QStringLiteral("Deneme Yönetim Programı"));
    ui::setApplicationTitle({});
  }

  // Centring keeps the size a window gave itself, within the screen, and
  // sizes one that gave none by what its layout asks for.
  void centringKeepsTheWindowsOwnSize_data() {
    QTest::addColumn<QSize>("own");  // empty: none given
    QTest::newRow("own size") << QSize(700, 500);
    QTest::newRow("larger than the screen") << QSize(5000, 4000);
    QTest::newRow("none") << QSize();
  }
  void centringKeepsTheWindowsOwnSize() {
    QFETCH(QSize, own);
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLineEdit(&d));
    // An explicit resize is what counts as the window's own size; an invalid QSize leaves the
    // dialog without one.
    if (own.isValid()) d.resize(own);
    ui::centreOnDesktop(d);
    // The available area leaves out space the desktop keeps for itself, such as a taskbar. A
    // window of 5000 by 4000 is cut to this area in each direction separately.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    if (own.isValid())
      QCOMPARE(d.size(), own.boundedTo(free.size()));
    else
      QVERIFY(d.width() >= d.sizeHint().width() && d.height() >= d.sizeHint().height());
    QCOMPARE(d.frameGeometry().center(), free.center());
  }

  void unansweredBoxesGetTheirSafeAnswer() {
    ui::ScriptedUiServices script;
    // No answer has been prepared, so the question counts as refused and nothing would be deleted.
    QVERIFY(!ui::confirm("Silinsin mi?"));
    // The prepared answer is used by the next question.
    script.answer(ui::Answer::Yes);
    QVERIFY(ui::confirm("Silinsin mi?"));
    // ui::today() takes its date from the scripted clock, so code that depends on the day can be
    // tested with a fixed one.
    script.setNow(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    QCOMPARE(ui::today(), QDate(2024, 2, 29));
    // Both questions were recorded, the unanswered one included.
    QCOMPARE(script.messages.size(), 2);
    QCOMPARE(script.messages[0].buttons, ui::Buttons::YesNo);
  }
};

QTEST_MAIN(TestUiKit)
#include "test_ui_kit.moc"
