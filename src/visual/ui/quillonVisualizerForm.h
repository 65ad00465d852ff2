#pragma once
// "Calvero 3D Visualizer": the rig in its room. Loading the window builds the scene from the show
// (VisualiserScene); while it is shown it passes the live levels to the view (VisualiserLevels) on
// the frame clock's frames, at most once per display frame (DisplayThrottle), so the view repaints
// only when a level it shows changed; a timer of its own runs only for "Auto Rotation"; losing the focus and closing write the fixtures' placements back into the
// show. Its "Room View and Fixture Positions" › "View Orientation" menu holds the eight camera views
// and "Auto Rotation".
//
// The window is made anew at every load and destroyed at unload; what must outlive it lives in the
// VisualiserState its host keeps. Without a working OpenGL the window shows a plain message in
// place of the view and works on the scene model alone, so the levels and the write-back go on.
//
// "Calvero 3D Visualizer": the view or its no-OpenGL message, the timer, the "View Orientation"
// menu, "Rendering Properties" with beam quality, fog and shadows, the "Normal View Mode" entry,
// the coordinate panel `frm3DCoordinates` with the fixture drop-down under "Edit Fixtures and
// Object Positions", the Delete key for props. `ThreeDView` draws the scene model with OpenGL 2.1
// (a beam from inside the room is drawn as far as its rim meets the surfaces and cut off past
// them); `roomSize` ("Room Size" from "RoomSize And Walls": the room's size and its surfaces'
// pictures; OK builds the window anew); `frmInsertObject` ("Load New Object": the `3dObjects/`
// folders and models, preview, colour, scale, insert); `frmObjectDeleteStatus` (shown while the
// Delete key's deletion renumbers the props); `VisualiserHost` (View › "3D Visualizer", unload on
// rig changes). A GL view crashes on the offscreen platform, so its tests run under Xvfb (label
// `gl`).
#include "core/DisplayThrottle.h"
#include "visual/VisualiserCoordinates.h"
#include "visual/VisualiserScene.h"
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class Console;
class IVisualizerControl;
class ButtonPlus;
class QAction;
class QLineEdit;
class QLabel;
class QMenuBar;
class QMenu;
class ThreeDView;
class frmObjectDeleteStatus;
class VisualiserLevels;
class VisualiserSceneModel;
struct VisualiserState;

class quillonVisualizerForm : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Calvero 3D Visualizer");
    static inline const QString NoOpenGLText =
        QStringLiteral("The 3D view needs OpenGL 2.1, which this computer does not offer. "
                       "The rest of the console works as usual.");
    // The turn of "Auto Rotation": a degree a tick.
    static constexpr int TickMs = 45;

    // How the window reads the levels: on the frame clock's frames while it is shown and loaded.
    class LevelReading
    {
    public:
        bool isActive() const { return m_active; }

    private:
        friend class quillonVisualizerForm;
        bool m_active = false;
    };

    quillonVisualizerForm(Console &console, VisualiserState &state, VisualiserLevels &levels, QWidget *parent = nullptr);
    ~quillonVisualizerForm() override;

    void Form_Load();
    // Writes the placements back, keeps the window's place and tells the engine the view is gone.
    void Form_Unload();
    void Form_LostFocus();
    bool isLoaded() const { return m_loaded; }

    // The levels to the view, and a degree of the automatic turn while it is on.
    void HiResTimer1_Timer();
    void changeRoomSize(float &height, float &width, float &length);
    void refreshObjectCollection();

    void frontClick_Click() { view(0, 0, 0); }
    void backClick_Click() { view(0, 180, 0); }
    void leftClick_Click() { view(0, 90, 0); }
    void rightClick_Click() { view(0, -90, 0); }
    void TopClick_Click() { view(90, 0, 0); }
    void bottomClick_Click() { view(-90, 0, 0); }
    void isoTopClick_Click() { view(15, 10, 10); }
    void isoSideClick_Click() { view(5, 25, 5); }
    void autoRotate_Click();

    // "Rendering Properties".
    void clkBeamQualityLow_Click() { beamQuality(VisualiserScene::BeamNormal); }
    void clkMediumBeamQuality_Click() { beamQuality(VisualiserScene::BeamMedium); }
    void clkHighBeamQuality_Click() { beamQuality(VisualiserScene::BeamHigh); }
    void clkDontShow_Click();
    void clkLowFogDensity_Click() { fogDensity(0); }
    void clkMediumFogDensity_Click() { fogDensity(1); }
    void clkDenseFog_Click() { fogDensity(2); }
    void clkShadowsOn_Click() { shadows(true); }
    void clkShadowsOff_Click() { shadows(false); }
    // "Normal View Mode" / "Virtual View Mode": the view's own toggle, the entry telling which is on.
    void clkViewMode_Click();
    QAction *renderingEntry(const QString &caption) const;
    QAction *viewModeEntry() const { return m_viewMode; }

    // The coordinate panel (shown by "Edit Fixtures and Object Positions").
    void fixtureMoved(float x, float y, float z, float rx, float ry, float rz, int16_t n);
    void objectMoved(float x, float y, float z, float rx, float ry, float rz, int16_t id);
    void coordinateText_Enter(int index);
    void udCoordiantes_Click(int index, bool up);
    void cmdFixtureList_Dropdown();
    void clkEditMode_Click();
    QWidget *frm3DCoordinates() const { return m_panel; }
    QAction *editModeEntry() const { return m_editMode; }
    std::array<QLineEdit *, 7> coordinateText{};
    ButtonPlus *cmdFixtureList = nullptr;
    // "RoomSize And Walls": the room dialog, modeless and on top; it outlives a rebuild of this window.
    void roomSizeClick_Click();
    // "Load New Object": the insert dialog, modeless and on top, up and left of this window.
    void loadNewObjectClick_Click();
    // The Delete key (after the keyboard commands had it): deletes the picked prop.
    void deleteKey();

    IVisualizerControl &control() const;
    // The OpenGL view, or null where the window shows its message.
    ThreeDView *threeDView() const { return m_view; }
    QLabel *message() const { return m_message; }
    const LevelReading &HiResTimer1() const { return m_reading; }
    // The automatic turn's timer: running only while "Auto Rotation" turns a shown window.
    const QTimer &rotationTimer() const { return m_rotation; }
    QMenu *viewOrientationMenu() const { return m_orientation; }
    QMenu *roomMenu() const { return m_room; }
    QMenu *objectMenu() const { return m_objects; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void view(float first, float second, float third);
    void buildMenus();
    void buildRenderingMenu(QMenuBar *bar);
    void buildCoordinatePanel();
    void showBoxes();
    void beamQuality(int16_t detail);
    void fogDensity(int choice);
    void shadows(bool on);
    void showMessage();
    void placeFirstTime();
    int32_t screenWidthTwips() const;
    // A frame went out: the levels are read at the next display frame.
    void frameSent();
    void followFrames(bool on);

    Console &m_console;
    VisualiserState &m_state;
    VisualiserLevels &m_levels;
    VisualiserScene m_scene;
    ThreeDView *m_view = nullptr;
    std::unique_ptr<VisualiserSceneModel> m_model; // without OpenGL
    QLabel *m_message = nullptr;
    QMenu *m_room = nullptr;
    QMenu *m_objects = nullptr;
    QMenu *m_rendering = nullptr;
    std::array<QAction *, 4> m_beam{}; // normal, medium, high, no gobos
    std::array<QAction *, 3> m_fog{};
    std::array<QAction *, 2> m_shadows{}; // on, off
    QAction *m_viewMode = nullptr;
    QAction *m_editMode = nullptr;
    QWidget *m_panel = nullptr;
    VisualiserCoordinates m_coordinates;
    frmObjectDeleteStatus *m_deleteStatus = nullptr;
    QMenu *m_orientation = nullptr;
    LevelReading m_reading;
    DisplayThrottle m_levelsShown;
    QTimer m_rotation;
    bool m_loaded = false;
};
