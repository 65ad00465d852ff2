#include "shapes/ui/dialogFileShapes.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/Formontop.h"
#include "core/ui/Main.h"
#include "programming/ui/MainDeskTransport.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeLibrary.h"
#include "shapes/ui/ShapePreviewBox.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>

dialogFileShapes::dialogFileShapes(Console &console, Main &main, ShapeFileCommands &files, ShapeLibrary &library,
                                   QWidget *parent)
    : QDialog(parent), m_console(console), m_main(main), m_files(files), m_library(library)
{
    setObjectName(QStringLiteral("dialogFileShapes"));
    setWindowTitle(QStringLiteral("Load New Shape"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setMinimumWidth(180);
    Picture1 = new ShapePreviewBox(this);
    chkKeepWindowOpen = new QCheckBox(QStringLiteral("Keep this window Open"), this);
    chkKeepWindowOpen->setObjectName(QStringLiteral("chkKeepWindowOpen"));
    btnOk = new QPushButton(QStringLiteral("Apply Selected Shape"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Close"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *menus = new QMenuBar(this);
    menus->setPalette(QPalette()); // the menu bar keeps the desktop's look, as the main window's does
    QAction *groups = menus->addAction(QStringLiteral("Select Fixtures by Groups"));
    groups->setObjectName(QStringLiteral("selectFixtures"));

    auto *grid = new QGridLayout(this);
    grid->setMenuBar(menus);
    grid->addWidget(File1, 0, 0);
    grid->addWidget(Picture1, 0, 1, Qt::AlignTop);
    grid->addWidget(chkKeepWindowOpen, 1, 0, 1, 2);
    grid->addWidget(btnOk, 2, 0);
    grid->addWidget(btnCancel, 2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The selection, not the current row: a click makes the row current before it selects it.
    connect(File1, &QListWidget::itemSelectionChanged, this, &dialogFileShapes::File1_Click);
    connect(btnOk, &QPushButton::clicked, this, &dialogFileShapes::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, &dialogFileShapes::btnCancel_Click);
    connect(groups, &QAction::triggered, this, &dialogFileShapes::selectFixtures_Click);
    // A save or a thumbnail pass while the window is open shows the folder as it is now.
    connect(&m_library, &ShapeLibrary::shapesChanged, this, [this] {
        if (isVisible())
            Form_Load();
    });
    btnOk->setEnabled(false);
}

void dialogFileShapes::openWithAppend(bool append)
{
    myAppend = append;
    Form_Load();
    show();
    Formontop::setFormOnTop(this, true);
    raise();
    activateWindow();
}

void dialogFileShapes::Form_Load()
{
    const QString kept = selectedFileName();
    File1->clear();
    File1->addItems(m_library.listShapes());
    const QList<QListWidgetItem *> again = File1->findItems(kept, Qt::MatchExactly);
    if (!kept.isEmpty() && !again.isEmpty())
        File1->setCurrentItem(again.first());
    File1_Click();
}

QString dialogFileShapes::selectedFileName() const
{
    const QListWidgetItem *item = File1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void dialogFileShapes::File1_Click()
{
    const QString name = selectedFileName();
    // Nothing chosen, nothing to apply: the reader would be handed the folder.
    btnOk->setEnabled(!name.isEmpty());
    Picture1->setSteps(ShapeLibrary::isShapeFile(name) ? m_library.loadShapePoints(m_library.shapePath(name))
                                                       : std::vector<ShapeStep>());
}

void dialogFileShapes::btnOk_Click()
{
    const QString name = selectedFileName();
    if (name.isEmpty())
        return;
    if (m_files.ShapeGenerator(myAppend, false, m_library.shapePath(name), 0, 0, 0, 0, false)) {
        if (auto *transport = m_console.find<MainDeskTransport>())
            transport->play(m_console.showModel().currentPlayback, true);
    }
    if (!chkKeepWindowOpen->isChecked())
        hide();
}

void dialogFileShapes::btnCancel_Click()
{
    hide();
}

void dialogFileShapes::selectFixtures_Click()
{
    m_main.showPopupMenu(QStringLiteral("Groups"));
}
