#pragma once
// The profile editor's folder list `dirManufacturers`: the Fixtures library as a tree of folders,
// opened one level at a time (a maker's sub-folders are read when the maker is opened, not all at
// once when the editor loads). Choosing a folder tells its path; the file list then shows the
// profiles in it, so a profile kept in a sub-folder of a maker's folder can be reached too.
#include <QTreeWidget>

class ManufacturerFolderList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ManufacturerFolderList(QWidget *parent = nullptr);

    // The list shows folder (the library) and its sub-folders, folder chosen.
    void setRoot(const QString &folder);

signals:
    // The operator chose a folder of the list.
    void folderChosen(const QString &folder);

private:
    static QString folderOf(const QTreeWidgetItem *item);
    QTreeWidgetItem *makeItem(const QString &folder, QTreeWidgetItem *parent);
    // The sub-folders of item's folder, read when it is first opened.
    void fillChildren(QTreeWidgetItem *item);
};
