#pragma once
// The browser of the saved movement shapes ("Load New Shape"): the .ASH files of Shapes/, the chosen
// one drawn as a numbered preview, applied to the selected fixtures of the current playback (from
// step 1, or after its last step with myAppend) and started as a chase. Shown modeless and on top
// from the main window's "Shapes" menu; closed after applying unless "Keep this window Open" is
// ticked. Its thumbnails are the library's: nothing here needs to be on the screen to make them.
#include <QDialog>

class Console;
class Main;
class QCheckBox;
class QListWidget;
class QPushButton;
class ShapeFileCommands;
class ShapeLibrary;
class ShapePreviewBox;

class dialogFileShapes : public QDialog
{
    Q_OBJECT
public:
    dialogFileShapes(Console &console, Main &main, ShapeFileCommands &files, ShapeLibrary &library,
                     QWidget *parent = nullptr);

    // Handed to the shape reader as its append flag; each opening caller sets it.
    bool myAppend = false;

    // A menu's opening: the flag, the list read again, the window shown on top.
    void openWithAppend(bool append);

    void Form_Load();
    void File1_Click();
    void btnOk_Click();
    void btnCancel_Click();
    void selectFixtures_Click();

    QListWidget *File1 = nullptr;
    ShapePreviewBox *Picture1 = nullptr;
    QCheckBox *chkKeepWindowOpen = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    QString selectedFileName() const;

    Console &m_console;
    Main &m_main;
    ShapeFileCommands &m_files;
    ShapeLibrary &m_library;
    bool m_placed = false;
};
