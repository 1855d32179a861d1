/*
 * Shows the firms in a modal list and returns the key of the one chosen. Keys, clicks and the OK
 * button become firmpick::Input values; feed passes each to firmpick::step, which decides, and
 * apply carries out the outcome on the search box, the dataset and the dialog. The shared state is
 * state_, replaced only in apply, and the dataset's current row, which is the firm that choose
 * takes. An event filter on the grid and its viewport sees keys and mouse presses before the view
 * does.
 */
#include "accounting/untcarisorgu.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

namespace {

// The grid's columns, in the order they are shown.
const QString kColumns[] = {QStringLiteral("CARIKODU"), QStringLiteral("UNVANI"), QStringLiteral("ADI"),
                            QStringLiteral("SOYADI")};

// The box that shows the search text. It only shows: the keys go to the
// grid. A "*" divides the text; what follows it is drawn on yellow.
class SearchTextBox : public QLineEdit {
 public:
  // Without focus a click on the box leaves the keyboard with the grid, where the search keys are
  // caught.
  explicit SearchTextBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  // QLineEdit's own painting is replaced, since it cannot colour part of its text; the frame is
  // therefore drawn here too.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    area.adjust(2, 0, -2, 0);
    const QString all = text();
    // The star stays with the plain part: "AB*CD" gives plain "AB*" and marked "CD". Without a
    // star, or with nothing after it, no yellow is drawn.
    const int star = all.indexOf(u'*');
    const QString plain = star < 0 ? all : all.left(star + 1);
    const QString marked = star < 0 ? QString() : all.mid(star + 1);
    // Text longer than the box is cut at its edge instead of running over the frame.
    p.setClipRect(area);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, plain);
    if (marked.isEmpty()) return;
    const QFontMetrics metrics(font());
    QRect rest(area.left() + metrics.horizontalAdvance(plain), area.top(), metrics.horizontalAdvance(marked),
               area.height());
    p.fillRect(rest, Qt::yellow);
    // The background is yellow under any palette, so the pen is fixed as well; a light theme text
    // colour would be hard to read on it.
    p.setPen(Qt::black);
    p.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, marked);
  }
};

}  // namespace

// The dialog's result code is not needed: chosen_ stays 0 unless choose ran, so every other way of
// closing gives 0.
int PickFirm(int key) {
  Tfrmcarisorgu dialog(key, QApplication::activeWindow());
  ui::runModal(dialog);
  return qMax(0, dialog.chosenFirm());
}

Tfrmcarisorgu::Tfrmcarisorgu(int startKey, QWidget* parent)
    : QDialog(parent),
      firms_(dm->database, dm->Tr1),
      grid_(new ui::DbGrid(firms_, this)),
      search_(new SearchTextBox(this)),
      ok_(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Tamam"), this)),
      cancel_(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Vazgeç"), this)),
      startKey_(startKey) {
  setWindowTitle(QStringLiteral("Cari Kayıt Arama İşlemi"));
  resize(620, 440);

  grid_->addColumn(kColumns[0], QStringLiteral("Cari Kodu"));
  grid_->addColumn(kColumns[1], QStringLiteral("Ünvanı"));
  grid_->addColumn(kColumns[2], QStringLiteral("Adı"));
  grid_->addColumn(kColumns[3], QStringLiteral("Soyadı"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->installEventFilter(this);

  // Push buttons in a QDialog are auto-default, so an Enter that the grid passes on could press
  // one of them.
  ok_->setAutoDefault(false);
  cancel_->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Aranan Kayıt :"), this));
  top->addWidget(search_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);

  // A column outside the four shown gives an empty field name instead of reading past the array.
  auto fieldAt = [](int column) {
    return column >= 0 && column < int(std::size(kColumns)) ? kColumns[column] : QString();
  };
  // A click in a cell (or on a heading) chooses the column the search runs on.
  connect(grid_, &QAbstractItemView::clicked, this, [this, fieldAt](const QModelIndex& index) {
    // The column is noted before the click is fed, since feed may replace state_. Only a cell
    // click that changed it starts the timer; a heading click never does, so no later press is
    // held back because of it.
    const firmpick::Column before = state_.column;
    clickColumn(fieldAt(index.column()));
    if (state_.column != before) {
      reorderedPress_ = lastPress_;
      reorderedAt_.start();
    }
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this, fieldAt](int column) { clickColumn(fieldAt(column)); });
  // A double click takes the firm its first click made current. When that
  // first click changed the search column, the list was reordered under the
  // pointer, so the second press of the double click is kept from the view:
  // it would make current whatever firm is under the pointer now.
  grid_->viewport()->installEventFilter(this);
  connect(ok_, &QPushButton::clicked, this, [this] {
    firmpick::Input in;
    in.kind = firmpick::Input::Kind::Tick;
    feed(in);
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The first read comes last, when the grid and its columns are ready to show it.
  open(firmpick::fieldOf(state_.column), startKey_);
}

Tfrmcarisorgu::~Tfrmcarisorgu() = default;

// A column name cannot be an SQL parameter, so orderField is put into the statement itself; it
// must come from firmpick::fieldOf, as in both calls, and not from typed text.
void Tfrmcarisorgu::open(const QString& orderField, qint64 stayOn) {
  try {
    firms_.close();
    // The key breaks ties, so firms with the same value keep one order.
    firms_.setSql(QStringLiteral("SELECT BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI FROM CARI ORDER BY %1, BLRSKODU")
                      .arg(orderField));
    firms_.open();
    if (stayOn == 0 || !firms_.locate(QStringLiteral("BLRSKODU"), double(stayOn))) firms_.first();
  } catch (const db::DbError& e) {
    // After a failed read the dataset may be closed, which is why currentKey, listed and apply
    // test isOpen before using it.
    ui::error(e.message(), this);
  }
}

qint64 Tfrmcarisorgu::currentKey() const {
  if (!firms_.isOpen() || firms_.currentRow() < 0) return 0;
  return qint64(firms_.number(QStringLiteral("BLRSKODU")));
}

// The rows are copied in dataset order with none left out, so a position in the result is also the
// dataset's row number and apply can give it to moveTo.
std::vector<firmpick::FirmRow> Tfrmcarisorgu::listed() const {
  std::vector<firmpick::FirmRow> rows;
  if (!firms_.isOpen()) return rows;
  const int key = firms_.fieldIndex(QStringLiteral("BLRSKODU"));
  const int code = firms_.fieldIndex(QStringLiteral("CARIKODU"));
  const int title = firms_.fieldIndex(QStringLiteral("UNVANI"));
  const int first = firms_.fieldIndex(QStringLiteral("ADI"));
  const int last = firms_.fieldIndex(QStringLiteral("SOYADI"));
  rows.reserve(size_t(firms_.rowCount()));
  for (int r = 0; r < firms_.rowCount(); ++r)
    rows.push_back({qint64(firms_.value(r, key).toDouble()), firms_.value(r, code).toString(),
                    firms_.value(r, title).toString(), firms_.value(r, first).toString(),
                    firms_.value(r, last).toString()});
  return rows;
}

// The result tells the event filter whether to swallow the event: false leaves the state untouched
// and lets the grid handle it.
bool Tfrmcarisorgu::feed(const firmpick::Input& input) {
  const firmpick::Outcome outcome = firmpick::step(state_, input);
  if (!outcome.handled) return false;
  apply(outcome);
  return true;
}

void Tfrmcarisorgu::apply(const firmpick::Outcome& outcome) {
  // The comparison must come before state_ is overwritten, or a change of column would never be
  // seen.
  const bool columnChanged = outcome.state.column != state_.column;
  state_ = outcome.state;
  search_->setText(state_.text);
  // currentKey() is evaluated before open closes the dataset, so the list can return to the same
  // firm in its new order.
  if (outcome.reorder || columnChanged) open(firmpick::fieldOf(state_.column), currentKey());
  // The search runs after any reordering, so the first match is the first in the order now shown.
  // With no match the current row stays.
  if (outcome.moveTo && firms_.isOpen()) {
    if (const auto row = firmpick::firstMatch(listed(), *outcome.moveTo)) firms_.moveTo(*row);
  }
  // Closing comes last, because choose reads the row the search has just moved to.
  switch (outcome.close) {
    case firmpick::Outcome::Close::Choose:
      choose();
      break;
    case firmpick::Outcome::Close::Cancel:
      chosen_ = 0;
      reject();
      break;
    case firmpick::Outcome::Close::No:
      break;
  }
}

void Tfrmcarisorgu::choose() {
  // With no current row the key is 0, and the dialog still closes as accepted; PickFirm then
  // reports no choice.
  chosen_ = int(qMax<qint64>(0, currentKey()));
  accept();
}

void Tfrmcarisorgu::clickColumn(const QString& field) {
  firmpick::Input in;
  in.kind = firmpick::Input::Kind::Click;
  in.field = field;
  feed(in);
}

// This takes the same path as a key caught by the event filter, but has no modifiers to test, so
// the text is used as given.
void Tfrmcarisorgu::typeKey(int key, const QString& text) {
  firmpick::Input in;
  in.kind = firmpick::Input::Kind::Key;
  in.key = key;
  in.text = text;
  feed(in);
}

void Tfrmcarisorgu::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimised window, and leave
  // the focus alone. On a show by the program the grid gets it, so typing searches at once.
  if (!event->spontaneous()) grid_->setFocus(Qt::OtherFocusReason);
}

bool Tfrmcarisorgu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == grid_) {
    auto* key = static_cast<QKeyEvent*>(event);
    firmpick::Input in;
    in.kind = firmpick::Input::Kind::Key;
    in.key = key->key();
    // Keys held with Ctrl or Alt are shortcuts, never search text.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) in.text = key->text();
    // A key the rules use must not reach the grid as well, which could move the row or start its
    // own search; other keys go on to it.
    if (feed(in)) return true;
  }
  if (event->type() == QEvent::MouseButtonPress && watched == grid_->viewport()) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // isValid is tested first because elapsed() means nothing on a timer that was not started. The
    // press must also be near the first one: from (100, 50) to (103, 52) the distance is 3 + 2 =
    // 5, within a limit of 10.
    const bool secondPress = reorderedAt_.isValid() &&
                             reorderedAt_.elapsed() <= QApplication::doubleClickInterval() &&
                             (at - reorderedPress_).manhattanLength() <= QApplication::startDragDistance();
    // The timer serves one press only; whether it matched or not, the next press is treated as
    // new.
    reorderedAt_.invalidate();
    if (secondPress) return true;
    lastPress_ = at;
  }
  // The input carries no position, so the firm taken is the current one, not the one under the
  // pointer. The event is kept from the view.
  if (event->type() == QEvent::MouseButtonDblClick && watched == grid_->viewport() &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    firmpick::Input in;
    in.kind = firmpick::Input::Kind::DoubleClick;
    feed(in);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
