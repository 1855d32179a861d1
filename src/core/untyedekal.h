#pragma once
// "Yedek": backs up a database file into a folder chosen in a tree of the
// home folder's folders. The copy is made by the engine under the source's
// own name and never over an existing file (backup.h). Stays on top of the
// program's other windows.

#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

class TfYedekAl : public QDialog {
  Q_OBJECT
 public:
  explicit TfYedekAl(QWidget* parent = nullptr);
  ~TfYedekAl() override;

  static QString successMessage();  // "Kopyalama Başarılı"
  static QString failureMessage();  // "Kopyalama Başarılı değil"

  QTreeView* folderTree() const { return tree_; }
  QLineEdit* folderEdit() const { return folder_; }  // the folder selected in the tree
  QLineEdit* sourceEdit() const { return source_; }  // the file to copy
  QPushButton* backupButton() const { return backup_; }

  // Selects the folder in the tree (and so in the upper field).
  void selectFolder(const QString& path);
  // "Yedek Al".
  void BackupClick();

 private:
  QFileSystemModel* model_;
  QTreeView* tree_;
  QLineEdit* folder_;
  QLineEdit* source_;
  QPushButton* backup_;
};
