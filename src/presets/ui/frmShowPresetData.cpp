#include "presets/ui/frmShowPresetData.h"
#include "core/Console.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/ui/FormPosition.h"
#include "core/ui/Main.h"
#include "engine/Playback.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "platform/BgrColour.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/PlaybackPresets.h"
#include "presets/clsPalettePreset.h"
#include "programming/MainEventCollection.h"
#include "programming/PresetEventFile.h"
#include "programming/PresetEventSteps.h"
#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace
{
const std::array<QString, 12> Headers = {
    QStringLiteral("Event #"),   QStringLiteral("Preset Name"), QStringLiteral("Preset Type "),
    QStringLiteral("Step #"),    QStringLiteral("Speed"),       QStringLiteral("Offset"),
    QStringLiteral("Direction"), QStringLiteral("CenterX"),     QStringLiteral("CenterY"),
    QStringLiteral("SizeX"),     QStringLiteral("SizeY"),       QStringLiteral("Fixtures Selelected")};
constexpr int NameColumn = 1, StepColumn = 3, FixturesColumn = 11;
// Twips: the designed widths of the name, type and step columns, and the room per character of a
// fixture list; the gap below the main window and the window's designed height.
constexpr int NameWidth = 2200, TypeWidth = 1400, StepWidth = 800, PerCharacter = 75;
constexpr double GapBelowMain = 300, DesignHeight = 3000;
// A window standing here was never placed by the operator: its place is not kept.
constexpr double NotPlaced = 45000;

QStringList cellsOf(int index, const clsEvent &e)
{
    QStringList cells{QStringLiteral("Event ") + QString::number(index), e.eventName, e.eventType};
    for (int32_t v : {e.eventStepNumber, e.shapeSpeed, e.shapeOffset, e.shapeDirection, e.xCenter, e.yCenter,
                      e.theXSize, e.theYSize})
        cells << QString::number(v);
    cells << e.eventFixtureNumbers() << QString();
    return cells;
}
} // namespace

frmShowPresetData::frmShowPresetData(Console &console, Main &main, PlaybackPresets &presets, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_console(console), m_main(main),
      m_presets(presets)
{
    setObjectName(QStringLiteral("frmShowPresetData"));
    setWindowTitle(DesignCaption);
    buildControls();
    connect(&presets, &PlaybackPresets::eventReceived, this, [this] {
        if (isVisible())
            updateGridData(false);
    });
}

frmShowPresetData::~frmShowPresetData() = default;

clsPalettePreset &frmShowPresetData::thePaletteClass()
{
    if (!m_palette)
        m_palette = std::make_unique<clsPalettePreset>(m_console);
    return *m_palette;
}

void frmShowPresetData::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    clkClearDataStep = menuBar->addAction(QStringLiteral("Clear Event Data for Current Step"));
    clkClearDataStep->setObjectName(QStringLiteral("clkClearDataStep"));
    QAction *spacer = menuBar->addAction(QStringLiteral("      "));
    spacer->setObjectName(QStringLiteral("theSPacer"));
    spacer->setEnabled(false);
    clkClearEventDataAll = menuBar->addAction(QStringLiteral("Clear Event Data for All Steps"));
    clkClearEventDataAll->setObjectName(QStringLiteral("clkClearEventDataAll"));
    connect(clkClearDataStep, &QAction::triggered, this, &frmShowPresetData::clkClearDataStep_Click);
    connect(clkClearEventDataAll, &QAction::triggered, this, &frmShowPresetData::clkClearEventDataAll_Click);

    msfgShowStepProperties = new QTableWidget(0, Columns, this);
    msfgShowStepProperties->setObjectName(QStringLiteral("msfgShowStepProperties"));
    QStringList headers(Headers.begin(), Headers.end());
    headers << QString();
    msfgShowStepProperties->setHorizontalHeaderLabels(headers);
    msfgShowStepProperties->verticalHeader()->hide();
    msfgShowStepProperties->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfgShowStepProperties->setSelectionBehavior(QAbstractItemView::SelectRows);
    msfgShowStepProperties->setSelectionMode(QAbstractItemView::SingleSelection);
    const int dpi = logicalDpiX();
    msfgShowStepProperties->setColumnWidth(NameColumn, Twips::toPixels(NameWidth, dpi));
    msfgShowStepProperties->setColumnWidth(2, Twips::toPixels(TypeWidth, dpi));
    msfgShowStepProperties->setColumnWidth(StepColumn, Twips::toPixels(StepWidth, dpi));
    // The fixture lists' column starts as wide as its header and widens for longer lists.
    msfgShowStepProperties->setColumnWidth(
        FixturesColumn, msfgShowStepProperties->horizontalHeader()->sectionSizeHint(FixturesColumn));
    msfgShowStepProperties->horizontalHeader()->setStretchLastSection(true);
    msfgShowStepProperties->installEventFilter(this);
    msfgShowStepProperties->viewport()->installEventFilter(this);
    layout->addWidget(msfgShowStepProperties);
    resize(Twips::toPixels(12000, dpi), Twips::toPixels(DesignHeight, logicalDpiY()));
}

bool frmShowPresetData::updateGridData(bool loadFromSequence)
{
    clsPalettePreset &palette = thePaletteClass();
    if (!myFilename.isEmpty() && loadFromSequence) {
        const QString sequences = m_console.dataRoot().filePath(QStringLiteral("Sequences"));
        QString path = Paths::resolveIn(sequences, myFilename + QStringLiteral(".USF"));
        if (Paths::isInside(sequences, path)) {
            // A file's events are shown, not made the ones being edited: the current playback's
            // sequence is saved with its own.
            palette.loadEventsIntoCollection(path, false);
            myFilename = path;
        } else {
            palette.myEventCollection = std::make_shared<EventCollection>();
            myFilename.clear();
        }
    } else if (!loadFromSequence && myFilename.isEmpty()) {
        // The current playback's own events, which then are the ones being edited: the desk's step
        // bookkeeping and a sequence save see the changes made here.
        if (SharedEventCollection live =
                m_presets.getMyEventCollection(m_console.showModel().currentPlayback)) {
            palette.myEventCollection = live;
            if (auto *edited = m_console.find<MainEventCollection>())
                edited->setEventCollection(live);
        }
    }
    // Every other call shows the same events again: a sequence file's events never give way to a
    // playback's while their changes are pending (they would be saved into the wrong file).
    if (!palette.myEventCollection)
        palette.myEventCollection = std::make_shared<EventCollection>();
    fillRows();
    return msfgShowStepProperties->rowCount() > 0;
}

void frmShowPresetData::fillRows()
{
    const EventCollection &events = *thePaletteClass().myEventCollection;
    QTableWidget &grid = *msfgShowStepProperties;
    grid.clearContents();
    grid.setRowCount(int(events.size()));
    int longestList = 0;
    int current = -1;
    for (int i = 0; i < int(events.size()); ++i) {
        const QStringList cells = cellsOf(i + 1, events[size_t(i)]);
        for (int c = 0; c < Columns; ++c)
            grid.setItem(i, c, new QTableWidgetItem(cells[c]));
        longestList = std::max(longestList, int(cells[FixturesColumn].size()));
        const QString name = cells[NameColumn];
        if (name.isEmpty())
            continue;
        current = i;
        // A preset named by its colour number shows the colour.
        if (const std::optional<int32_t> colour = NumberText::wholeNumberRounded<int32_t>(name)) {
            grid.item(i, NameColumn)->setBackground(BgrColour::toColor(*colour));
            grid.item(i, NameColumn)->setForeground(BgrColour::toColor(*colour));
        }
    }
    const int wanted = Twips::toPixels(PerCharacter * longestList, logicalDpiX());
    if (wanted > grid.columnWidth(FixturesColumn))
        grid.setColumnWidth(FixturesColumn, wanted);
    if (current >= 0)
        grid.setCurrentCell(current, NameColumn);
}

bool frmShowPresetData::showSequenceEvents(const QString &relativeName)
{
    settlePendingChange();
    myFilename = relativeName;
    const bool any = updateGridData(true);
    setCaption();
    return any;
}

bool frmShowPresetData::showLiveEvents()
{
    settlePendingChange();
    myFilename.clear();
    const bool any = updateGridData(false);
    setCaption();
    return any;
}

void frmShowPresetData::setCaption()
{
    setWindowTitle(QStringLiteral("View Preset Data for ") + libParsePath::parsePath(myFilename, 4) +
                   QStringLiteral(" Sequence"));
}

void frmShowPresetData::showBelowMain()
{
    const QRect main = m_main.frameGeometry();
    const double gap = Twips::toPixels(GapBelowMain, logicalDpiY());
    resize(m_main.width(), height());
    move(main.left(), main.bottom() + 1 + int(gap));
    show();
    raise();
}

void frmShowPresetData::showEvent(QShowEvent *event)
{
    setCaption();
    QWidget::showEvent(event);
}

bool frmShowPresetData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == msfgShowStepProperties && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        msfgShowStepProperties_KeyDown(key->key() == Qt::Key_Delete ? DeleteKey : key->key());
        return key->key() == Qt::Key_Delete;
    }
    if (watched == msfgShowStepProperties->viewport() && event->type() == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(this, &frmShowPresetData::msfgShowStepProperties_MouseUp,
                                  Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

EventCollection &frmShowPresetData::shownEvents()
{
    SharedEventCollection &shown = thePaletteClass().myEventCollection;
    if (!shown)
        shown = std::make_shared<EventCollection>();
    return *shown;
}

void frmShowPresetData::msfgShowStepProperties_KeyDown(int keyCode)
{
    if (keyCode != DeleteKey) {
        // Any key counts as a change (the close then asks); the rows stay as they are, so the arrow
        // keys still move through them.
        dataChanged = true;
        return;
    }
    // The rows are those of the events shown: their row is the event's place there.
    EventCollection &events = shownEvents();
    const int row = msfgShowStepProperties->currentRow();
    if (row < 0 || row >= int(events.size())) {
        m_console.prompter().message(DeleteError + QStringLiteral("Invalid procedure call or argument"));
        return;
    }
    events.erase(events.begin() + row);
    afterChange();
}

void frmShowPresetData::afterChange()
{
    dataChanged = true;
    updateGridData(false);
}

int frmShowPresetData::stepOfCurrentRow() const
{
    const int row = msfgShowStepProperties->currentRow();
    const QTableWidgetItem *cell = row >= 0 ? msfgShowStepProperties->item(row, StepColumn) : nullptr;
    return cell ? cell->text().toInt() : 0;
}

void frmShowPresetData::msfgShowStepProperties_MouseUp()
{
    const int step = stepOfCurrentRow();
    const PlaybackQueries *queries = PlaybackQueries::of(m_console);
    PlaybackCommands *manager = PlaybackCommands::of(m_console);
    const int playback = m_console.showModel().currentPlayback;
    if (!manager || step < 1 || step > queries->getMaxSteps(playback))
        return;
    manager->setCurrentStep(playback, step);
}

// Left without an action by the first design: it clears the step of the row chosen.
void frmShowPresetData::clkClearDataStep_Click()
{
    if (msfgShowStepProperties->currentRow() < 0)
        return;
    PresetEventSteps::removeEventIfInCurrentStep(shownEvents(), stepOfCurrentRow(), true);
    afterChange();
}

void frmShowPresetData::clkClearEventDataAll_Click()
{
    shownEvents().clear();
    afterChange();
}

int frmShowPresetData::playbackOfShownSequence() const
{
    // The events file belongs to the sequence beside it: held to the steps of a playback that has
    // that sequence loaded; not loaded, the events keep their own steps.
    const PlaybackQueries *manager = PlaybackQueries::of(m_console);
    const QString shown = Paths::resolve(myFilename);
    for (int i = 1; manager && i <= manager->DocumentCount(); ++i) {
        const PlaybackView p = manager->playbackAt(i);
        if (!p.sequenceFile().isEmpty() && Paths::resolve(PresetEventFile::companionPath(p.sequenceFile())) == shown)
            return p.number();
    }
    return 0;
}

void frmShowPresetData::settlePendingChange()
{
    if (myFilename.isEmpty() || !dataChanged)
        return;
    // The events shown are the file's: a playback's events taken meanwhile never go into it.
    if (m_console.prompter().message(SaveQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes) {
        clsPalettePreset &palette = thePaletteClass();
        palette.myPlayback = playbackOfShownSequence();
        palette.saveMyEventCollection(myFilename);
    }
    myFilename.clear();
    dataChanged = false;
}

void frmShowPresetData::Form_Unload()
{
    settlePendingChange();
    const double left = Twips::fromPixels(x(), logicalDpiX()), top = Twips::fromPixels(y(), logicalDpiY());
    if (!(left == NotPlaced && top == NotPlaced))
        saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
}

void frmShowPresetData::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}
