/*
 * Narrows a plain icon list to two outside signals. A drag is let in by its URLs alone, and the
 * drop then sorts out the local files.
 */
#include "matrix/ui/MatrixLibraryList.h"
#include "matrix/MatrixLibrary.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

MatrixLibraryList::MatrixLibraryList(const QString &name, QWidget *parent) : QListWidget(parent)
{
    setObjectName(name);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(MatrixLibrary::IconSide, MatrixLibrary::IconSide));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true); // drops land on the viewport
    setDragDropMode(QAbstractItemView::DropOnly);
}

void MatrixLibraryList::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MatrixLibraryList::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class is not called: it judges a drag by the list model's own mime types, and file
    // URLs are not among them.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MatrixLibraryList::dropEvent(QDropEvent *event)
{
    // A drop holding only web addresses still emits, with an empty list.
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    emit filesDropped(files);
}

void MatrixLibraryList::mousePressEvent(QMouseEvent *event)
{
    // The base class runs first, so the item under the pointer is already selected when the owner
    // opens its menu.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit menuWanted(event->globalPosition().toPoint());
}
