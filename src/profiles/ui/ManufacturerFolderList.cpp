/*
 * Shows a library folder as a tree whose levels are read from disk only when they are opened.
 * setRoot makes the top item, each item carries its full path, and expanding an item leads to
 * fillChildren, which adds one level below it. A change of the current item sends that item's path
 * out through folderChosen.
 */
#include "profiles/ui/ManufacturerFolderList.h"
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

namespace {
constexpr int FolderRole = Qt::UserRole;
constexpr int FilledRole = Qt::UserRole + 1;

bool hasSubFolders(const QString &folder)
{
    return !QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}
} // namespace

ManufacturerFolderList::ManufacturerFolderList(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("dirManufacturers"));
    setColumnCount(1);
    header()->hide();
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::itemExpanded, this, &ManufacturerFolderList::fillChildren);
    // A click, or the keys moving the choice: the folder list's folder changes either way.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // The tree can be left without a current item; nothing is emitted then.
        if (item)
            emit folderChosen(folderOf(item));
    });
}

QString ManufacturerFolderList::folderOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, FolderRole).toString() : QString();
}

QTreeWidgetItem *ManufacturerFolderList::makeItem(const QString &folder, QTreeWidgetItem *parent)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, QFileInfo(folder).fileName());
    item->setData(0, FolderRole, folder);
    item->setToolTip(0, folder);
    // Opened when it has something to open: its sub-folders are read then.
    item->setChildIndicatorPolicy(hasSubFolders(folder) ? QTreeWidgetItem::ShowIndicator
                                                        : QTreeWidgetItem::DontShowIndicator);
    return item;
}

void ManufacturerFolderList::fillChildren(QTreeWidgetItem *item)
{
    // An item is read once: reopening it keeps the names found the first time, until setRoot
    // builds the tree anew.
    if (!item || item->data(0, FilledRole).toBool())
        return;
    item->setData(0, FilledRole, true);
    const QString folder = folderOf(item);
    const QStringList names =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        makeItem(QDir(folder).filePath(name), item);
}

void ManufacturerFolderList::setRoot(const QString &folder)
{
    // Blocked signals keep folderChosen silent while the root is set, and itemExpanded too, which
    // is why fillChildren is called by hand below. An empty folder leaves the list empty.
    const QSignalBlocker quiet(this);
    clear();
    if (folder.isEmpty())
        return;
    QTreeWidgetItem *root = makeItem(folder, nullptr);
    root->setExpanded(true); // the makers in sight at once
    fillChildren(root);
    setCurrentItem(root);
}
