/*
 * Turns an EditorStyle into style sheet text and applies it to the application, and separately
 * switches Qt to Turkish. The sheet depends only on the style passed in, and its rules are ordered
 * so that later ones override earlier ones.
 */
#include "platform/ui/look.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

// Gives "#rrggbb", such as "#87ceeb" for the default border; any transparency is dropped.
QString rgb(const QColor& c) { return c.name(QColor::HexRgb); }

}  // namespace

QString editorStyleSheet(const EditorStyle& s) {
  const QString editors = QStringLiteral("QLineEdit, QComboBox, QPlainTextEdit, QTextEdit, QAbstractSpinBox");
  // A state has to be added to each selector, since one at the end of the list would apply to the
  // last class only. ":focus" gives "QLineEdit:focus, QComboBox:focus" and so on.
  auto each = [&](const QString& pseudo) {
    QStringList parts;
    for (const QString& e : editors.split(QStringLiteral(", "))) parts << e + pseudo;
    return parts.join(QStringLiteral(", "));
  };
  QString css;
  css += QStringLiteral("%1 { background-color: %2; border: 1px solid %3; font-family: \"%4\"; font-size: %5px; }\n")
             .arg(editors, rgb(s.background), rgb(s.border), s.fontFamily)
             .arg(s.fontPixelSize);
  // This rule must stay before the :disabled one: both set the border with equal weight, so the
  // later one wins and a disabled editor under the mouse keeps its disabled border.
  if (s.hotTrack)
    css += QStringLiteral("%1 { border: 1px solid %2; }\n").arg(each(QStringLiteral(":hover")), rgb(s.border.darker(130)));
  css += QStringLiteral("%1 { background-color: %2; }\n").arg(each(QStringLiteral(":focus")), rgb(s.focusedBackground));
  css += QStringLiteral("%1 { border: 1px solid %2; }\n").arg(each(QStringLiteral(":disabled")), rgb(s.disabledBorder));
  // Buttons inside editors: flat, with a light gradient.
  const QString gradient = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                               .arg(rgb(s.background), rgb(s.border.lighter(120)));
  css += QStringLiteral("QComboBox::drop-down { border: none; background: %1; }\n").arg(gradient);
  // A styled box loses the platform's arrows; they come from the kit's own
  // images, and the spin box's buttons are laid out as the drop-down's.
  css += QStringLiteral("QComboBox::down-arrow { image: url(:/ui/images/arrow-down.png); width: 9px; height: 6px; }\n");
  // Keeps the text clear of the 14 pixel wide buttons placed at the right edge.
  css += QStringLiteral("QAbstractSpinBox { padding-right: 15px; }\n");
  css += QStringLiteral(
             "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { subcontrol-origin: border; width: 14px;"
             " border: none; background: %1; }\n")
             .arg(gradient);
  css += QStringLiteral("QAbstractSpinBox::up-button { subcontrol-position: top right; }\n");
  css += QStringLiteral("QAbstractSpinBox::down-button { subcontrol-position: bottom right; }\n");
  css += QStringLiteral("QAbstractSpinBox::up-arrow { image: url(:/ui/images/arrow-up.png); width: 7px; height: 5px; }\n");
  css += QStringLiteral(
      "QAbstractSpinBox::down-arrow { image: url(:/ui/images/arrow-down.png); width: 7px; height: 5px; }\n");
  // Style sheets write the "::" of a namespaced class as "--", so this matches ui::DbDateEdit.
  // Leaving out the left border avoids a line between the button and its field.
  css += QStringLiteral("ui--DbDateEdit QToolButton { border: 1px solid %1; border-left: none; background: %2; }\n")
             .arg(rgb(s.border), gradient);
  return css;
}

void installEditorFont(const EditorStyle& s) {
  if (!s.fallbackFontFamily.isEmpty() && s.fallbackFontFamily != s.fontFamily)
    QFont::insertSubstitution(s.fontFamily, s.fallbackFontFamily);
}

// Replaces any style sheet the application had before, so other application-wide rules can't be
// set separately ahead of this call.
void applyEditorStyle(QApplication& app, const EditorStyle& s) {
  installEditorFont(s);
  app.setStyleSheet(editorStyleSheet(s));
}

// The default locale changes first and stays Turkish even when the translation fails to load and
// the result is false.
bool installTurkish(QCoreApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  // The application owns the translator as its parent; installTranslator itself takes no
  // ownership.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  app.installTranslator(translator);
  return true;
}

}  // namespace ui
