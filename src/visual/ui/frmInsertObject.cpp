/*
 * Lets the user browse folders, preview a model and insert it with a scale and a colour. Two file
 * system models feed the two lists: a click in the folder tree moves the root of the file list,
 * and a click on a file stores its path and previews it. The insert button then hands that path,
 * the three scale texts and the packed colour to m_objects, which does the work on the visualiser
 * control. Form_Load must be called after construction, because the constructor leaves both lists
 * without a folder.
 */
#include "visual/ui/frmInsertObject.h"
#include "core/Console.h"
#include "platform/Prompter.h"
#include <QColor>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

// The control is kept by reference and used by every preview and insert, so it must outlive the
// dialog.
frmInsertObject::frmInsertObject(Console &console, VisualiserState &state, IVisualizerControl &control,
                                 QWidget *parent)
    : QDialog(parent), m_console(console), m_control(control),
      m_objects(console.mainState(), console.showModel(), state, console.prompter(), console.dataRoot().path())
{
    setObjectName(QStringLiteral("frmInsertObject"));
    setWindowTitle(QStringLiteral("Insert .3ds Object From File"));
    // Closing deletes the dialog, so it has to be created with new, and a plain pointer to it is
    // dangling after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    m_files->setNameFilters({QStringLiteral("*.3ds")});
    // Files that do not match the filter are hidden; by default Qt would list them greyed out.
    m_files->setNameFilterDisables(false);
    dirList = new QTreeView(this);
    dirList->setObjectName(QStringLiteral("dirList"));
    dirList->setModel(m_folders);
    // Column 0 holds the name; the columns after it, such as size and date, are hidden to leave a
    // plain folder tree.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        dirList->hideColumn(column);
    dirList->setHeaderHidden(true);
    fl3dsFilelist = new QListView(this);
    fl3dsFilelist->setObjectName(QStringLiteral("fl3dsFilelist"));
    fl3dsFilelist->setModel(m_files);

    auto *scales = new QGridLayout;
    scales->addWidget(new QLabel(QStringLiteral("Scale Model"), this), 0, 0, 1, 2);
    const char *axes[] = {"x", "y", "z"};
    for (int k = 0; k < 3; ++k) {
        txtScale[size_t(k)] = new QLineEdit(QStringLiteral("100"), this);
        txtScale[size_t(k)]->setObjectName(QStringLiteral("txtScale%1").arg(k));
        scales->addWidget(new QLabel(QString::fromLatin1(axes[k]), this), k + 1, 0);
        scales->addWidget(txtScale[size_t(k)], k + 1, 1);
        // textEdited fires for the user's typing but not for setText, so the correction in
        // txtScale_Change does not call itself again. k is captured by value because it changes
        // with the loop.
        connect(txtScale[size_t(k)], &QLineEdit::textEdited, this, [this, k] { txtScale_Change(k); });
    }
    cmdSelectColor = new QPushButton(QStringLiteral("Select Color"), this);
    CmdInsertCurrentModel = new QPushButton(QStringLiteral("Insert Current Object"), this);

    auto *folders = new QVBoxLayout;
    folders->addWidget(new QLabel(QStringLiteral("Folders"), this));
    folders->addWidget(dirList);
    auto *files = new QVBoxLayout;
    files->addWidget(new QLabel(QStringLiteral(".3ds Files"), this));
    files->addWidget(fl3dsFilelist);
    auto *lists = new QHBoxLayout;
    lists->addLayout(folders);
    lists->addLayout(files);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(scales);
    layout->addWidget(cmdSelectColor);
    layout->addWidget(CmdInsertCurrentModel);
    resize(520, 420);

    connect(dirList, &QTreeView::clicked, this, &frmInsertObject::dirList_Change);
    connect(fl3dsFilelist, &QListView::clicked, this, &frmInsertObject::fl3dsFilelist_Click);
    connect(cmdSelectColor, &QPushButton::clicked, this, &frmInsertObject::cmdSelectColor_Click);
    connect(CmdInsertCurrentModel, &QPushButton::clicked, this, &frmInsertObject::CmdInsertCurrentModel_Click);
}

void frmInsertObject::Form_Load()
{
    const QString folder = m_objects.objectsFolder();
    // setRootPath makes the model read the folder and returns its index, which the tree needs to
    // show that folder's contents and not the whole file system.
    dirList->setRootIndex(m_folders->setRootPath(folder));
    // Fills the file list for the starting folder, as no click has happened yet.
    dirList_Change(m_folders->index(folder));
}

void frmInsertObject::dirList_Change(const QModelIndex &folder)
{
    // An index is valid only in the model that made it, so the folder crosses from one model to
    // the other as a path.
    const QString path = m_folders->filePath(folder);
    fl3dsFilelist->setRootIndex(m_files->setRootPath(path));
}

void frmInsertObject::fl3dsFilelist_Click(const QModelIndex &file)
{
    // Remembered for the insert button. Choosing another folder does not clear it, so the last
    // file clicked stays the current one.
    m_currentModelPath = m_files->filePath(file);
    m_objects.preview(m_control, m_currentModelPath);
}

void frmInsertObject::txtScale_Change(int index)
{
    QLineEdit *box = txtScale[size_t(index)];
    // The text is written back only if the check altered it, because setText moves the cursor to
    // the end and would disturb typing in the middle of a number.
    if (const QString checked = VisualiserObjects::checkedScaleText(box->text()); checked != box->text())
        box->setText(checked);
}

void frmInsertObject::cmdSelectColor_Click()
{
    // Red sits in the lowest byte. 0x0080FF gives red 255, green 128 and blue 0.
    const QColor before(m_colour & 0xFF, (m_colour >> 8) & 0xFF, (m_colour >> 16) & 0xFF);
    // A cancelled choice comes back empty, and both the colour and the button then stay as they
    // were.
    const std::optional<QColor> chosen = m_console.prompter().chooseColour(QStringLiteral("Select Color"), before);
    if (!chosen)
        return;
    // Packs in the same order as the unpacking above: red 255, green 128, blue 0 become 255 +
    // 32768 = 33023. The style sheet below takes Qt's own name for it, #ff8000, where red comes
    // first.
    m_colour = chosen->red() | (chosen->green() << 8) | (chosen->blue() << 16);
    cmdSelectColor->setStyleSheet(QStringLiteral("background-color: %1").arg(chosen->name()));
}

void frmInsertObject::CmdInsertCurrentModel_Click()
{
    // The scales go over as text in the order x, y, z. The dialog stays open, so the same model
    // can be inserted again with another scale or colour.
    m_objects.insertObject(m_control, m_currentModelPath,
                           {txtScale[0]->text(), txtScale[1]->text(), txtScale[2]->text()}, m_colour);
}
