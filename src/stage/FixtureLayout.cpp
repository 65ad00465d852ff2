#include "stage/FixtureLayout.h"
#include "core/ClsFixture.h"
#include "core/MainState.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/PlaybackQueries.h"
#include "matrix/MatrixLookup.h"
#include "platform/DataRoot.h"
#include "platform/EngineLock.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
template <class T, class V> T at(const std::vector<V> &table, int f, T def = T{})
{
    return f >= 1 && size_t(f) < table.size() ? T(table[size_t(f)]) : def;
}

const QString YesMatrix = QStringLiteral("YesMatrix");
} // namespace

FixtureLayout::FixtureLayout(ShowModel &show, FixtureSelection &selection, MainState &state, Prompter &prompter,
                             QString programFolder, QObject *parent)
    : QObject(parent), m_show(show), m_selection(selection), m_selectionAlive(&selection), m_state(state), m_prompter(prompter),
      m_programFolder(std::move(programFolder)), m_mouse(*this), m_simulation(*this),
      m_settings(DataRoot(m_programFolder).ruzIni(), m_programFolder, selection, prompter)
{
    m_icons.push_back(std::make_unique<FixtureIconModel>(m_selection, m_live, 0)); // the hidden template
    m_selection.setLayoutWindow(this);
}

FixtureLayout::~FixtureLayout()
{
    if (m_selectionAlive && m_selection.layoutWindow() == this)
        m_selection.setLayoutWindow(nullptr);
}

FixtureIconModel *FixtureLayout::Flable(int i) const
{
    return i >= 0 && i < flableCount() ? m_icons[size_t(i)].get() : nullptr;
}

int32_t FixtureLayout::positionX(int f) const { return at<int32_t>(m_show.fixturePositionX, f); }
int32_t FixtureLayout::positionY(int f) const { return at<int32_t>(m_show.fixturePositionY, f); }
QString FixtureLayout::layerOf(int f) const { return at<QString>(m_show.fixtureLayer, f); }
bool FixtureLayout::isMatrixFixture(int f) const
{
    return f >= 1 && size_t(f) < m_show.fixtureMatrixFlag.size() && m_show.fixtureMatrixFlag[size_t(f)] == YesMatrix;
}
QString FixtureLayout::matrixNameOf(int f) const { return at<QString>(m_show.fixtureMatrixName, f); }
int32_t FixtureLayout::matrixColumnOf(int f) const { return at<int32_t>(m_show.fixtureMatrixColumn, f); }
int32_t FixtureLayout::matrixRowOf(int f) const { return at<int32_t>(m_show.fixtureMatrixRow, f); }

const ClsFixture *FixtureLayout::profileOf(int f) const
{
    const int p = at<int>(m_show.fixtureProfileIndex, f);
    if (p <= 0 || size_t(p) >= m_show.fixtureProfiles.size())
        return nullptr;
    return m_show.fixtureProfiles[size_t(p)].get();
}

QString FixtureLayout::imagesFolder() const
{
    return Paths::resolveIn(m_programFolder, QStringLiteral("images"));
}

const FixtureLayout::IconFile &FixtureLayout::iconFile(const ClsFixture *profile)
{
    // Kept by the name the type stores, so that the disk is asked once per picture, not per fixture.
    const QString name = profile ? profile->iconpath : QString();
    auto known = m_iconFiles.constFind(name);
    if (known == m_iconFiles.constEnd()) {
        const QString path = Paths::resolveIn(imagesFolder(), name);
        IconFile found;
        // The file's header is read to tell a picture: a file read, with the engine let go (a
        // rebuild or a refresh asks once per picture, on a slow disk seconds in all).
        const EngineLock::SlowWork looking;
        found.error = m_checkPicture(path, found.file);
        known = m_iconFiles.insert(name, found);
    }
    return *known;
}

void FixtureLayout::fixture_layout(int start)
{
    m_iconFiles.clear(); // the pictures are looked at afresh for every rebuild
    m_simulation.forgetProfiles();
    const int n = std::max<int>(m_show.fixtureCount, 0);
    start = std::clamp(start, 1, n + 1);
    m_icons.resize(size_t(std::min(start, flableCount())));
    m_live.truncate(flableCount());
    m_selection.resizeIcons(n, start);
    const int32_t windowColour = m_selection.windowColour();
    for (int f = int(m_icons.size()); f <= n; ++f) {
        auto icon = std::make_unique<FixtureIconModel>(m_selection, m_live, f);
        icon->screenRatio = screenRatio;
        icon->Visible = true;
        icon->setFixtureName(at<QString>(m_show.fixtureName, f));
        icon->ToolTipText = icon->myFixtureName;
        icon->setBackcolor(windowColour);
        const ClsFixture *profile = profileOf(f);
        icon->hasDimmer = profile && profile->dimmmerChannel > 0;
        if (profile)
            icon->takeFixturePicture(iconFile(profile).file);
        if (isMatrixFixture(f))
            icon->placeInMatrixPixelMode();
        m_icons.push_back(std::move(icon));
    }
    emit iconsRebuilt();
    setFixturePosition();
}

void FixtureLayout::setWindowSize(double width, double height)
{
    windowWidth = width;
    windowHeight = height;
}

void FixtureLayout::setScaleValues()
{
    // Positions come from the show file unchecked: the sums are made in 64 bits, and the offsets
    // kept within what their 32-bit fields hold, so a fixture far off the plan only shrinks it.
    const int n = m_show.fixtureCount;
    const auto H = int64_t(windowHeight), W = int64_t(windowWidth);
    int64_t offset = 0;
    for (int i = 1; i <= n; ++i) {
        const int64_t x = positionX(i);
        if (x < 0 && -x > offset)
            offset = -x;
    }
    negativeXOffset = int32_t(std::min<int64_t>(offset, std::numeric_limits<int32_t>::max()));
    int64_t e = 0;
    for (int i = 1; i <= n; ++i) {
        if (positionX(i) > e - 1500)
            e = int64_t(positionX(i)) + 1500;
    }
    topScale = H < negativeXOffset + e ? float(H) / float(negativeXOffset + e) : 1.0f;

    offset = 0;
    for (int i = 1; i <= n; ++i) {
        if (positionY(i) < offset + 100)
            offset = int64_t(positionY(i)) - 100;
    }
    negativeYOffset = int32_t(std::max<int64_t>(offset, -int64_t(std::numeric_limits<int32_t>::max())));
    e = 0;
    for (int i = 1; i <= n; ++i) {
        if (positionY(i) > e - 4000)
            e = int64_t(positionY(i)) + 4000;
    }
    const int64_t across = -int64_t(negativeYOffset) + e;
    leftScale = W < across ? float(W) / float(across) : 1.0f;
}

bool FixtureLayout::onShownLayer(int f) const
{
    const QString layer = layerOf(f);
    // An unnamed layer is "View 1"; an over-long name (never a button caption) shows everywhere.
    if ((!layer.isEmpty() || m_currentFixtureLayer != FirstLayer) && layer.size() <= 20)
        return layer == m_currentFixtureLayer;
    return true;
}

void FixtureLayout::placeIcon(int f, float size)
{
    FixtureIconModel &icon = *m_icons[size_t(f)];
    icon.screenRatio = screenRatio;
    icon.changesize(size, size);
    icon.Top = roundHalfEven(double(topScale * float(int64_t(positionX(f)) + negativeXOffset + 50)));
    icon.Left = roundHalfEven(double(leftScale * float(-int64_t(negativeYOffset) + positionY(f))));
    icon.Visible = true;
}

void FixtureLayout::setFixturePosition()
{
    // Every icon placed and the window's regions walked again: milliseconds on a big plan, which the
    // frames need not wait for. The plan is the user-interface thread's own; the engine is taken back
    // for the little the placement reads of it.
    const EngineLock::WindowWork placing;
    if (m_currentFixtureLayer.isEmpty())
        m_currentFixtureLayer = FirstLayer;
    const int n = m_show.fixtureCount;
    if (n > 0)
        shutterOpen.resize(size_t(n) + 1, 0);
    m_simulation.forgetShownShutters(); // a resize shows every part of the icons again
    setScaleValues();
    // While the current playback runs no profile stays chosen for editing.
    bool currentRuns = false;
    {
        const EngineLock::EnginePart engine;
        currentRuns = m_playbacks && m_playbacks->getChaserFlag(m_show.currentPlayback);
    }
    if (currentRuns)
        m_selection.selectedFixtureProfile = 0;
    const auto size = float(windowHeight / 7680.0);
    // Icons that do not match the fixtures (a rebuild under way) are left alone.
    if (flableCount() == n + 1) {
        for (int i = 1; i <= n; ++i) {
            if (!onShownLayer(i)) {
                m_icons[size_t(i)]->Visible = false;
            } else if (isMatrixFixture(i)) {
                if (!pctMatrix.visible) {
                    pctMatrix.width = windowWidth / 1.5;
                    pctMatrix.height = windowHeight / 1.5;
                    pctMatrix.top = windowHeight / 2 - pctMatrix.height / 2;
                    pctMatrix.left = windowWidth / 2 - pctMatrix.width / 2;
                    pctMatrix.visible = true;
                }
            } else {
                placeIcon(i, size);
            }
        }
    }
    // A matrix layer shows its pixels where their columns and rows now put them.
    if (pctMatrix.visible && isCurrentLayerMatrix()) {
        sizeLayerMatrixCells();
        pctMatrix.cells.clear();
        {
            const EngineLock::EnginePart engine; // the cells' colours are the frame's levels
            m_simulation.paintMatrixLayer();
        }
        emit matrixPainted();
    }
    emit placementChanged();
}

void FixtureLayout::changeFixtureLayer(const QString &theLayer)
{
    pctMatrix.hide();
    m_currentFixtureLayer = theLayer;
    emit m_selection.fixtureLayerChanged(theLayer);
    setFixturePosition();
    sizeLayerMatrixCells();
    if (isCurrentLayerMatrix())
        selectMatrixLayerFixtures();
    emit matrixPainted();
}

void FixtureLayout::sizeLayerMatrixCells()
{
    const auto [c, r] = getLayerMatrixExtent(m_currentFixtureLayer);
    if (c > 0 && r > 0) {
        matrixLayerCellWidth = int32_t(roundHalfEven(pctMatrix.width / c - 45));
        matrixLayerCellHeight = int32_t(roundHalfEven(pctMatrix.height / r - 45));
    }
}

void FixtureLayout::selectMatrixLayerFixtures()
{
    // Showing a matrix selects all of its pixels and nothing else.
    const int32_t windowColour = m_selection.windowColour();
    for (int i = 1; i <= m_show.fixtureCount; ++i) {
        if (!isMatrixFixture(i)) {
            m_selection.setSelected(i, false);
            m_selection.setBackcolor(i, windowColour);
        } else {
            m_selection.setSelected(i, matrixNameOf(i) == m_currentFixtureLayer);
        }
    }
}

bool FixtureLayout::isCurrentLayerMatrix() const
{
    for (int i = 1; i <= m_show.fixtureCount; ++i) {
        if (isMatrixFixture(i) && matrixNameOf(i) == m_currentFixtureLayer)
            return true;
    }
    return false;
}

std::pair<int32_t, int32_t> FixtureLayout::getLayerMatrixExtent(const QString &layerName) const
{
    // A layer's matrix is every fixture of that matrix name, marked as a pixel or not.
    return MatrixLookup(m_show, layerName, MatrixLookup::Mark::Ignored).extent();
}

void FixtureLayout::paintLayerMatrixCell(int column, int row, int32_t colour, bool selected)
{
    const int32_t w = matrixLayerCellWidth, h = matrixLayerCellHeight;
    LayerMatrixPicture::Cell cell;
    cell.x1 = (w + 45) * column;
    cell.y1 = (h + 45) * row;
    cell.x2 = cell.x1 + w;
    cell.y2 = cell.y1 + h;
    cell.colour = colour;
    cell.selected = selected;
    pctMatrix.cells[{column, row}] = cell;
}

bool FixtureLayout::isIconVisible(int fixture) const
{
    const FixtureIconModel *icon = fixture >= 1 ? Flable(fixture) : nullptr;
    return icon && icon->Visible;
}

FixtureSelection::LayoutWindow::IconPlace FixtureLayout::iconPlace(int fixture) const
{
    const FixtureIconModel *icon = fixture >= 1 ? Flable(fixture) : nullptr;
    if (!icon)
        return {};
    return {true, icon->Visible, icon->Top, icon->Left};
}

void FixtureLayout::refreshIcons()
{
    m_iconFiles.clear();
    m_simulation.forgetProfiles(); // a type was changed in place
    for (int i = 1; i < flableCount(); ++i) {
        const IconFile &picture = iconFile(profileOf(i));
        const QString error = picture.error;
        if (error.isEmpty())
            m_icons[size_t(i)]->takeFixturePicture(picture.file);
        if (!error.isEmpty()) {
            m_prompter.message(QStringLiteral("Error showing new Icon:") + error);
            return;
        }
    }
}

QString FixtureLayout::findFixtureProfile(const QString &theProfileName) const
{
    // Every manufacturer folder and every file in it is examined, the first ones included.
    const QString wanted = (theProfileName + QStringLiteral(".fix")).toLower();
    const QDir fixtures(Paths::resolveIn(m_programFolder, QStringLiteral("Fixtures")));
    const auto folders = fixtures.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &folder : folders) {
        const auto files = QDir(folder.absoluteFilePath()).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            if (file.fileName().toLower() == wanted)
                return folder.absoluteFilePath() + QLatin1Char('/') + file.fileName();
        }
    }
    return {};
}

void FixtureLayout::drawSelectionBox(double x1, double y1, double x2, double y2)
{
    const QRectF box(QPointF(x1, y1), QPointF(x2, y2));
    auto same = std::find(drawnBoxes.begin(), drawnBoxes.end(), box);
    if (same != drawnBoxes.end())
        drawnBoxes.erase(same);
    else
        drawnBoxes.push_back(box);
    dottedLines = true;
    emit bandChanged();
}

void FixtureLayout::clearDrawing()
{
    drawnBoxes.clear();
    emit bandChanged();
}

void FixtureLayout::Form_MouseDown(int button, int shift, double x, double y)
{
    m_mouse.Form_MouseDown(button, shift, x, y);
}

void FixtureLayout::Form_MouseUp(int button, int shift, double x, double y)
{
    m_mouse.Form_MouseUp(button, shift, x, y);
}

void FixtureLayout::Form_MouseMove(int button, int shift, double x, double y)
{
    m_mouse.Form_MouseMove(button, shift, x, y);
}

void FixtureLayout::setSimulationEnabled(bool enabled)
{
    m_simulationWanted = enabled;
    m_nextSimulationMs = 0;
}

void FixtureLayout::frameTick()
{
    if (!simulationRunning())
        return;
    // A step is due on the frame nearest its time: the steps keep SimulationInterval on average
    // whatever the frame rate; after a hold-up the pace starts afresh. The window hears the frame
    // after the step, so that it shows the step on the frame that made it.
    const qint64 now = m_playbacks ? m_playbacks->tickCount() : 0;
    if (m_nextSimulationMs == 0 || now >= nextStepDueMs()) {
        m_nextSimulationMs = now - m_nextSimulationMs > SimulationInterval ? now + SimulationInterval
                                                                           : m_nextSimulationMs + SimulationInterval;
        Simulation_timer_Timer();
        if (!simulationRunning()) // a failed step stops it
            return;
    }
    emit frameTicked();
}

void FixtureLayout::Simulation_timer_Timer()
{
    m_live.startStep();
    const QString error = m_simulation.tick();
    m_live.endStep();
    if (!m_live.changed().empty()) {
        emit iconsChanged();
        m_live.forgetChanges();
    }
    if (m_currentFixtureLayer.size() && isCurrentLayerMatrix())
        emit matrixPainted();
    if (error.isEmpty())
        return;
    // Never a box from the clock itself: stop, and let the window ask once.
    m_simulationWanted = false;
    emit simulationFailed(
        QStringLiteral("Error in Fixture Timer, We are trying to resolve the issue press retry to continue or cancel: ") +
        error);
}
