#include "accounting/receipt_layouts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/dmpas.h"
#include "core/printout_common.h"

using namespace report;

namespace receipts {

namespace {

const QString kSite = QStringLiteral("SITE");
// Amounts on a receipt: 1.234,56.
const QString kAmount = QStringLiteral("#.###,##");
// The line of the accrual receipt that the office fills in by hand.
const QString kDottedOnAccount = QStringLiteral(
    "Yukarda Yazılı ......................................................... borcuna mahsuben aldım.");
// The month left blank on the "Sayın ..." receipt, written in by hand.
const QString kMonthBlank = QStringLiteral("....................");
// The amount left blank on a collection receipt, written in by hand.
const QString kAmountBlank = QStringLiteral("..............................");
const QString kThanks = QStringLiteral("Yapmış Olduğunuz Ödemelerinizden Dolayı Teşekkür Ederiz");

constexpr double kRow = 6;     // mm from one line of a block to the next
constexpr double kText = 5;    // mm, the height of one line of text
constexpr double kHeading = 18;

struct Captions {
  QString name, door, block, group, date, kind, note, amount, currency, receiptNo, receiptColumn, total, board, owner;
};

const Captions& captionsOf(Language language) {
  static const Captions turkish{
      QStringLiteral("Adı Soyadı"), QStringLiteral("Daire No"),     QStringLiteral("Blok No"),
      QStringLiteral("Grubu"),      QStringLiteral("Ödeme Tarihi"), QStringLiteral("Ödeme Adı"),
      QStringLiteral("Açıklama"),   QStringLiteral("Tutar"),        QStringLiteral("Birimi"),
      QStringLiteral("Makbuz No : "), QStringLiteral("Makbuz No"),  QStringLiteral("Toplam : "),
      QStringLiteral("Yönetim Kurulu"), QStringLiteral("Mülk Sahibi")};
  static const Captions english{
      QStringLiteral("Name Surname"), QStringLiteral("Flat No"),      QStringLiteral("Block No"),
      QStringLiteral("Group"),        QStringLiteral("Payment Date"), QStringLiteral("Payment"),
      QStringLiteral("Description"),  QStringLiteral("Amount"),       QStringLiteral("Currency"),
      QStringLiteral("Receipt No : "), QStringLiteral("Receipt No"),  QStringLiteral("Total : "),
      QStringLiteral("Board of Management"), QStringLiteral("Owner")};
  return language == Language::English ? english : turkish;
}

Expr t(const QString& s) { return Expr(s); }
Expr site(const char* column) { return side(kSite, QString::fromLatin1(column)); }
Expr money(const Expr& value) { return fmt(value, kAmount); }
Expr kindName() { return field(kKindName); }

// The parts that print, joined by `separator`; an empty part leaves no
// separator behind, so a row without a name prints nothing.
Expr joined(const QString& separator, std::initializer_list<Expr> parts) {
  std::vector<Expr> list(parts);
  return Expr([separator, list](const EvalContext& c) {
    QStringList texts;
    for (const Expr& e : list) {
      const QString text = valueText(e.eval(c));
      if (!text.isEmpty()) texts << text;
    }
    return QVariant(texts.join(separator));
  });
}

Expr fullName() { return joined(QStringLiteral(" "), {field("ADI"), field("SOYADI")}); }

// The member a receipt is made out to.
Expr memberName(const Style& s) { return s.member == Member::OwnerTitle ? field("UNVANI") : fullName(); }

Expr titleOf(const Style& s) { return s.titleAfterKind ? cat({kindName(), t(s.title)}) : t(s.title); }

// The amount a receipt's sentence and total speak of.
Expr receiptAmount(const Style& s) {
  switch (s.lines) {
    case Lines::PerPayment: return field("TUTAR");
    case Lines::PerFlat: return sum(field("TUTAR"), Scope::Group);
    case Lines::Single: break;
  }
  return sum(field("TUTAR"), Scope::Section);
}

Expr closingText(const Style& s) {
  const Expr amount = money(receiptAmount(s));
  const Expr onAccount = t(QStringLiteral("  ' na borcuma mahsuben aldım."));
  switch (s.closing) {
    case Closing::DottedKindOnAccount:
      // A receipt of many lines names its kinds in the lines.
      if (s.lines != Lines::PerPayment)
        return t(QStringLiteral("Yukarda Yazılı ") + kAmountBlank + QStringLiteral(" borcuna mahsuben aldım."));
      return cat({t(QStringLiteral("Yukarda Yazılı ") + kAmountBlank + QStringLiteral(" ")), kindName(),
                  t(QStringLiteral(" borcuna mahsuben aldım."))});
    case Closing::CollectedTl:
      return cat({t(QStringLiteral("Yukarda Yazılı ")), amount, t(QStringLiteral(" TL tahsil edilmiştir."))});
    case Closing::ReceivedAsPrice:
      return cat({t(QStringLiteral("Sayın ")), memberName(s), t(QStringLiteral("' dan ")),
                  dateText(field("ODEMETARIHI")), t(QStringLiteral(" Tarihinde ")), kindName(),
                  t(QStringLiteral(" bedeli olarak ")), amount, t(QStringLiteral(" ")), field("PARABIRIMI"),
                  t(QStringLiteral(" alınmıştır."))});
    case Closing::OnAccountTl:
      return cat({t(QStringLiteral("Yukarda Yazılı ")), amount, t(QStringLiteral(" TL , ")), kindName(), onAccount});
    case Closing::OnAccount:
      return cat({t(QStringLiteral("Yukarda Yazılı ")), amount, t(QStringLiteral(" , ")), kindName(), onAccount});
    case Closing::DottedOnAccount:
      return cat({t(kDottedOnAccount), t(QStringLiteral("  ")), amount});
    case Closing::ReceivedFrom:
    case Closing::None:
      break;
  }
  return Expr();
}

// The site's logo at the left, its title and the receipt's title centred,
// the month the receipt names at the right.
double heading(Band& b, const Style& s, double w) {
  if (s.logo) b.image(QRectF(0, 0, 26, 16), site("LOGO"));
  b.text(28, 0, w - 56, 7, site("UNVANI")).center().withBold().size(12);
  b.text(28, 8, w - 56, 7, titleOf(s)).center().withBold().size(11);
  if (s.month) b.text(w - 28, 8, 28, 7, var(kMonth)).right().withBold();
  return kHeading;
}

// A caption and its value, the caption bold.
void pair(Band& b, double x, double y, double captionWidth, double valueWidth, const QString& caption,
          const Expr& value) {
  b.text(x, y, captionWidth, kText, t(caption)).withBold();
  b.text(x + captionWidth, y, valueWidth, kText, value);
}

// The payer's flat: name and door at the left, block and group at the right.
double flatBlock(Band& b, const Style& s, const Captions& c, double y, double w) {
  const double right = w / 2 + 10;
  pair(b, 0, y, 28, right - 30, s.member == Member::OwnerTitle ? c.owner : c.name, memberName(s));
  pair(b, right, y, 28, w - right - 28, c.block, field("GRUBU"));
  y += kRow;
  pair(b, 0, y, 28, right - 30, c.door, field("CARIKODU"));
  pair(b, right, y, 28, w - right - 28, c.group, field("OZEL_KODU3"));
  return y + kRow;
}

// "Yönetim Kurulu" and who signs at the right; the payer's name at the left.
void signOff(Band& b, const Style& s, const Captions& c, double y, double w) {
  if (s.payerAtFoot) b.text(0, y + kRow, 80, kText, memberName(s));
  if (s.signer == Signer::None) return;
  b.text(w - 80, y, 80, kText, t(c.board)).center().withBold();
  if (s.signer == Signer::User)
    b.text(w - 80, y + kRow, 80, kText, var(kSigner)).center();
  else
    b.text(w - 80, y + kRow, 80, 2 * kText, site("UNVANI")).center().wrap();
}

// The closing sentence, and the thanks after a collection's.
double closing(Band& b, const Style& s, double y, double w) {
  if (s.closing == Closing::None) return y;
  b.text(0, y, w, 2 * kText, closingText(s)).wrap();
  y += 2 * kText + 3;
  if (s.closing == Closing::DottedKindOnAccount) {
    b.text(0, y, w, kText, t(kThanks)).center().withItalic();
    y += kRow + 1;
  }
  return y;
}

// The site's address, e-mail and phones across the foot, from `y`.
double addressLine(Band& b, const Style& s, double y, double w) {
  if (!s.address) return y;
  b.text(0, y, w, 2 * kText,
         cat({t(QStringLiteral("Adres : ")), site("ADRESI"), t(QStringLiteral(" E Mail : ")), site("EMAIL"),
              t(QStringLiteral(" Tel : ")), site("TEL"), t(QStringLiteral(" Cep Tel : ")), site("CEP")}))
      .wrap()
      .size(8);
  return y + 2 * kText;
}

// The cheque's or bond's number with its drawing place or guarantor.
double paperLine(Band& b, const Style& s, double y, double w) {
  if (s.paper == PaperLine::None) return y;
  const double right = w / 2 + 10;
  b.text(0, y, right - 2, kText, cat({t(QStringLiteral("Çek No : ")), side(kPaper, QStringLiteral("CEKSENETNO"))}));
  if (s.paper == PaperLine::Cheque)
    b.text(right, y, w - right, kText, cat({t(QStringLiteral("Kaşide Yeri : ")), side(kPaper, QStringLiteral("YERI"))}));
  else
    b.text(right, y, w - right, kText,
           cat({t(QStringLiteral("Kefil Ad Soyad : ")), side(kPaper, QStringLiteral("KEFILADSOYAD"))}));
  return y + kRow;
}

// One payment on its own receipt: the flat, the kind and amount, the total,
// the sentence and the signature.
void paymentBody(Band& b, const Style& s, const Captions& c, double w) {
  double y = heading(b, s, w);
  y = flatBlock(b, s, c, y, w);
  const double right = w / 2 + 10;
  pair(b, 0, y, 28, right - 30, c.date, dateText(field("ODEMETARIHI")));
  b.text(right, y, w - right, kText, cat({t(c.receiptNo), field("MAKBUZNO")})).withBold();
  y += kRow;
  y = paperLine(b, s, y, w) + 1;
  b.text(0, y, w - 52, kText, t(c.kind)).withBold();
  b.text(w - 50, y, 50, kText, t(c.amount)).withBold().right();
  b.hline(y + kText + 0.3, 0, w);
  y += kRow;
  b.text(0, y, w - 52, kText, kindName());
  b.text(w - 50, y, 50, kText, money(field("TUTAR"))).right();
  y += kRow;
  b.hline(y, 0, w);
  b.text(w - 80, y + 1, 80, kText, cat({t(c.total), money(field("TUTAR"))})).right().withBold();
  y += kRow + 2;
  if (s.note) {
    pair(b, 0, y, 28, w - 28, c.note, field("ACIKLAMA"));
    y += kRow + 1;
  }
  y = closing(b, s, y, w);
  signOff(b, s, c, y, w);
  y += 2 * kRow + 2;
  b.height = addressLine(b, s, y, w);
}

// "Sayın <name>' dan <date> Tarihinde .... ayı <kind> bedelini aldım.", under
// the receipt number, the block and door and the date it is printed on.
void receivedFromBody(Band& b, const Style& s, const Captions& c, double w) {
  double y = heading(b, s, w);
  b.text(0, y, 80, kText, cat({t(c.receiptNo), field("MAKBUZNO")})).withBold();
  b.text(w - 80, y, 80, kText, cat({field("GRUBU"), t(QStringLiteral(" / ")), field("CARIKODU"), t(QStringLiteral(" Daire"))}))
      .right()
      .withBold();
  y += kRow;
  b.text(w - 80, y, 80, kText, cat({t(QStringLiteral("Ödeme Tarihi : ")), dateText(printDate())})).right();
  y += kRow + 2;
  b.text(0, y, w, 2 * kText + 2,
         cat({t(QStringLiteral("Sayın ")), fullName(), t(QStringLiteral("' dan ")), dateText(field("ISLEMTAR")),
              t(QStringLiteral(" Tarihinde ")), t(kMonthBlank), t(QStringLiteral(" ayı ")), kindName(),
              t(QStringLiteral(" bedelini aldım."))}))
      .wrap()
      .size(10);
  y += 2 * kText + 4;
  b.text(w - 80, y, 80, kText + 1, cat({money(field("TUTAR")), t(QStringLiteral(" ")), field("PARABIRIMI")}))
      .right()
      .withBold()
      .size(10);
  y += kRow + 4;
  signOff(b, s, c, y, w);
  b.height = y + 2 * kRow + 2;
}

// Where the line columns of a receipt of many lines lie.
struct LineColumns {
  double date = -1, kind = 0, kindWidth = 0, note = -1, noteWidth = 0, amountRight = 0, currency = 0,
         receipt = -1;
};

LineColumns lineColumns(const Style& s, double w) {
  LineColumns l;
  if (s.detailedLines) {
    l.date = 0;
    l.kind = 28;
    l.kindWidth = 46;
    l.note = 75;
    l.noteWidth = 48;
    l.amountRight = 150;
    l.currency = 152;
    l.receipt = 166;
  } else {
    l.kind = 0;
    l.kindWidth = w - 72;
    l.amountRight = w - 25;
    l.currency = w - 23;
  }
  return l;
}

// The head of a receipt of many lines: heading, flat and line captions.
void linesHead(Band& b, const Style& s, const Captions& c, double w) {
  double y = heading(b, s, w);
  y = flatBlock(b, s, c, y, w) + 1;
  const LineColumns l = lineColumns(s, w);
  if (l.date >= 0) b.text(l.date, y, 27, kText, t(c.date)).withBold();
  b.text(l.kind, y, l.kindWidth, kText, t(c.kind)).withBold();
  if (l.note >= 0) b.text(l.note, y, l.noteWidth, kText, t(c.note)).withBold();
  b.text(l.amountRight - 26, y, 26, kText, t(c.amount)).withBold().right();
  b.text(l.currency, y, 14, kText, t(c.currency)).withBold();
  if (l.receipt >= 0) b.text(l.receipt, y, w - l.receipt, kText, t(c.receiptColumn)).withBold();
  b.hline(y + kText + 0.3, 0, w);
  b.height = y + kRow;
}

void linesDetail(Band& b, const Style& s, double w) {
  const LineColumns l = lineColumns(s, w);
  if (l.date >= 0) b.text(l.date, 0, 27, kText, dateText(field(s.lineDate)));
  b.text(l.kind, 0, l.kindWidth, kText, kindName());
  if (l.note >= 0) b.text(l.note, 0, l.noteWidth, kText, field("ACIKLAMA"));
  b.text(l.amountRight - 26, 0, 26, kText, money(field("TUTAR"))).right();
  b.text(l.currency, 0, 14, kText, field("PARABIRIMI"));
  if (l.receipt >= 0) b.text(l.receipt, 0, w - l.receipt, kText, field("MAKBUZNO"));
  b.height = kText + 0.5;
}

void linesFoot(Band& b, const Style& s, const Captions& c, double w) {
  const LineColumns l = lineColumns(s, w);
  b.hline(0.5, 0, w);
  b.text(l.amountRight - 70, 1.5, 70, kText, cat({t(c.total), money(receiptAmount(s))})).right().withBold();
  double y = closing(b, s, 1.5 + kRow + 2, w);
  signOff(b, s, c, y, w);
  y += 2 * kRow + 2;
  b.height = addressLine(b, s, y, w);
}

}  // namespace

ReportDefinition definition(const Style& style) {
  ReportDefinition def;
  def.name = style.name;
  const double w = def.bodyWidth();
  const Captions& c = captionsOf(style.language);
  const int copies = std::max(1, style.copies);

  if (style.lines == Lines::PerPayment) {
    Section& s = def.addSection(kRows, SectionKind::Form);
    s.copies = copies;
    if (style.closing == Closing::ReceivedFrom)
      receivedFromBody(s.detail, style, c, w);
    else
      paymentBody(s.detail, style, c, w);
    if (copies > 1) {
      // The copies share the page evenly, a rule to cut along under each.
      const double body = def.pageSizeMm().height() - def.margins.top() - def.margins.bottom();
      s.copyPitch = body / copies;
      s.detail.hline(s.copyPitch - 2, 0, w, 0.1);
    }
    return def;
  }

  // A receipt of many lines; its copies follow one another, each from a new page.
  for (int k = 0; k < copies; ++k) {
    Section& s = def.addSection(kRows);
    s.newPage = k > 0;
    linesDetail(s.detail, style, w);
    if (style.lines == Lines::PerFlat) {
      s.groupBy = field("KARTID");
      s.newPagePerGroup = true;
      linesHead(s.groupHeader, style, c, w);
      linesFoot(s.groupFooter, style, c, w);
      // Without a payment there is no flat to head a receipt: the heading alone.
      heading(s.header, style, w);
      s.header.height = kHeading;
      s.header.printIf = eq(count(Scope::Section), Expr(0));
    } else {
      linesHead(s.header, style, c, w);
      linesFoot(s.footer, style, c, w);
    }
  }
  return def;
}

std::optional<Style> paymentReceipt(int reportKind) {
  Style s;
  s.title = QStringLiteral("ÖDEME MAKBUZU");
  s.signer = Signer::User;
  switch (reportKind) {
    case 1:
      s.name = QStringLiteral("Ödeme Makbuzu (3 lü)");
      s.copies = 3;
      s.closing = Closing::OnAccountTl;
      s.payerAtFoot = true;
      return s;
    case 2:
      s.name = QStringLiteral("Ödeme Makbuzu (2 li)");
      s.copies = 2;
      s.logo = false;
      s.closing = Closing::OnAccountTl;
      s.payerAtFoot = true;
      return s;
    case 3:
      s.name = QStringLiteral("Toplu Ödeme Makbuzu");
      s.lines = Lines::PerFlat;
      s.closing = Closing::OnAccount;
      return s;
    case 4:
      s.name = QStringLiteral("Ödeme Makbuzu (2 li) Özel");
      s.title = QStringLiteral(" MAKBUZU");
      s.titleAfterKind = true;
      s.copies = 2;
      s.closing = Closing::ReceivedFrom;
      return s;
    default:
      return std::nullopt;
  }
}

Style accrualReceipt() {
  Style s;
  s.name = QStringLiteral("Tahakkuk Makbuzu");
  s.title = QStringLiteral("ÖDEME MAKBUZU");
  s.lines = Lines::Single;
  s.closing = Closing::DottedOnAccount;
  s.signer = Signer::SiteTitle;
  s.detailedLines = true;
  return s;
}

QString signerName(const Tdm& module, const ReportData& data) {
  if (!module.LoginUserName.trimmed().isEmpty()) return module.LoginUserName;
  return data.side(kSite, QStringLiteral("ADI_SOYADI")).toString();
}

ReportData data(Tdm& module, RowSet rows) {
  ReportData d;
  d.setRows(kRows, std::move(rows));
  addSiteRow(module, d, QStringLiteral("UNVANI, ADI_SOYADI, LOGO, ADRESI, EMAIL, TEL, CEP"));
  d.setVariable(kSigner, signerName(module, d));
  return d;
}

}  // namespace receipts
