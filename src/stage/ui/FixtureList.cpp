/*
 * Keeps a list of fixture rows and a FixtureListModel in step both ways, in a frameless window
 * with a locate button. Model signals refill, reselect or retitle rows; a selection made in the
 * list is copied to the model and then passed to List1_Click. Signal blockers and m_syncing keep
 * one direction from setting off the other. loadAndShow loads the model before placing and showing
 * the window, and unloadList stores the position before hiding it.
 */
#include "stage/ui/FixtureList.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ui/FormPosition.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include "stage/FixtureListModel.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

namespace {
int px(double twips)
{
    return Twips::toPixels(twips);
}
} // namespace

FixtureList::FixtureList(Console &console, FixtureListModel &model, QWidget *layoutWindow, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_console(console),
      m_model(model), m_layoutWindow(layoutWindow)
{
    setObjectName(QStringLiteral("FixtureList"));
    setWindowTitle(QStringLiteral("Fixture List"));
    build();
    connectModel();
}

void FixtureList::build()
{
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("FixtureList { background: rgb(16,16,16); }"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setStyleSheet(QStringLiteral("background: rgb(64,64,64); color: rgb(192,192,192); font-family: Arial;"));
    // Qt delivers a scroll area's mouse events to its viewport but key events to the list itself,
    // so eventFilter is installed on both.
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);
    cmdLocateFixture = new QPushButton(this);
    cmdLocateFixture->setObjectName(QStringLiteral("cmdLocateFixture"));
    cmdLocateFixture->installEventFilter(this);
    GroupsinFixture = new QMenu(QStringLiteral("Groups"), this);
    GroupsinFixture->setObjectName(QStringLiteral("GroupsinFixture"));
    showLocateLook();
}

void FixtureList::connectModel()
{
    connect(&m_model, &FixtureListModel::rowsChanged, this, &FixtureList::fillRows);
    connect(&m_model, &FixtureListModel::rowSelectionChanged, this, [this](int row, bool selected) {
        if (QListWidgetItem *item = List1->item(row); item && !m_syncing) {
            const QSignalBlocker quiet(List1);
            item->setSelected(selected);
        }
    });
    connect(&m_model, &FixtureListModel::rowTextChanged, this, [this](int row) {
        if (QListWidgetItem *item = List1->item(row))
            item->setText(m_model.rowText(row));
    });
    connect(&m_model, &FixtureListModel::locateChanged, this, &FixtureList::showLocateLook);
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        // The rows have to reach the model first, so that List1_Click works on the new selection.
        takeRowsFromList();
        m_model.List1_Click();
    });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { m_model.currentRow = row; });
}

void FixtureList::fillRows()
{
    // Without the blocker, clear() and setSelected() would emit selection and current-row signals,
    // and the half-filled list would overwrite the model's selection and currentRow.
    const QSignalBlocker quiet(List1);
    List1->clear();
    for (int r = 0; r < m_model.rowCount(); ++r) {
        List1->addItem(m_model.rowText(r));
        List1->item(r)->setSelected(m_model.isRowSelected(r));
    }
}

void FixtureList::takeRowsFromList()
{
    // While this is set, the rowSelectionChanged handler leaves List1 alone, so a signal raised by
    // setRowSelected can't alter rows the loop has yet to read.
    m_syncing = true;
    for (int r = 0; r < List1->count(); ++r)
        m_model.setRowSelected(r, List1->item(r)->isSelected());
    m_syncing = false;
    m_model.currentRow = List1->currentRow();
}

void FixtureList::showLocateLook()
{
    cmdLocateFixture->setText(m_model.locateCaption);
    const QColor colour = BgrColour::toColor(m_model.locateColour);
    cmdLocateFixture->setStyleSheet(QStringLiteral("background: %1; color: white; font-family: Arial;").arg(colour.name()));
}

void FixtureList::Form_Load()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    const QRect layout = m_layoutWindow ? m_layoutWindow->frameGeometry() : QRect();
    // On a 1920 x 1080 screen this gives 480 pixels less 60 twips by 129 (0.12 * 1080 = 129.6, cut
    // to 129).
    resize(std::max(s.width() / 4 - px(60), 1), std::max(int(0.12 * s.height()), 1));
    // Under the layout window; one reaching down to the foot of the screen would put the list (which
    // has no title bar to drag it by) nearly all below it: the list is then pulled up onto the screen.
    const QRect area = screen ? screen->availableGeometry() : s;
    const QPoint below(layout.x() + layout.width() / 2, layout.y() + layout.height() + int(0.005 * s.height()));
    // std::clamp needs an upper bound no lower than its lower one. The inner max ensures that when
    // the window is larger than the available area; the left or top edge then wins.
    move(std::clamp(below.x(), area.left(), std::max(area.left(), area.right() + 1 - width())),
         std::clamp(below.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    List1->setGeometry(0, 0, width(), int(0.11 * s.height()));
    layoutControls();
}

void FixtureList::loadAndShow()
{
    m_model.Form_Load();
    Form_Load();
    show();
    raise();
}

void FixtureList::unloadList()
{
    // A window parked out of sight (45000 twips) keeps the place it had.
    if (isVisible() && !(pos().x() == px(45000) && pos().y() == px(45000)))
        saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
    // Hidden only after the place is stored, since the test above needs isVisible() to be still
    // true.
    hide();
    m_model.unload();
}

void FixtureList::layoutControls()
{
    const int buttonHeight = cmdLocateFixture->sizeHint().height();
    // If either side is at or under its limit, the list and button keep their last size, but the
    // button is still moved to just under the list.
    if (height() > px(1000) && width() > px(600)) {
        List1->resize(width() - px(200), height() - px(200) - buttonHeight);
        cmdLocateFixture->resize(List1->width(), buttonHeight);
    }
    cmdLocateFixture->move(List1->x(), List1->y() + List1->height() + px(60));
}

void FixtureList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void FixtureList::mousePressEvent(QMouseEvent *event)
{
    // A right press on the window's own surface pops up the main window's "Groups" menu.
    if (event->button() == Qt::RightButton)
        emit FixtureSelection::of(m_console).groupMenuRequested();
    QWidget::mousePressEvent(event);
}

bool FixtureList::eventFilter(QObject *watched, QEvent *event)
{
    FixtureSelection &sel = FixtureSelection::of(m_console);
    if (watched == List1->viewport()) {
        // The filter runs before the list handles the press, so the flag is already set when the
        // resulting itemSelectionChanged leads to List1_Click.
        if (event->type() == QEvent::MouseButtonPress)
            sel.fixtureListMouseDown = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            sel.fixtureListMouseDown = false;
    } else if (watched == cmdLocateFixture && event->type() == QEvent::MouseButtonPress) {
        // Acts on the press, whichever mouse button it is, and returns true so that the push
        // button never sees it and emits no click.
        m_model.cmdLocateFixture_MouseDown();
        return true;
    } else if (watched == List1 && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        emit removeFixturesRequested();
    }
    return QWidget::eventFilter(watched, event);
}
