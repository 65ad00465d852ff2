#include "engine/ui/frmPlayBackControl.h"
#include "core/StepTimeTips.h"
#include "core/ui/TableRows.h"
#include "core/ui/FormControls.h"
#include "core/ui/clsScrolling.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackStepGrid.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "platform/ScreenTwips.h"
#include "platform/Twips.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <QButtonGroup>
#include <QColor>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The pause button: red while the playback is paused, grey otherwise (running, stopped or new).
const char *const PausedStyle = "background-color: rgb(255, 0, 0);";
const char *const RunningStyle = "background-color: rgb(128, 128, 128);";
constexpr int EnterKey = 13;
constexpr int ShortcutAreaHeight = 60; // pixels
} // namespace

frmPlayBackControl::frmPlayBackControl(Playback &playback, QWidget *parent, PlaybackWindowLinks *links)
    : QWidget(parent), m_playback(playback), m_links(links ? *links : m_noLinks), m_body(new QWidget(this)),
      m_heading(new QLabel(m_body)), m_grid(new QTableWidget(m_body)),
      m_pause(new QPushButton(QStringLiteral("Pause"), m_body)), m_optMode(new QButtonGroup(this)),
      m_fadeTime(new QSlider(Qt::Vertical, m_body)), m_bpm(new QLabel(m_body)),
      m_beatSync(new QPushButton(QStringLiteral("BPM"), m_body)), m_sceneName(new QLineEdit(m_grid->viewport())),
      m_shortcuts(new QFrame(m_body)), m_vScroll(new QScrollBar(Qt::Vertical, m_body)),
      m_hScroll(new QScrollBar(Qt::Horizontal, m_body)),
      m_frameStateDisplay([this] { showWaitingState(); }, playback.manager().consoleClock(), this)
{
    setObjectName(QStringLiteral("frmPlayBackControl"));
    setAttribute(Qt::WA_StyledBackground); // the active and inactive colours are style sheets
    auto *layout = new QVBoxLayout(m_body);
    buildMenus();
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_heading);

    layout->addLayout(buildCommandRow());

    auto *modes = new QHBoxLayout;
    const QString modeNames[] = {QStringLiteral("Auto Trigger"), QStringLiteral("Play Trigger"), QStringLiteral("Audio")};
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(modeNames[i], m_body);
        option->setObjectName(QStringLiteral("optMode%1").arg(i));
        m_optMode->addButton(option, i);
        modes->addWidget(option);
    }
    connect(m_optMode, &QButtonGroup::idClicked, this, &frmPlayBackControl::optMode_Click);
    layout->addLayout(modes);
    auto *runRow = new QHBoxLayout;
    runRow->addLayout(buildTempoRow());
    m_runPanel = new PlaybackRunPanel(m_playback, m_body);
    runRow->addWidget(m_runPanel, 1);
    layout->addLayout(runRow);
    layout->addLayout(buildShortcutRow());

    buildStepGrid();
    layout->addWidget(m_grid);
    m_sceneName->setObjectName(QStringLiteral("txtSceneName"));
    m_sceneName->hide();
    m_sceneName->installEventFilter(this);

    connect(&m_playback, &Playback::stateChanged, this, &frmPlayBackControl::playbackStateChanged);
    connect(&m_playback, &Playback::sequenceDataChanged, this, &frmPlayBackControl::displaySequenceData);
    connect(&m_playback, &Playback::shortcutsChanged, this, &frmPlayBackControl::showShortcutButtons);
    connect(&m_playback, &Playback::remoteMenuRequested, this, [this] { m_remoteMenu->popup(QCursor::pos()); });
    m_beatSync->installEventFilter(this);
    m_shortcuts->installEventFilter(this);
    showState();
    displaySequenceData();
    showShortcutButtons();
    m_body->resize(m_body->sizeHint());
}

QSize frmPlayBackControl::sizeHint() const
{
    return m_body->sizeHint();
}

QSize frmPlayBackControl::smallestWholeSize() const
{
    return m_body->minimumSizeHint();
}

// The run buttons keep their width while there is room and give up the style's spare width, down to
// their captions, in a narrow window: GO to Blackout stay on the screen where the manager is small.
void frmPlayBackControl::fitToCaption(QPushButton *button)
{
    const int padding = 2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                             button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + padding);
}

// The body fills the window down to its smallest workable size: the step grid gives up rows and
// scrolls them. Below that size the window shows the body's top left part.
void frmPlayBackControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_body->setGeometry(QRect(QPoint(0, 0), size().expandedTo(m_body->minimumSizeHint())));
}

void frmPlayBackControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_playback.wasIVisible = true;
    // Also when the window holding it is restored: its widgets are told they show again.
    showWaitingState();
}

// A minimised sub-window hides the window; a minimised top-level window leaves its widgets visible.
bool frmPlayBackControl::onScreen() const
{
    return isVisible() && !window()->isMinimized();
}

// A running chase changes its step several times a second: off the screen the window makes none
// of its texts, on it it shows the newest once per display frame. A change by hand shows at once.
void frmPlayBackControl::playbackStateChanged(bool ofAFrame)
{
    if (!ofAFrame) {
        showState();
        return;
    }
    m_stateWaiting = true;
    if (onScreen())
        m_frameStateDisplay.request();
}

void frmPlayBackControl::showWaitingState()
{
    if (m_stateWaiting && onScreen())
        showState();
}


// A click on the window itself (not on a control) pops up its menu.
void frmPlayBackControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        m_menu->popup(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}

frmPlayBackControl::~frmPlayBackControl() = default;

// The fade-time slider (5000, the longest fade, at the top), the tempo it stands for, and the BPM
// button that taps a tempo.
// GO to Blackout: the run buttons along the top.
QLayout *frmPlayBackControl::buildCommandRow()
{
    auto *buttons = new QHBoxLayout;
    auto addButton = [&](const QString &text, const char *name, void (frmPlayBackControl::*handler)()) {
        auto *b = new QPushButton(text, m_body);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        fitToCaption(b);
        buttons->addWidget(b);
        return b;
    };
    addButton(QStringLiteral("GO"), "cmdGo", &frmPlayBackControl::cmdGo_Click);
    addButton(QStringLiteral("<"), "cmdBack", &frmPlayBackControl::cmdBack_Click);
    addButton(QStringLiteral(">"), "cmdFoward", &frmPlayBackControl::cmdFoward_Click);
    addButton(QStringLiteral("Stop"), "cmdClear", &frmPlayBackControl::cmdClear_Click);
    m_pause->setObjectName(QStringLiteral("cmdPause"));
    connect(m_pause, &QPushButton::clicked, this, &frmPlayBackControl::cmdPause_Click);
    fitToCaption(m_pause);
    buttons->addWidget(m_pause);
    addButton(QStringLiteral("Record"), "cmdRecordScene", &frmPlayBackControl::cmdRecordScene_Click);
    addButton(QStringLiteral("Record +"), "cmdRecordAndAddScene", &frmPlayBackControl::cmdRecordAndAddScene_Click);
    m_blackOut = addButton(QStringLiteral("Blackout"), "cmdBlackOut", &frmPlayBackControl::cmdBlackOut_Click);
    m_blackOut->setToolTip(QStringLiteral("Black Out all Fixtures controlled By This Playback"));
    return buttons;
}

// The sequence's steps, one row each.
void frmPlayBackControl::buildStepGrid()
{
    m_grid->setObjectName(QStringLiteral("msfgSequenceDetail"));
    m_grid->setColumnCount(PlaybackStepGrid::Columns);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    // The time columns in the grid's order: fade up, fade down, delay up, delay down, next scene,
    // follow time, as the desk's time boxes (0 to 5) explain them.
    static constexpr std::pair<int, int> TimeColumns[] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 5}, {7, 4}};
    for (int c = 0; c < PlaybackStepGrid::Columns; ++c) {
        auto *header = new QTableWidgetItem(PlaybackStepGrid::headers()[size_t(c)]);
        for (const auto &[column, box] : TimeColumns)
            if (column == c)
                header->setToolTip(StepTimeTips::boxTips()[size_t(box)]);
        m_grid->setHorizontalHeaderItem(c, header);
        // The stored widths were made for a smaller font: never narrower than the header text.
        m_grid->setColumnWidth(c, std::max(Twips::toPixels(PlaybackStepGrid::widthsTwips()[size_t(c)]),
                                           m_grid->horizontalHeader()->sectionSizeHint(c)));
    }
    connect(m_grid, &QTableWidget::cellClicked, this, &frmPlayBackControl::msfgSequenceDetail_Click);
    // At its smallest the grid keeps its header and one step; the other rows scroll.
    m_grid->setMinimumHeight(tableHeightForRows(*m_grid, 1));
}

QLayout *frmPlayBackControl::buildTempoRow()
{
    m_fadeTime->setObjectName(QStringLiteral("vsliderFadeTime"));
    m_fadeTime->setRange(0, 5000);
    m_fadeTime->setToolTip(QStringLiteral("Fade time"));
    m_fadeTime->setMinimumHeight(80);
    connect(m_fadeTime, &QSlider::valueChanged, this, &frmPlayBackControl::vsliderFadeTime_Scroll);
    m_bpm->setObjectName(QStringLiteral("lblBPM"));
    m_beatSync->setObjectName(QStringLiteral("cmbBeatSync"));
    m_beatSync->setToolTip(QStringLiteral("Tap to the Tempo to change Fadetimes for Active Playback"));
    connect(m_beatSync, &QPushButton::clicked, this, &frmPlayBackControl::cmbBeatSync_Click);
    auto *row = new QHBoxLayout;
    row->addWidget(m_fadeTime);
    auto *column = new QVBoxLayout;
    column->addWidget(m_bpm);
    column->addWidget(m_beatSync);
    column->addStretch();
    row->addLayout(column);
    return row;
}

// The frame of the sequence shortcut buttons with the bar that scrolls them, under the caption
// "Playback Shortcuts". The horizontal bar is the scrolling object's partner and stays hidden.
QLayout *frmPlayBackControl::buildShortcutRow()
{
    auto *caption = new QGroupBox(QStringLiteral("Playback Shortcuts"), m_body);
    caption->setObjectName(QStringLiteral("fraPlaybackShortcuts"));
    m_shortcuts->setObjectName(QStringLiteral("frmShorstcuts"));
    m_shortcuts->setFixedHeight(ShortcutAreaHeight);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_vScroll->setFixedHeight(ShortcutAreaHeight);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_hScroll->hide();
    FormControls::setTag(m_vScroll, QStringLiteral("nomove"));
    connect(m_vScroll, &QScrollBar::valueChanged, this, &frmPlayBackControl::VScroll1_Change);
    auto *row = new QHBoxLayout(caption);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(m_shortcuts, 1);
    row->addWidget(m_vScroll);
    fitShortcutScroll();
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption);
    return column;
}

QString frmPlayBackControl::headingText() const
{
    return m_heading->text();
}

void frmPlayBackControl::showState()
{
    m_heading->setText(m_playback.originalHeading);
    setWindowTitle(m_playback.caption().isEmpty() ? m_playback.originalHeading : m_playback.caption());
    // Set again, a style sheet restyles and repaints the button even when it is the same.
    const QString pauseStyle = QString::fromLatin1(m_playback.isPaused() ? PausedStyle : RunningStyle);
    if (m_pause->styleSheet() != pauseStyle)
        m_pause->setStyleSheet(pauseStyle);
    if (QAbstractButton *option = m_optMode->button(m_playback.triggerOption))
        option->setChecked(true);
    showMenuChecks();
    showBlackOutColour();
    {
        const QSignalBlocker block(m_fadeTime);
        m_fadeTime->setValue(m_playback.fadeTimeSliderValue);
    }
    m_bpm->setText(m_playback.bpmLabelText);
    m_runPanel->showState();
    m_stateWaiting = false;
}

void frmPlayBackControl::displaySequenceData()
{
    const int selected = m_grid->currentRow();
    const auto rows = PlaybackStepGrid::rows(m_playback);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < PlaybackStepGrid::Columns; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][size_t(c)]));
    if (selected >= 0 && selected < m_grid->rowCount())
        m_grid->selectRow(selected);
}

void frmPlayBackControl::cmdGo_Click()
{
    m_playback.cmdGo_Click();
    m_playback.manager().editing().refreshPlaybackStatusOnShortcuts(m_playback);
}

void frmPlayBackControl::cmdPause_Click()
{
    m_playback.cmdPause_Click();
    m_playback.manager().editing().refreshPlaybackStatusOnShortcuts(m_playback);
}

void frmPlayBackControl::cmdClear_Click()
{
    m_playback.cmdClear_Click();
    m_playback.manager().editing().refreshPlaybackStatusOnShortcuts(m_playback);
}

void frmPlayBackControl::cmdFoward_Click()
{
    m_playback.cmdFoward_Click();
}

void frmPlayBackControl::cmdBack_Click()
{
    m_playback.cmdBack_Click();
}

void frmPlayBackControl::cmdRecordScene_Click()
{
    m_playback.manager().editing().recordScene(m_playback, false);
}

void frmPlayBackControl::cmdRecordAndAddScene_Click()
{
    m_playback.manager().editing().recordScene(m_playback, true);
}

void frmPlayBackControl::optMode_Click(int index)
{
    // Option 0 is Auto Trigger (1), option 1 Play Trigger (0), option 2 Audio (2).
    static const int triggerFor[] = {1, 0, 2};
    if (index >= 0 && index < 3)
        m_playback.tempo().setAutoTrigger(triggerFor[index], false);
}

void frmPlayBackControl::cmbBeatSync_Click()
{
    m_playback.manager().editing().cmbBeatSync_Click(m_playback);
}

// The BPM button's right button holds the run while it is down; its release starts the next step
// and taps the tempo there.
void frmPlayBackControl::beatSyncRightButton(bool pressed)
{
    if (pressed) {
        m_playback.timerStatus = false;
        return;
    }
    m_playback.startRun();
    m_playback.stepAdvance();
    cmbBeatSync_Click();
}

void frmPlayBackControl::cmdBlackOut_Click()
{
    m_playback.manager().editing().blackOutMyControlledShutters(m_playback, false, false, 0, 0);
}

void frmPlayBackControl::showBlackOutColour()
{
    const int colour = m_playback.blackOutButtonColour;
    if (colour == m_blackOutShown)
        return;
    m_blackOutShown = colour;
    // 0xBBGGRR; the text stays readable on white and on black.
    const QColor back(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    m_blackOut->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                  .arg(back.name(), back.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
}

void frmPlayBackControl::vsliderFadeTime_Scroll(int value)
{
    m_playback.fadeTimeSliderValue = value;
    m_playback.tempo().vsliderFadeTime_Scroll();
}

// --- the step-name box ------------------------------------------------------------------------------------

// A click on a cell edits the step of its own row, whichever step the playback stands on: a time or
// link cell opens the keypad for it, the name cell the name box, the command cell the step-command
// editor. Any click on a step tells the run's next advance that a step was picked in the grid.
void frmPlayBackControl::msfgSequenceDetail_Click(int row, int column)
{
    const int step = row + 1;
    if (column != 1)
        m_sceneName->hide();
    if (step < 1 || step > m_playback.stepCount)
        return;
    m_playback.stepGridClicked = true;
    PlaybackEditing &editing = m_playback.manager().editing();
    if (column >= 2 && column <= 7)
        editing.openStepTimeKeyPad(m_playback, step, column);
    else if (column == 8)
        editing.showEditCommandDialog(m_playback, step);
    else if (column == 1)
        openSceneNameBox(row, step);
}

void frmPlayBackControl::openSceneNameBox(int row, int step)
{
    // The box edits the bare name of the clicked row's step, never the shown "[n] " form.
    const Playback &p = m_playback;
    m_sceneNameStep = step;
    m_sceneName->setText(step <= p.stepCapacity ? p.stepSceneName[size_t(step)] : QString());
    if (QTableWidgetItem *cell = m_grid->item(row, 1))
        m_sceneName->setGeometry(m_grid->visualItemRect(cell));
    m_sceneName->show();
    m_sceneName->setFocus();
    m_sceneName->selectAll();
}

void frmPlayBackControl::txtSceneName_GotFocus()
{
    m_keyPreview = false; // the window's own keys must not see what is typed into the box
}

void frmPlayBackControl::txtSceneName_LostFocus()
{
    m_keyPreview = true;
}

void frmPlayBackControl::txtSceneName_KeyUp(int keyCode)
{
    if (keyCode != EnterKey)
        return;
    m_playback.stepEdits().setSceneNameForPlayback(m_sceneNameStep, m_sceneName->text());
    m_sceneName->hide();
}

bool frmPlayBackControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_beatSync && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        beatSyncRightButton(event->type() == QEvent::MouseButtonPress);
        return true;
    }
    if (watched == m_shortcuts && event->type() == QEvent::Resize && m_shortcutButtons.size() > 1)
        placeShortcutButtons();
    if (auto *button = qobject_cast<QPushButton *>(watched); button && shortcutEvent(button, event))
        return true;
    if (watched == m_sceneName) {
        if (event->type() == QEvent::FocusIn)
            txtSceneName_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            txtSceneName_LostFocus();
        else if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            txtSceneName_KeyUp(key == Qt::Key_Return || key == Qt::Key_Enter ? EnterKey : key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- the shortcut buttons' scroll bar ---------------------------------------------------------------------

void frmPlayBackControl::VScroll1_Change()
{
    if (!m_scrolling)
        m_scrolling = std::make_unique<clsScrolling>();
    m_scrolling->pScrollFormSpecial(this, m_vScroll, m_hScroll);
    m_hScroll->hide();
}

void frmPlayBackControl::fitShortcutScroll()
{
    const double perPixel = Twips::perPixelY(screen());
    // The buttons stand moved up by the present scroll value: measure them as at the top.
    const int scrolled = int(m_vScroll->value() / perPixel + 0.5);
    int reach = 0;
    for (QWidget *c : m_shortcuts->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (FormControls::tagOf(c) == QLatin1String("Shortcut"))
            reach = std::max(reach, c->geometry().bottom() + 1 + scrolled);
    const int beyond = std::max(0, reach - m_shortcuts->height());
    m_vScroll->setRange(0, int(beyond * perPixel));
    m_vScroll->setPageStep(int(m_shortcuts->height() * perPixel));
    m_vScroll->setSingleStep(300);
}
