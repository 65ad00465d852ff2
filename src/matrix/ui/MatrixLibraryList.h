#pragma once
// A list of library pictures as 50 x 50 icons, keyed by file name. It takes files dropped from
// outside (their local paths, in drop order), and tells a right-button press with the pointer's
// place on the screen so that its owner can show the list's menu there.
#include <QListWidget>
#include <QStringList>

class MatrixLibraryList : public QListWidget
{
    Q_OBJECT
public:
    explicit MatrixLibraryList(const QString &name, QWidget *parent = nullptr);

signals:
    void filesDropped(const QStringList &localFiles);
    void menuWanted(QPoint global);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
