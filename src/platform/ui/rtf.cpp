#include "platform/ui/rtf.h"

#include <QSet>
#include <vector>

#include "platform/db/textcodec.h"

namespace ui {

namespace {

// Destinations whose content is not text of the document.
const QSet<QString>& skippedDestinations() {
  static const QSet<QString> names = {
      QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),   QStringLiteral("stylesheet"),
      QStringLiteral("info"),      QStringLiteral("pict"),       QStringLiteral("object"),
      QStringLiteral("header"),    QStringLiteral("footer"),     QStringLiteral("headerl"),
      QStringLiteral("headerr"),   QStringLiteral("headerf"),    QStringLiteral("footerl"),
      QStringLiteral("footerr"),   QStringLiteral("footerf"),    QStringLiteral("listtable"),
      QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"), QStringLiteral("generator"),
      QStringLiteral("themedata"), QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
      QStringLiteral("datastore"), QStringLiteral("xmlnstbl"),   QStringLiteral("filetbl"),
      QStringLiteral("revtbl"),    QStringLiteral("pgdsctbl"),   QStringLiteral("fldinst"),
  };
  return names;
}

// An opening brace copies the state and the closing one drops the copy, so a setting made inside a
// group ends with it.
struct GroupState {
  bool skip = false;
  int uc = 1;  // characters that stand in for each \uN
};

}  // namespace

bool isRtf(const QString& text) { return text.trimmed().startsWith(QLatin1String("{\\rtf")); }

QString rtfToPlainText(const QString& rtf) {
  QString out;
  std::vector<GroupState> stack{GroupState{}};
  int fallback = 0;  // characters still to skip after a \uN
  const qsizetype n = rtf.size();
  auto put = [&](QChar c) {
    if (stack.back().skip) return;
    if (fallback > 0) {
      --fallback;
      return;
    }
    out += c;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = rtf[i];
    if (c == u'{') {
      stack.push_back(stack.back());
      continue;
    }
    if (c == u'}') {
      // The bottom state is never popped, so stack.back() stays valid even with too many closing
      // braces.
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    // Raw line breaks only lay out the RTF source; those of the text come as control words.
    if (c == u'\r' || c == u'\n') continue;
    if (c != u'\\') {
      put(c);
      continue;
    }
    if (++i >= n) break;
    const QChar d = rtf[i];
    if (d.isLetter() && d.unicode() < 128) {
      qsizetype start = i;
      while (i < n && rtf[i].unicode() < 128 && rtf[i].isLetter()) ++i;
      // The whole run of letters is compared, so "\pard" is not taken for "\par" and adds no line
      // break.
      const QString word = rtf.mid(start, i - start);
      bool hasParam = false;
      int param = 0;
      qsizetype pstart = i;
      if (i < n && (rtf[i] == u'-' || rtf[i].isDigit())) {
        ++i;
        while (i < n && rtf[i].isDigit()) ++i;
        param = rtf.mid(pstart, i - pstart).toInt(&hasParam);
      }
      // The loop's own ++i steps over one character. Unless that is the blank, i goes back by one
      // so that the character after the word is still read.
      if (!(i < n && rtf[i] == u' ')) --i;  // a blank ends the word and belongs to it
      if (skippedDestinations().contains(word)) {
        stack.back().skip = true;
      } else if (word == QLatin1String("par") || word == QLatin1String("line") || word == QLatin1String("sect") ||
                 word == QLatin1String("row") || word == QLatin1String("page")) {
        fallback = 0;
        put(u'\n');
      } else if (word == QLatin1String("tab") || word == QLatin1String("cell")) {
        put(u'\t');
      } else if (word == QLatin1String("uc") && hasParam) {
        stack.back().uc = param;
      } else if (word == QLatin1String("u") && hasParam) {
        if (!stack.back().skip) {
          fallback = 0;
          out += QChar(char16_t(param < 0 ? param + 65536 : param));
          fallback = stack.back().uc;
        }
      } else if (word == QLatin1String("emdash")) {
        put(QChar(0x2014));
      } else if (word == QLatin1String("endash")) {
        put(QChar(0x2013));
      } else if (word == QLatin1String("bullet")) {
        put(QChar(0x2022));
      } else if (word == QLatin1String("lquote")) {
        put(QChar(0x2018));
      } else if (word == QLatin1String("rquote")) {
        put(QChar(0x2019));
      } else if (word == QLatin1String("ldblquote")) {
        put(QChar(0x201C));
      } else if (word == QLatin1String("rdblquote")) {
        put(QChar(0x201D));
      }
      continue;
    }
    if (d == u'\'') {
      if (i + 2 < n) {
        bool ok = false;
        const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
        i += 2;
        if (ok) {
          const char b = char(byte);
          const QString decoded = db::decodeWin1254(&b, 1);
          if (!decoded.isEmpty()) put(decoded[0]);
        }
      }
      continue;
    }
    if (d == u'*') {
      // The mark makes the whole group optional, so it is skipped even when its word is not in the
      // list.
      stack.back().skip = true;
    } else if (d == u'\\' || d == u'{' || d == u'}') {
      put(d);
    } else if (d == u'~') {
      put(QChar(0x00A0));
    } else if (d == u'_') {
      put(u'-');
    } else if (d == u'\r' || d == u'\n') {
      // A backslash before a raw line break is a paragraph break; of CR LF, the LF is then passed
      // over as layout.
      put(u'\n');
    }
  }
  while (out.endsWith(u'\n')) out.chop(1);
  return out;
}

}  // namespace ui
