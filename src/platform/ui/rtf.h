#pragma once
// Older rows hold rich text as RTF ("{\rtf1\ansi\ansicpg1254 ..."); the
// editors show such a value as its plain text and store rich text as HTML.

#include <QString>

namespace ui {

// True when the text is RTF (begins with "{\rtf", blanks before it allowed).
bool isRtf(const QString& text);

// The readable text of an RTF document: paragraphs and line breaks become
// '\n', tabs '\t'; font, colour and style tables, pictures and other
// destinations are left out; \'hh is read in the Turkish code page
// (Windows-1254) and \uN as that character. Trailing line breaks are dropped.
QString rtfToPlainText(const QString& rtf);

}  // namespace ui
