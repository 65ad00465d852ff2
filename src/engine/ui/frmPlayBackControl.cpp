#include "engine/ui/frmPlayBackControl.h"
#include "engine/Playback.h"
#include "engine/PlaybackStepGrid.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "platform/Twips.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The pause button: red while paused, grey while running.
const char *const PausedStyle = "background-color: rgb(255, 0, 0);";
const char *const RunningStyle = "background-color: rgb(128, 128, 128);";
} // namespace

frmPlayBackControl::frmPlayBackControl(Playback &playback, QWidget *parent)
    : QWidget(parent), m_playback(playback), m_heading(new QLabel(this)), m_grid(new QTableWidget(this)),
      m_pause(new QPushButton(QStringLiteral("Pause"), this)), m_optMode(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("frmPlayBackControl"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);

    auto *buttons = new QHBoxLayout;
    auto addButton = [&](const QString &text, const char *name, void (frmPlayBackControl::*handler)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    addButton(QStringLiteral("GO"), "cmdGo", &frmPlayBackControl::cmdGo_Click);
    addButton(QStringLiteral("<"), "cmdBack", &frmPlayBackControl::cmdBack_Click);
    addButton(QStringLiteral(">"), "cmdFoward", &frmPlayBackControl::cmdFoward_Click);
    addButton(QStringLiteral("Stop"), "cmdClear", &frmPlayBackControl::cmdClear_Click);
    m_pause->setObjectName(QStringLiteral("cmdPause"));
    connect(m_pause, &QPushButton::clicked, this, &frmPlayBackControl::cmdPause_Click);
    buttons->addWidget(m_pause);
    layout->addLayout(buttons);

    auto *modes = new QHBoxLayout;
    const QString modeNames[] = {QStringLiteral("Auto Trigger"), QStringLiteral("Play Trigger"), QStringLiteral("Audio")};
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(modeNames[i], this);
        option->setObjectName(QStringLiteral("optMode%1").arg(i));
        m_optMode->addButton(option, i);
        modes->addWidget(option);
    }
    connect(m_optMode, &QButtonGroup::idClicked, this, &frmPlayBackControl::optMode_Click);
    layout->addLayout(modes);
    layout->addWidget(new PlaybackRunPanel(m_playback, this));

    m_grid->setObjectName(QStringLiteral("msfgSequenceDetail"));
    m_grid->setColumnCount(PlaybackStepGrid::Columns);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    for (int c = 0; c < PlaybackStepGrid::Columns; ++c) {
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(PlaybackStepGrid::headers()[size_t(c)]));
        // The stored widths were made for a smaller font: never narrower than the header text.
        m_grid->setColumnWidth(c, std::max(Twips::toPixels(PlaybackStepGrid::widthsTwips()[size_t(c)]),
                                           m_grid->horizontalHeader()->sectionSizeHint(c)));
    }
    layout->addWidget(m_grid);

    connect(&m_playback, &Playback::stateChanged, this, &frmPlayBackControl::showState);
    connect(&m_playback, &Playback::sequenceDataChanged, this, &frmPlayBackControl::displaySequenceData);
    showState();
    displaySequenceData();
}

QString frmPlayBackControl::headingText() const
{
    return m_heading->text();
}

void frmPlayBackControl::showState()
{
    m_heading->setText(m_playback.originalHeading);
    setWindowTitle(m_playback.caption().isEmpty() ? m_playback.originalHeading : m_playback.caption());
    m_pause->setStyleSheet(QString::fromLatin1(m_playback.getTimerStatus() ? RunningStyle : PausedStyle));
    if (QAbstractButton *option = m_optMode->button(m_playback.triggerOption))
        option->setChecked(true);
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
}

void frmPlayBackControl::cmdPause_Click()
{
    m_playback.setTimerStatus();
}

void frmPlayBackControl::cmdClear_Click()
{
    m_playback.cmdClear_Click();
}

void frmPlayBackControl::cmdFoward_Click()
{
    m_playback.cmdFoward_Click();
}

void frmPlayBackControl::cmdBack_Click()
{
    m_playback.cmdBack_Click();
}

void frmPlayBackControl::optMode_Click(int index)
{
    // Option 0 is Auto Trigger (1), option 1 Play Trigger (0), option 2 Audio (2).
    static const int triggerFor[] = {1, 0, 2};
    if (index >= 0 && index < 3)
        m_playback.setAutoTrigger(triggerFor[index], false);
}
