/*
 * Copies a database file into a chosen folder through backUpDatabase and reports how it went. The
 * tree's current item feeds the read-only folder field, and BackupClick reads that field rather
 * than the tree.
 */
#include "core/untyedekal.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/backup.h"
#include "core/dmpas.h"
#include "platform/ui/services.h"

TfYedekAl::TfYedekAl(QWidget* parent)
    : QDialog(parent),
      model_(new QFileSystemModel(this)),
      tree_(new QTreeView(this)),
      folder_(new QLineEdit(this)),
      source_(new QLineEdit(this)),
      backup_(new QPushButton(QStringLiteral("Yedek Al"), this)) {
  setObjectName(QStringLiteral("fYedekAl"));
  setWindowTitle(QStringLiteral("Yedek"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);

  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(QDir::homePath());
  tree_->setModel(model_);
  tree_->setRootIndex(model_->index(QDir::homePath()));
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->header()->hide();
  // Connected after setModel, which gives the view a new selection model; a connection made to the
  // earlier one would no longer be notified.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { folder_->setText(model_->filePath(current)); });

  folder_->setReadOnly(true);
  // Without a data module the field starts empty.
  source_->setText(dm ? dm->settings().installFolder : QString());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(folder_);
  layout->addWidget(tree_, 1);
  layout->addWidget(source_);
  layout->addWidget(backup_);
  connect(backup_, &QPushButton::clicked, this, &TfYedekAl::BackupClick);
  resize(420, 480);
}

TfYedekAl::~TfYedekAl() = default;

QString TfYedekAl::successMessage() { return QStringLiteral("Kopyalama Başarılı"); }
QString TfYedekAl::failureMessage() { return QStringLiteral("Kopyalama Başarılı değil"); }

void TfYedekAl::selectFolder(const QString& path) {
  const QModelIndex index = model_->index(path);
  if (index.isValid()) tree_->setCurrentIndex(index);
  // Written here as well as by the tree's signal, which stays silent when the folder is already
  // current. A path the model does not know never reaches the tree and is shown just as it was
  // given.
  folder_->setText(index.isValid() ? model_->filePath(index) : path);
}

void TfYedekAl::BackupClick() {
  const BackupResult r = backUpDatabase(*dm, source_->text(), folder_->text());
  if (r.copied)
    ui::informationOk(successMessage(), this);
  else
    ui::warning(failureMessage() + QStringLiteral("\n") + r.reason, this);
}
