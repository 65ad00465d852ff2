#pragma once
// "Insert .3ds Object From File": the folders and .3ds files of the data root's 3dObjects, a click on
// a file previews it in red at the room's middle, and "Insert Current Object" adds it to the show in
// the chosen colour and scale. It belongs to the visualiser window and goes with it.
#include "visual/VisualiserObjects.h"
#include <QDialog>
#include <array>

class Console;
class IVisualizerControl;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

class frmInsertObject : public QDialog
{
    Q_OBJECT
public:
    frmInsertObject(Console &console, VisualiserState &state, IVisualizerControl &control, QWidget *parent);

    void Form_Load();
    void dirList_Change(const QModelIndex &folder);
    void fl3dsFilelist_Click(const QModelIndex &file);
    void txtScale_Change(int index);
    void cmdSelectColor_Click();
    void CmdInsertCurrentModel_Click();

    const QString &currentModelPath() const { return m_currentModelPath; }
    int32_t colour() const { return m_colour; }

    QTreeView *dirList = nullptr;
    QListView *fl3dsFilelist = nullptr;
    std::array<QLineEdit *, 3> txtScale{};
    QPushButton *cmdSelectColor = nullptr;
    QPushButton *CmdInsertCurrentModel = nullptr;

private:
    Console &m_console;
    IVisualizerControl &m_control;
    VisualiserObjects m_objects;
    QFileSystemModel *m_folders = nullptr;
    QFileSystemModel *m_files = nullptr;
    QString m_currentModelPath;
    int32_t m_colour = 0; // 0x00BBGGRR, black until one is chosen
};
