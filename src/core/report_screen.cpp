/*
 * Builds a query form from the fields a derived screen adds, then turns its input into a report
 * and shows the preview. The add methods lay out each field, link it into the tab order and, for
 * lists and dates, register it for later work. The first show finishes the tab order, fills the
 * lists from the database and only then calls FormShow, so starting values that depend on list
 * entries belong there. "Rapor Al" checks the dates before it calls makeReport, which can read its
 * criteria back through listValue and dateValue.
 */
#include "core/report_screen.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/dmpas.h"
#include "core/untkartarama.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/report/preview.h"
#include "platform/report/value.h"
#include "platform/report/render.h"
#include "platform/rtl/rtl.h"
#include "platform/ui/enterastab.h"
#include "platform/ui/services.h"

namespace {

// Holds the key of a keyed entry on the item in the first column, apart from the text the user
// sees.
constexpr int kKeyRole = Qt::UserRole + 1;

QWidget* pairWidget(QWidget* from, QWidget* to, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(from, 1);
  l->addWidget(new QLabel(QStringLiteral("-"), w));
  l->addWidget(to, 1);
  return w;
}

// Opens the look-up of a field on a double click.
class DoubleClickOpens : public QObject {
 public:
  // The edit is the parent, so the filter lives exactly as long as the field and callers need not
  // keep the pointer.
  DoubleClickOpens(QLineEdit* edit, std::function<void()> open) : QObject(edit), open_(std::move(open)) {
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      open_();
      // Swallowing the event keeps the line edit from also selecting the word under the mouse.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> open_;
};

}  // namespace

ReportScreen::ReportScreen(const QString& caption, QWidget* parent)
    : QDialog(parent),
      pages_(new QTabWidget(this)),
      form_(nullptr),
      report_(new QPushButton(QStringLiteral("Rapor Al"), this)),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"), this)) {
  setWindowTitle(caption);
  auto* page = new QWidget(pages_);
  form_ = new QFormLayout(page);
  form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  pages_->addTab(page, QStringLiteral("Sorgu Ekranı"));

  report_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(report_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(pages_, 1);
  setMinimumWidth(520);

  // Enter follows the tab order here, so the order built by chain() also decides where Enter
  // leads.
  new ui::EnterAsTab(this);
  connect(report_, &QPushButton::clicked, this, &ReportScreen::RaporAlClick);
  connect(cancel_, &QPushButton::clicked, this, &ReportScreen::VazgecClick);
}

void ReportScreen::chain(QWidget* next) {
  // Links each field to the one before it: adding A, B and C sets A to B, then B to C. Fields must
  // therefore be added in the order the user should visit them.
  if (lastInChain_) setTabOrder(lastInChain_, next);
  lastInChain_ = next;
}

// Unlike the other add methods this one leaves the tab order alone; a caller that wants the field
// in it calls chain() as well.
void ReportScreen::addRow(const QString& label, QWidget* field) { form_->addRow(label, field); }

QLineEdit* ReportScreen::addText(const QString& label, int maxLength) {
  auto* e = new QLineEdit(this);
  if (maxLength > 0) e->setMaxLength(maxLength);
  form_->addRow(label, e);
  chain(e);
  return e;
}

std::pair<QLineEdit*, QLineEdit*> ReportScreen::addTextRange(const QString& label, int maxLength) {
  auto* from = new QLineEdit(this);
  auto* to = new QLineEdit(this);
  for (QLineEdit* e : {from, to})
    if (maxLength > 0) e->setMaxLength(maxLength);
  form_->addRow(label, pairWidget(from, to, this));
  chain(from);
  chain(to);
  return {from, to};
}

std::pair<QLineEdit*, QLineEdit*> ReportScreen::addDateRange(const QString& label) {
  // Ten characters are just enough for a date written as gg.aa.yyyy. Registering both ends in
  // dates_ is what makes dateProblem check them.
  auto r = addTextRange(label, 10);
  for (QLineEdit* e : {r.first, r.second}) {
    e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    dates_.push_back(e);
  }
  return r;
}

QComboBox* ReportScreen::addList(const QString& label, const QString& sql, int maxLength, bool keyed,
                                 const QStringList& captions) {
  auto* box = new QComboBox(this);
  // A keyed list accepts only its own entries, while an unkeyed one also takes typed text.
  // listValue later relies on this flag to tell the two apart.
  box->setEditable(!keyed);
  if (!keyed) {
    box->setInsertPolicy(QComboBox::NoInsert);
    if (maxLength > 0) box->lineEdit()->setMaxLength(maxLength);
  }
  // The query is only noted here; fillLists runs it at the first show.
  lists_.push_back({box, sql, keyed, captions});
  form_->addRow(label, box);
  chain(box);
  return box;
}

std::pair<QComboBox*, QComboBox*> ReportScreen::addListRange(const QString& label, const QString& sql,
                                                             int maxLength, bool keyed,
                                                             const QStringList& captions) {
  auto* from = new QComboBox(this);
  auto* to = new QComboBox(this);
  for (QComboBox* box : {from, to}) {
    box->setEditable(!keyed);
    if (!keyed) {
      box->setInsertPolicy(QComboBox::NoInsert);
      if (maxLength > 0) box->lineEdit()->setMaxLength(maxLength);
    }
    // Each end of the range gets its own entry, so the query runs once per box and each box has
    // its own model.
    lists_.push_back({box, sql, keyed, captions});
  }
  form_->addRow(label, pairWidget(from, to, this));
  chain(from);
  chain(to);
  return {from, to};
}

QComboBox* ReportScreen::addChoices(const QString& label, const QStringList& entries) {
  // These entries carry no key, so listValue returns a null value for this box; read its current
  // text or index instead.
  auto* box = new QComboBox(this);
  box->addItems(entries);
  form_->addRow(label, box);
  chain(box);
  return box;
}

QLineEdit* ReportScreen::addLookupText(const QString& label, int maxLength, const ui::Lookup& lookup) {
  QLineEdit* e = addText(label, maxLength);
  // The lookup is captured by copy because the lambda outlives this call and the caller's object
  // may not.
  auto open = [this, e, lookup] {
    const std::optional<QVariant> key = ui::pickFromLookup(lookup, e->text(), QString(), e);
    if (!key) return;
    e->setText(key->toString());
    // Moves on from the widget that has the focus, so the field itself must be focused before this
    // runs.
    focusNextChild();
  };
  QAction* button = e->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  button->setToolTip(lookup.title);
  connect(button, &QAction::triggered, this, [open, e] {
    // Clicking the arrow need not focus the field, and without the focus here open() would move on
    // from some other widget.
    e->setFocus();
    open();
  });
  new DoubleClickOpens(e, open);
  return e;
}

QComboBox* ReportScreen::addSort(const QString& label, const QStringList& entries, int chosen) {
  sort_ = addChoices(label, entries);
  sortChosen_ = chosen;
  sort_->setCurrentIndex(chosen);
  return sort_;
}

QLineEdit* ReportScreen::addSearchDoor(const QString& label, int maxLength) {
  auto* door = new QLineEdit(this);
  if (maxLength > 0) door->setMaxLength(maxLength);
  search_ = new QPushButton(QStringLiteral("Daire Arama"), this);
  // Push buttons in a dialog are auto-default, so Enter in a field could otherwise start the
  // search.
  search_->setAutoDefault(false);
  auto* row = new QWidget(this);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(door, 1);
  l->addWidget(search_);
  form_->addRow(label, row);
  chain(door);
  chain(search_);
  searchDoor_ = door;
  connect(search_, &QPushButton::clicked, this, &ReportScreen::DaireAramaClick);
  return door;
}

void ReportScreen::setFlatSearch(QLineEdit* firstName, QLineEdit* lastName, QWidget* next) {
  searchFirst_ = firstName;
  searchLast_ = lastName;
  searchNext_ = next;
}

QString ReportScreen::sortEntry() const { return sort_ ? sort_->currentText() : QString(); }

QVariant ReportScreen::listValue(const QComboBox* box) {
  if (!box->isEditable()) {
    const QVariant key = box->currentData(kKeyRole);
    // The blank first entry has no key and so yields a null value, as does a box with no current
    // entry.
    return key.isValid() ? key : QVariant();
  }
  const QString text = box->currentText();
  return text.isEmpty() ? QVariant() : QVariant(text);
}

void ReportScreen::chooseKey(QComboBox* box, const QVariant& key) {
  const int i = box->findData(key, kKeyRole);
  // A key that is not in the list, such as one deleted since, falls back to the blank first entry.
  box->setCurrentIndex(i < 0 ? 0 : i);
}

QVariant ReportScreen::dateValue(const QLineEdit* edit) {
  const std::optional<QDate> d = rtl::parseDate(edit->text().trimmed());
  // Empty and unreadable text both give a null value. RaporAlClick stops at unreadable text in the
  // registered date fields, so for those makeReport sees null only when the field is empty.
  return d ? QVariant(*d) : QVariant();
}

void ReportScreen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The buttons can join the order only now, because derived screens add their fields after the
  // base constructor has run.
  if (lastInChain_) {
    setTabOrder(lastInChain_, report_);
    setTabOrder(report_, cancel_);
  }
  fillLists();
  if (sort_) sort_->setCurrentIndex(sortChosen_);
  FormShow();
}

void ReportScreen::fillLists() {
  // One try spans the whole loop: a failing query ends the filling with one message, and the boxes
  // already done keep their entries.
  try {
    for (const List& list : lists_) {
      // Setting a new model resets the box, so the present choice is saved first and restored at
      // the end of the loop body.
      const QVariant keep = list.keyed ? listValue(list.box) : QVariant(list.box->currentText());
      auto* model = new QStandardItemModel(list.box);
      // The blank row stays at index 0, where chooseKey expects its fallback, and lets the user
      // choose nothing.
      model->appendRow(new QStandardItem());
      db::Query q(dm->database, dm->Tr1, list.sql);
      q.execute();
      const int columns = q.columnCount();
      while (q.next()) {
        QList<QStandardItem*> row;
        // A keyed query must return the key first and the visible text second. Columns SIRA, ADI,
        // TEL give the two visible columns ADI and TEL, with SIRA stored in the role, so captions
        // name only the visible ones.
        if (list.keyed) {
          auto* item = new QStandardItem(q.text(1));
          item->setData(q.value(0), kKeyRole);
          row << item;
          for (int c = 2; c < columns; ++c) row << new QStandardItem(q.text(c));
        } else {
          for (int c = 0; c < columns; ++c) row << new QStandardItem(q.text(c));
        }
        model->appendRow(row);
      }
      q.close();
      list.box->setModel(model);
      if (model->columnCount() > 1) {
        // Every column in the drop-down, the first one in the field.
        auto* view = new QTreeView(list.box);
        view->setRootIsDecorated(false);
        if (list.captions.isEmpty())
          view->header()->hide();
        else
          model->setHorizontalHeaderLabels(list.captions);
        view->setAllColumnsShowFocus(true);
        list.box->setView(view);
        // Comes after setView because the view has no model, and so no columns to measure, until
        // the box hands it one.
        view->resizeColumnToContents(0);
      }
      if (list.keyed)
        chooseKey(list.box, keep);
      else
        list.box->setEditText(keep.toString());
    }
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}

QString ReportScreen::dateProblem(QLineEdit** where) const {
  for (QLineEdit* e : dates_) {
    const QString t = e->text().trimmed();
    // An empty date is allowed; only text that cannot be read as a date counts. The first such
    // field in the order of adding is reported, and where is written only then.
    if (!t.isEmpty() && !rtl::parseDate(t)) {
      *where = e;
      return rtl::parseDateError(t);
    }
  }
  return {};
}

void ReportScreen::RaporAlClick() {
  QLineEdit* bad = nullptr;
  const QString problem = dateProblem(&bad);
  if (!problem.isEmpty()) {
    ui::warning(problem, this);
    bad->setFocus();
    return;
  }
  std::optional<report::Document> document;
  try {
    document = makeReport();
  } catch (const db::DbError& e) {
    // Returning before accept() keeps the screen open with its input, so the user can change it
    // and try again.
    ui::error(e.message(), this);
    return;
  } catch (const report::ReportError& e) {
    ui::error(e.message(), this);
    return;
  }
  // A missing document or one without pages shows no preview, yet the screen still closes through
  // accept().
  if (document && !document->pages.empty()) {
    report::PreviewDialog preview(*document, this);
    ui::runModal(preview);
  }
  accept();
}

void ReportScreen::DaireAramaClick() {
  const int sira = PickFlat(0);
  // Zero or less means no flat was picked, and the fields keep their text.
  if (sira <= 0) return;
  try {
    db::Query q(dm->database, dm->Tr1, QStringLiteral("SELECT CARIKODU, ADI, SOYADI FROM KART WHERE SIRA = ?"));
    q.setParam(0, sira);
    q.execute();
    if (!q.next() || !searchDoor_) return;
    searchDoor_->setText(q.text(0));
    // The name fields and the next widget are optional; setFlatSearch supplies them, and any left
    // null is skipped.
    if (searchFirst_) searchFirst_->setText(q.text(1));
    if (searchLast_) searchLast_->setText(q.text(2));
    q.close();
    if (searchNext_) searchNext_->setFocus();
  } catch (const db::DbError& e) {
    ui::error(e.message(), this);
  }
}
