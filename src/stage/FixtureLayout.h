#pragma once
// The model of the fixture layout window: its icons (Flable, element 0 the hidden template), the
// scale of the plan to the window, the layer shown, the matrix layer picture, the rubber band
// drawings and the simulation, which runs on the frame clock's ticks while the window is shown. The
// window widget shows this state and passes the mouse on in twips; everything here works without a
// window.
//
// Plan coordinates: fixturePositionX runs down the plan (the icon's Top), fixturePositionY across
// it (the icon's Left); both twips, both may be negative.
#include "core/FixtureSelection.h"
#include "stage/FixtureIconModel.h"
#include "stage/FixtureWindowSettings.h"
#include "stage/IconLiveState.h"
#include "stage/LayerMatrixPicture.h"
#include "stage/LayoutPlan.h"
#include "stage/LayoutSelection.h"
#include "stage/LayoutSimulation.h"
#include <QObject>
#include <QPointer>
#include <QHash>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ClsFixture;
class MainState;
class PlaybackQueries;
class Prompter;
class ShowModel;

class FixtureLayout : public QObject, public FixtureSelection::LayoutWindow, public LayoutPlan
{
    Q_OBJECT
public:
    static inline const QString FirstLayer = QStringLiteral("View 1");
    static constexpr int SimulationInterval = 65; // milliseconds between two steps of the simulation

    FixtureLayout(ShowModel &show, FixtureSelection &selection, MainState &state, Prompter &prompter,
                  QString programFolder, QObject *parent = nullptr);
    ~FixtureLayout() override;

    ShowModel &show() const override { return m_show; }
    FixtureSelection &selection() const override { return m_selection; }
    MainState &mainState() const override { return m_state; }
    Prompter &prompter() const override { return m_prompter; }
    const QString &programFolder() const override { return m_programFolder; }
    LayoutSelection &mouse() { return m_mouse; }
    LayoutSimulation &simulation() { return m_simulation; }
    FixtureWindowSettings &settings() { return m_settings; }
    // The playbacks, asked whether the current one runs (none: nothing runs), and their frame clock,
    // whose ticks drive the simulation. Not owned.
    void setPlaybacks(const PlaybackQueries *playbacks) { m_playbacks = playbacks; }

    // --- icons --------------------------------------------------------------------------------------
    int flableCount() const override { return int(m_icons.size()); }
    FixtureIconModel *Flable(int i) const override;
    // The icons' live look, one array per value by fixture number, in step with the icons.
    IconLiveState &liveState() override { return m_live; }
    const IconLiveState &liveState() const { return m_live; }
    // Main.fixture_layout: icons from start on are created again from the per-fixture tables.
    void fixture_layout(int start) override;

    // --- per-fixture reads, bounded -------------------------------------------------------------------
    int32_t positionX(int f) const;
    int32_t positionY(int f) const;
    QString layerOf(int f) const;
    bool isMatrixFixture(int f) const override;
    QString matrixNameOf(int f) const override;
    int32_t matrixColumnOf(int f) const override;
    int32_t matrixRowOf(int f) const override;
    const ClsFixture *profileOf(int f) const override; // nullptr: no profile

    // --- window, scale and placement -----------------------------------------------------------------
    double windowWidth = 0, windowHeight = 0; // outer size in twips
    void setWindowSize(double width, double height);
    double screenRatio = 1080.0 / 1920.0;     // screen height ÷ width, for the icons' margins

    QString m_currentFixtureLayer;
    QString currentFixtureLayer() const override { return m_currentFixtureLayer; }
    // The plan's scale, offsets, matrix cells and the mouse's hold are LayoutPlan's.
    LayerMatrixPicture pctMatrix;

    void setScaleValues();
    void setFixturePosition() override;
    void changeFixtureLayer(const QString &theLayer) override;
    bool isCurrentLayerMatrix() const override;
    std::pair<int32_t, int32_t> getLayerMatrixExtent(const QString &layerName) const;
    void paintLayerMatrixCell(int column, int row, int32_t colour, bool selected) override;
    float getScaledTop() const { return topScale; }
    bool isIconVisible(int fixture) const override;
    IconPlace iconPlace(int fixture) const override;
    int iconArrayCount() const override { return flableCount(); }
    double layoutWidth() const override { return windowWidth; }
    void refreshIcons() override;
    // How a fixture picture is looked at on the disk (FixtureIconModel::checkPicture); a test may slow it.
    using PictureCheck = std::function<QString(const QString &path, QString &file)>;
    void setPictureCheckForTest(PictureCheck check) { m_checkPicture = std::move(check); }
    QString findFixtureProfile(const QString &theProfileName) const;
    QString imagesFolder() const;

    // --- the rubber band: an inverting outline, so drawing a box twice removes it ------------------
    std::vector<QRectF> drawnBoxes;
    bool dottedLines = false;
    void drawSelectionBox(double x1, double y1, double x2, double y2) override;
    void clearDrawing() override;
    void iconsPlaced() override { emit placementChanged(); }
    void matrixMenuWanted() override { emit matrixMenuRequested(); }

    // --- mouse (the window's handlers, twips) --------------------------------------------------------
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_MouseUp(int button, int shift, double x, double y) override;
    void Form_MouseMove(int button, int shift, double x, double y);

    // --- the simulation ----------------------------------------------------------------------------------
    // Wanted by the window's commands and the show flows; it runs only while the window is shown too.
    void setSimulationEnabled(bool enabled) override;
    void setWindowShown(bool shown) { m_windowShown = shown; }
    bool simulationRunning() const { return m_simulationWanted && m_windowShown; }
    // A tick of the frame clock: a step of the simulation every SimulationInterval of the clock's time.
    void frameTick();
    // The first moment on the console's clock (PlaybackQueries::tickCount) from which a frame makes the
    // next step: the frame nearest its time.
    qint64 nextStepDueMs() const { return m_nextSimulationMs - FrameSlackMs; }
    // One step of the simulation.
    void Simulation_timer_Timer();
    // The fixtures whose icons changed in the step being told (iconsChanged).
    const std::vector<int> &changedIcons() const { return m_live.changed(); }

signals:
    void iconsRebuilt();
    // A simulation step changed the look of the icons in changedIcons(); told once per step.
    void iconsChanged();
    // A frame of the clock passed while the simulation runs: the window shows what is still pending.
    void frameTicked();
    void placementChanged();
    void matrixPainted();
    void bandChanged();
    // A right press on the matrix picture: the window pops up its "Matrix" menu.
    void matrixMenuRequested();
    // The tick failed and the timer is stopped; the window asks whether to retry.
    void simulationFailed(const QString &message);

private:
    ShowModel &m_show;
    FixtureSelection &m_selection;
    QPointer<FixtureSelection> m_selectionAlive; // the console may drop the selection first
    MainState &m_state;
    Prompter &m_prompter;
    QString m_programFolder;
    IconLiveState m_live; // made before the icons, gone after them
    std::vector<std::unique_ptr<FixtureIconModel>> m_icons;
    LayoutSelection m_mouse;
    LayoutSimulation m_simulation;
    FixtureWindowSettings m_settings;
    const PlaybackQueries *m_playbacks = nullptr; // made before the layout, gone after it
    bool m_simulationWanted = false;
    bool m_windowShown = false;
    static constexpr qint64 FrameSlackMs = 10;
    qint64 m_nextSimulationMs = 0;
    // Fixture pictures looked up once per file for a rebuild of the icons, not once per icon.
    struct IconFile {
        QString file;  // empty: missing
        QString error; // the file is there but is no picture
    };
    QHash<QString, IconFile> m_iconFiles;
    PictureCheck m_checkPicture = &FixtureIconModel::checkPicture;
    const IconFile &iconFile(const ClsFixture *profile);

    bool onShownLayer(int f) const;
    void placeIcon(int f, float size);
    void selectMatrixLayerFixtures();
    void sizeLayerMatrixCells();
};
