#pragma once
// The look every data-entry editor shares, as one style sheet built from a
// plain description, and the program's Turkish setting of Qt itself.

#include <QColor>
#include <QString>

class QApplication;
class QCoreApplication;

namespace ui {

struct EditorStyle {
  QColor background = Qt::white;
  QColor border = QColor(0x87, 0xCE, 0xEB);            // sky blue
  QColor focusedBackground = QColor(255, 255, 128);    // light yellow
  QColor disabledBorder = QColor(0x99, 0xB4, 0xD1);    // the active caption colour
  QString fontFamily = QStringLiteral("Cambria");
  QString fallbackFontFamily = QStringLiteral("Caladea");  // same metrics, free
  int fontPixelSize = 12;
  bool hotTrack = true;  // the border darkens under the mouse
};

// The style sheet of the data-entry editors (line edits, drop-downs, memos,
// spin boxes and the date editor's button): background, border, font,
// focused and disabled looks, flat gradient buttons.
QString editorStyleSheet(const EditorStyle& style);

// Makes the fallback family stand in for the editors' family where that is
// not installed (a font substitution, so "Cambria" in a style sheet is
// drawn with Caladea on a machine without Cambria).
void installEditorFont(const EditorStyle& style);

// installEditorFont, then the style sheet on the whole application.
void applyEditorStyle(QApplication& app, const EditorStyle& style);

// Qt's own texts in Turkish (box buttons read "Evet", "Hayır", "Tamam",
// "İptal") and the Turkish locale as the default (calendar day and month
// names). False when Qt's Turkish translation file is missing.
bool installTurkish(QCoreApplication& app);

}  // namespace ui
