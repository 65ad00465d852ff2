#include "shapes/ui/dialogFileShapes.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/Formontop.h"
#include "core/ui/Main.h"
#include "programming/ui/MainDeskTransport.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeLibrary.h"
#include "shapes/ShapePreview.h"
#include "shapes/ui/ShapePreviewBox.h"
#include <QCheckBox>
#include <QBoxLayout>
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
    menus->setAutoFillBackground(true);
    QAction *groups = menus->addAction(QStringLiteral("Select Fixtures by Groups"));
    groups->setObjectName(QStringLiteral("selectFixtures"));

    // One row, the list on the left, the preview beside it and the check box and the buttons on the
    // right: a low window fits under the main window on a small screen.
    auto *row = new QHBoxLayout(this);
    row->setMenuBar(menus);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(6);
    row->setSizeConstraint(QLayout::SetFixedSize);
    File1->setFixedHeight(ShapePreview::SizePixels);
    row->addWidget(File1);
    row->addWidget(Picture1, 0, Qt::AlignTop);
    auto *side = new QVBoxLayout;
    side->addWidget(chkKeepWindowOpen);
    side->addStretch(1);
    side->addWidget(btnOk);
    side->addWidget(btnCancel);
    row->addLayout(side);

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
    // On top before it is shown, so that its place is chosen as a top-most window's: first under the
    // main window whose menu opened it, later where the operator left it.
    Formontop::setFormOnTop(this, true);
    if (!m_placed) {
        m_placed = true;
        adjustSize();
        move(m_main.frameGeometry().left(), m_main.frameGeometry().bottom() + 1);
    }
    show();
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
