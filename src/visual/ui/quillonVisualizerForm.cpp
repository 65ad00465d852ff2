/*
 * Hosts the 3D picture of the rig, with its menus and coordinate panel, and drives it from the
 * engine's frames. Menu clicks, drags and typed coordinates go through m_scene or m_coordinates,
 * which act on whatever control() returns: the OpenGL view, or a plain scene model when OpenGL is
 * not available. Form_Load has to come before the window is shown, because showEvent starts the
 * level reading only once m_loaded is set. Losing the focus writes placements back to the show,
 * and closing does so through Form_Unload before the window is deleted.
 */
#include "visual/ui/quillonVisualizerForm.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/FormPosition.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "platform/ConsoleClock.h"
#include "platform/FrameBeat.h"
#include "platform/Prompter.h"
#include "visual/VisualiserLevels.h"
#include "visual/VisualiserSceneModel.h"
#include "visual/VisualiserState.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/Formontop.h"
#include "visual/ui/ThreeDView.h"
#include "visual/VisualiserObjects.h"
#include "stage/FixtureListModel.h"
#include "visual/ui/frmInsertObject.h"
#include "visual/ui/frmObjectDeleteStatus.h"
#include "visual/ui/roomSize.h"
#include "platform/EngineLock.h"
#include <QKeyEvent>
#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

// m_scene is declared before m_coordinates in the class, and must stay so, because m_coordinates
// is built from it. The throttle's callback calls control(), which has nothing to return until the
// body below has made a view or a model; frames are ignored until the window is loaded and shown,
// so it is not asked for earlier.
quillonVisualizerForm::quillonVisualizerForm(Console &console, VisualiserState &state, VisualiserLevels &levels,
                                             QWidget *parent)
    : QWidget(parent, Qt::Window), m_console(console), m_state(state), m_levels(levels),
      m_scene(console.showModel(), console.mainState(), state, console.dataRoot().path()),
      m_coordinates(console, state, m_scene, screenWidthTwips()),
      m_levelsShown([this] { m_levels.readLevels(control()); }, console.clock(), this)
{
    setObjectName(QStringLiteral("quillonVisualizerForm"));
    setWindowTitle(Caption);
    resize(900, 620);
    // A room seen through a slit tells nothing: the console's window placement keeps to this size,
    // raising the window over the lower strips on a small screen rather than squeezing it below them.
    setMinimumSize(640, 480);
    // The layout has to exist before the build steps below: they reach it through layout(), which
    // would be null without it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildMenus();
    buildCoordinatePanel();
    // Exactly one of m_view and m_model is made here, and control() relies on that. The view
    // reports fixture and object numbers as int; the lambdas narrow them to the int16_t that the
    // handlers take.
    if (ThreeDView::openGLAvailable()) {
        m_view = new ThreeDView(this);
        layout->addWidget(m_view, 1);
        connect(m_view, &ThreeDView::openGLFailed, this, &quillonVisualizerForm::showMessage);
        connect(m_view, &ThreeDView::fixtureDragged, this,
                [this](float x, float y, float z, float rx, float ry, float rz, int f) {
                    fixtureMoved(x, y, z, rx, ry, rz, int16_t(f));
                });
        connect(m_view, &ThreeDView::objectDragged, this,
                [this](float x, float y, float z, float rx, float ry, float rz, int id) {
                    objectMoved(x, y, z, rx, ry, rz, int16_t(id));
                });
    } else {
        m_model = std::make_unique<VisualiserSceneModel>();
        showMessage();
    }
    // A precise timer keeps to the millisecond, where Qt's default coarse type may drift by about
    // 5 percent and make a turn look uneven. It is only set up here; followFrames starts and stops
    // it.
    m_rotation.setTimerType(Qt::PreciseTimer);
    m_rotation.setInterval(TickMs);
    connect(&m_rotation, &QTimer::timeout, this, &quillonVisualizerForm::HiResTimer1_Timer);
    // With no playback queries registered there are no frames to follow, and the levels are then
    // read only by the rotation timer's ticks.
    if (const PlaybackQueries *playbacks = PlaybackQueries::of(m_console))
        playbacks->onTick(PlaybackQueries::Tick::FrameSent, this, [this] { frameSent(); });
}

// The program's end destroys the window with the main window: nothing is written back then, as the
// windows it would tell may be gone already (losing the focus has written back every drag).
quillonVisualizerForm::~quillonVisualizerForm() = default;

void quillonVisualizerForm::buildMenus()
{
    auto *bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    buildRenderingMenu(bar);
    m_room = bar->addMenu(QStringLiteral("Room View and Fixture Positions"));
    m_editMode = m_room->addAction(QStringLiteral("Edit Fixtures and Object Positions"), this,
                                   &quillonVisualizerForm::clkEditMode_Click);
    m_editMode->setCheckable(true);
    m_viewMode = m_room->addAction(QStringLiteral("Normal View Mode"), this, &quillonVisualizerForm::clkViewMode_Click);
    m_viewMode->setCheckable(true);
    m_orientation = m_room->addMenu(QStringLiteral("View Orientation"));
    // Caption and handler stand side by side, so a new camera view needs one row here and one
    // method. The loop below adds the entries in this order.
    const std::pair<const char *, void (quillonVisualizerForm::*)()> views[] = {
        {"Front", &quillonVisualizerForm::frontClick_Click},
        {"Back", &quillonVisualizerForm::backClick_Click},
        {"Left", &quillonVisualizerForm::leftClick_Click},
        {"Right", &quillonVisualizerForm::rightClick_Click},
        {"Top", &quillonVisualizerForm::TopClick_Click},
        {"Bottom", &quillonVisualizerForm::bottomClick_Click},
        {"Isometric Top", &quillonVisualizerForm::isoTopClick_Click},
        {"Isometric Side", &quillonVisualizerForm::isoSideClick_Click},
        {"Auto Rotation", &quillonVisualizerForm::autoRotate_Click},
    };
    for (const auto &[caption, handler] : views)
        m_orientation->addAction(QString::fromLatin1(caption), this, handler);
    m_room->addAction(QStringLiteral("RoomSize And Walls"), this, &quillonVisualizerForm::roomSizeClick_Click);
    m_objects = bar->addMenu(QStringLiteral("Insert 3DS Object"));
    m_objects->addAction(QStringLiteral("Load New Object"), this, &quillonVisualizerForm::loadNewObjectClick_Click);
    m_objects->addAction(QStringLiteral("Clear all Objects"))->setVisible(false);
}

void quillonVisualizerForm::buildRenderingMenu(QMenuBar *bar)
{
    m_rendering = bar->addMenu(QStringLiteral("Rendering Properties"));
    // The handler is tied to the entry's triggered signal, which setChecked does not emit, so
    // giving an entry its first mark does not run its handler or touch the scene.
    auto checkable = [this](QMenu *menu, const QString &caption, void (quillonVisualizerForm::*handler)(), bool on) {
        QAction *entry = menu->addAction(caption, this, handler);
        entry->setCheckable(true);
        entry->setChecked(on);
        return entry;
    };
    QMenu *beam = m_rendering->addMenu(QStringLiteral("Beam Quality"));
    // Slot 3 is added first and so stands at the top of the menu, but it is hidden. Slots 0 to 2
    // run from normal to high, the order beamQuality counts on.
    m_beam[3] = checkable(beam, QStringLiteral("Do Not Show Gobo's"), &quillonVisualizerForm::clkDontShow_Click, false);
    m_beam[3]->setVisible(false);
    m_beam[0] = checkable(beam, QStringLiteral("Normal Beam Quality (Low CPU Video Card )"),
                          &quillonVisualizerForm::clkBeamQualityLow_Click, true);
    m_beam[1] = checkable(beam, QStringLiteral("Medium Beam Quality (Average CPU Video Card )"),
                          &quillonVisualizerForm::clkMediumBeamQuality_Click, false);
    m_beam[2] = checkable(beam, QStringLiteral("High Detail Beam Quality ( Fast CPU Video Card  )"),
                          &quillonVisualizerForm::clkHighBeamQuality_Click, false);
    QMenu *fog = m_rendering->addMenu(QStringLiteral("Fog Density"));
    m_fog[0] = checkable(fog, QStringLiteral("Low Fog Density"), &quillonVisualizerForm::clkLowFogDensity_Click, true);
    m_fog[1] = checkable(fog, QStringLiteral("Medium Fog Density"), &quillonVisualizerForm::clkMediumFogDensity_Click, false);
    m_fog[2] = checkable(fog, QStringLiteral("Dense Fog"), &quillonVisualizerForm::clkDenseFog_Click, false);
    QMenu *shadow = m_rendering->addMenu(QStringLiteral("Shadows"));
    m_shadows[0] = checkable(shadow, QStringLiteral("Shadows On"), &quillonVisualizerForm::clkShadowsOn_Click, false);
    m_shadows[1] = checkable(shadow, QStringLiteral("Shadows Off"), &quillonVisualizerForm::clkShadowsOff_Click, true);
}

// Looks one level down, in the submenus of "Rendering Properties", and returns the first entry
// whose text matches exactly, hidden ones included. Null when none does, so a caller has to check.
QAction *quillonVisualizerForm::renderingEntry(const QString &caption) const
{
    for (QAction *menu : m_rendering->actions())
        if (menu->menu())
            for (QAction *entry : menu->menu()->actions())
                if (entry->text() == caption)
                    return entry;
    return nullptr;
}

// The check marks move only when there was a fixture to set.
void quillonVisualizerForm::beamQuality(int16_t detail)
{
    if (!m_scene.setBeamQuality(control(), detail))
        return;
    // The order must match slots 0 to 2 of m_beam: with BeamMedium the loop marks slot 1 and
    // clears 0 and 2. Slot 3 is cleared apart, as choosing a quality ends the choice without
    // gobos.
    const int16_t levels[] = {VisualiserScene::BeamNormal, VisualiserScene::BeamMedium, VisualiserScene::BeamHigh};
    for (size_t k = 0; k < 3; ++k)
        m_beam[k]->setChecked(levels[k] == detail);
    m_beam[3]->setChecked(false);
}

// The counterpart of beamQuality: it marks slot 3 and clears the three qualities, and does so
// whether or not the show has fixtures.
void quillonVisualizerForm::clkDontShow_Click()
{
    m_scene.hideGobos(control());
    m_beam[3]->setChecked(true);
    for (size_t k = 0; k < 3; ++k)
        m_beam[k]->setChecked(false);
}

// The choice is an index from 0 to 2 into both the densities and m_fog, and is not checked here;
// the three menu handlers pass constants.
void quillonVisualizerForm::fogDensity(int choice)
{
    const float densities[] = {VisualiserScene::FogLow, VisualiserScene::FogMedium, VisualiserScene::FogDense};
    // Qt flips a checkable entry before its handler runs, so clicking the marked entry again would
    // clear it. Setting all three marks from the choice puts it back: choice 1 gives off, on, off.
    for (size_t k = 0; k < 3; ++k)
        m_fog[k]->setChecked(int(k) == choice);
    m_scene.applyFogDensity(densities[choice]);
}

void quillonVisualizerForm::shadows(bool on)
{
    m_scene.setShadows(control(), on);
    m_shadows[0]->setChecked(on);
    m_shadows[1]->setChecked(!on);
}

// The view toggles itself (no key is sent); the entry names the mode the next click leads back to.
void quillonVisualizerForm::clkViewMode_Click()
{
    control().toggleViewMode();
    // The state is read back after the toggle and sets both text and mark, so the entry follows
    // the view and not Qt's own flip of the check mark.
    const bool virtualView = control().virtualView();
    m_viewMode->setText(virtualView ? QStringLiteral("Virtual View Mode") : QStringLiteral("Normal View Mode"));
    m_viewMode->setChecked(virtualView);
    // The scene model is no widget, so without OpenGL there is nothing to give the keyboard to.
    if (m_view)
        m_view->setFocus();
}

void quillonVisualizerForm::buildCoordinatePanel()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("frm3DCoordinates"));
    auto *grid = new QGridLayout(m_panel);
    const char *labels[] = {" X Pos     (click moves L&R)",     "Y Pos (click moves Up&Dn)",
                            "Z Pos  (click + Shift)",           "X Rot   (L+R click moves Up&Dn)",
                            "Y Rot (L + R click moves L&R)",    "Z Rot  ( L+R click + Shiftl)"};
    cmdFixtureList = new ButtonPlus(m_panel);
    cmdFixtureList->setText(QStringLiteral("Select Fixture To Move"));
    grid->addWidget(cmdFixtureList, 0, 0, 1, 4);
    connect(cmdFixtureList, &ButtonPlus::MouseDown, this, &quillonVisualizerForm::cmdFixtureList_Dropdown);
    // An item's value is the fixture number from 1, as cmdFixtureList_Dropdown fills it. The pick
    // may change the boxes' texts, so they are shown again afterwards.
    connect(cmdFixtureList, &ButtonPlus::ItemClick, this, [this](const ButtonPlus::Item &item) {
        m_coordinates.pickFixture(control(), item.value);
        cmdFixtureList->setText(item.caption);
        showBoxes();
    });
    // Boxes 0 to 5 are the six coordinates and sit in grid row k + 1, below the drop-down in row
    // 0: box 0 in row 1, box 5 in row 6. Box 6 takes the whole of row 7, has no label or arrows,
    // and its typing is not passed on; showBoxes fills it.
    for (int k = 0; k < 7; ++k) {
        auto *box = new QLineEdit(m_panel);
        coordinateText[size_t(k)] = box;
        box->setObjectName(QStringLiteral("coordinateText%1").arg(k));
        if (k == 6) {
            box->setText(QStringLiteral("Text1"));
            grid->addWidget(box, 7, 0, 1, 4);
            continue;
        }
        box->setToolTip(QStringLiteral(
            "Enter Coordinates directly to change positons and press enter for the value to take effect."));
        grid->addWidget(new QLabel(QString::fromLatin1(labels[k]), m_panel), k + 1, 0);
        grid->addWidget(box, k + 1, 1);
        // Typing only keeps the text in m_coordinates.boxes; Enter makes it take effect.
        // textEdited is used because it fires for the user's typing and not for setText, so
        // showBoxes does not feed its own texts back.
        connect(box, &QLineEdit::returnPressed, this, [this, k] { coordinateText_Enter(k); });
        connect(box, &QLineEdit::textEdited, this,
                [this, k](const QString &text) { m_coordinates.boxes[size_t(k)] = text; });
        const std::pair<const char *, bool> arrows[] = {{"+", true}, {"-", false}};
        for (const auto &[caption, up] : arrows) {
            auto *button = new QToolButton(m_panel);
            button->setText(QString::fromLatin1(caption));
            grid->addWidget(button, k + 1, up ? 2 : 3);
            // The capture names up anew because C++17 does not let a lambda capture a structured
            // binding directly.
            connect(button, &QToolButton::clicked, this, [this, k, up = up] { udCoordiantes_Click(k, up); });
        }
    }
    m_panel->hide();
    layout()->addWidget(m_panel);
}

// Copies the texts from m_coordinates into the line edits, which replaces what they held. It is
// called after steps that may change those texts: a pick, a drag or an arrow.
void quillonVisualizerForm::showBoxes()
{
    for (size_t k = 0; k < coordinateText.size(); ++k)
        coordinateText[k]->setText(m_coordinates.boxes[k]);
}

// The end of a drag's path from the view: m_coordinates takes in the new place and turn of fixture
// n, then the boxes show them. objectMoved does the same for a prop, by its id.
void quillonVisualizerForm::fixtureMoved(float x, float y, float z, float rx, float ry, float rz, int16_t n)
{
    m_coordinates.fixtureMoved(control(), x, y, z, rx, ry, rz, n);
    showBoxes();
}

void quillonVisualizerForm::objectMoved(float x, float y, float z, float rx, float ry, float rz, int16_t id)
{
    m_coordinates.objectMoved(control(), x, y, z, rx, ry, rz, id);
    showBoxes();
}

void quillonVisualizerForm::coordinateText_Enter(int index)
{
    // Taken from the box again, as a text put there with setText raises no textEdited and would
    // otherwise not have reached boxes.
    m_coordinates.boxes[size_t(index)] = coordinateText[size_t(index)]->text();
    m_coordinates.enter(control(), index);
}

// Takes the box's present text first, so that a number typed but not yet entered is what the arrow
// steps from; then shows the result. The index is that of a coordinate box, 0 to 5.
void quillonVisualizerForm::udCoordiantes_Click(int index, bool up)
{
    m_coordinates.boxes[size_t(index)] = coordinateText[size_t(index)]->text();
    m_coordinates.upDown(control(), index, up);
    showBoxes();
}

// The fixtures by their list row, item k being fixture k.
void quillonVisualizerForm::cmdFixtureList_Dropdown()
{
    // The list is filled anew at each press, so it follows fixtures added or removed since. Row r
    // stands for fixture r + 1: row 0 gets value 1, and the caption "1" when no list model is
    // there to name it.
    cmdFixtureList->clearItems();
    const FixtureListModel *list = FixtureListModel::of(m_console);
    for (int r = 0; r < m_console.showModel().fixtureCount; ++r)
        cmdFixtureList->addItem(list ? list->rowText(r) : QString::number(r + 1), r + 1);
}

void quillonVisualizerForm::clkEditMode_Click()
{
    // Qt has already flipped the entry when this runs, so isChecked gives the new mode.
    m_panel->setVisible(m_editMode->isChecked());
}

// Reached from the constructor without OpenGL, or from the view's openGLFailed signal. The label
// is made once and reused. A failed view is hidden but not deleted, so control() goes on returning
// it and references handed out earlier stay valid.
void quillonVisualizerForm::showMessage()
{
    if (!m_message) {
        m_message = new QLabel(NoOpenGLText, this);
        m_message->setObjectName(QStringLiteral("noOpenGLMessage"));
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setWordWrap(true);
        layout()->addWidget(m_message);
    }
    if (m_view)
        m_view->hide();
    m_message->show();
}

// The view comes first, even when hidden after a failure; the model serves only when no view was
// made. The reference belongs to this window and must not be kept beyond it.
IVisualizerControl &quillonVisualizerForm::control() const
{
    if (m_view)
        return *m_view;
    return *m_model;
}

// Never opened before: two thirds of the screen, in its middle.
void quillonVisualizerForm::placeFirstTime()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out taskbars and the like. For 1920 by 1080 at the origin the size
    // is 1280 by 720; the centre is (959, 539), so the corner falls at (319, 179).
    const QRect free = screen->availableGeometry();
    const QSize size(free.width() * 2 / 3, free.height() * 2 / 3);
    setGeometry(QRect(free.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

int32_t quillonVisualizerForm::screenWidthTwips() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Fifteen twips to a pixel: a screen 1920 wide gives 28800, which is also the answer when
    // there is no screen.
    return (screen ? screen->geometry().width() : 1920) * 15;
}

void quillonVisualizerForm::Form_Load()
{
    // The playback manager window's icon, as the console's other windows take it.
    if (parentWidget())
        if (const auto *manager = parentWidget()->findChild<QWidget *>(QStringLiteral("frmPlayBackManager")))
            setWindowIcon(manager->windowIcon());
    if (PlaybackCommands *playbacks = PlaybackCommands::of(m_console)) {
        // The lock object lives only in this block, so it is released before the scene is loaded
        // below.
        const EngineLock::EnginePart engine; // loaded as window work, with the lock let go
        playbacks->setVisualizerVisible(true);
    }
    m_loaded = true;
    const QString failure = m_scene.load(control(), screenWidthTwips());
    m_levels.prepare(m_console.dataRoot().path());
    // An empty answer means no stored place was found. A load failure is told last, when the
    // levels are prepared and the window has its place.
    if (saveOrRestoreFormPosition(this, QStringLiteral("GET"), {}, &m_console.windowPositions()).isEmpty())
        placeFirstTime();
    if (!failure.isEmpty())
        m_console.prompter().message(failure);
}

void quillonVisualizerForm::Form_Unload()
{
    // Makes a second call harmless. The flag is cleared before anything else, so a change of
    // activation during the steps below does not write the placements back a second time.
    if (!m_loaded)
        return;
    m_loaded = false;
    followFrames(false);
    Form_LostFocus();
    m_state.myTextureCollection.clear();
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
    if (PlaybackCommands *playbacks = PlaybackCommands::of(m_console)) {
        const EngineLock::EnginePart engine;
        playbacks->setVisualizerVisible(false);
    }
}

void quillonVisualizerForm::Form_LostFocus()
{
    // The layout window is told only when writeBack reports true, and only if one is open.
    if (!m_scene.writeBack(control(), screenWidthTwips()))
        return;
    if (FixtureSelection::LayoutWindow *plan = FixtureSelection::of(m_console).layoutWindow())
        plan->setFixturePosition();
}

void quillonVisualizerForm::HiResTimer1_Timer()
{
    // The rotation timer's tick goes straight to the levels object, past the throttle that
    // frameSent uses.
    m_levels.HiResTimer1_Timer(control());
}

void quillonVisualizerForm::frameSent()
{
    // The subscription made in the constructor goes on while the window is hidden or not yet
    // loaded, so those frames are dropped here.
    if (!m_reading.m_active)
        return;
    // The view follows every display frame: the frame clock keeps that pace.
    m_console.clock().frames().keepDisplayPace(m_console.clock().monotonicMs());
    // Only asks for a reading. Several frames within one display frame lead to one call of
    // readLevels, which the throttle makes through the callback given in the constructor.
    m_levelsShown.request();
}

// The levels are read only while the window can be seen; the automatic turn's timer runs only while
// it turns.
void quillonVisualizerForm::followFrames(bool on)
{
    m_reading.m_active = on;
    if (on && m_state.autoRotateOn)
        m_rotation.start();
    else
        m_rotation.stop();
}

void quillonVisualizerForm::changeRoomSize(float &height, float &width, float &length)
{
    m_scene.changeRoomSize(control(), height, width, length);
}

void quillonVisualizerForm::refreshObjectCollection()
{
    m_scene.refreshObjectCollection(control());
}

void quillonVisualizerForm::roomSizeClick_Click()
{
    // The dialog hangs on this window's parent where there is one, so it is not destroyed with
    // this window. The connection names this window as its context, so Qt drops it when the window
    // goes and a later OK does not call into a deleted object.
    auto *dialog = new roomSize(m_console, parentWidget() ? parentWidget() : this);
    connect(dialog, &roomSize::roomSizeChosen, this, [this](float height, float width, float depth) {
        changeRoomSize(height, width, depth);
    });
    dialog->Form_Load(control());
    dialog->show();
    Formontop::setFormOnTop(dialog, true);
    dialog->raise();
}

void quillonVisualizerForm::loadNewObjectClick_Click()
{
    // Unlike the room dialog it is a child of this window, because it is handed control(), which
    // ends with the window.
    auto *dialog = new frmInsertObject(m_console, m_state, control(), this);
    dialog->Form_Load();
    dialog->move(pos() - QPoint(33, 33));
    dialog->show();
    Formontop::setFormOnTop(dialog, true);
    dialog->raise();
}

void quillonVisualizerForm::deleteKey()
{
    // Made at the first deletion and kept as a child for later ones. It is only handed over here;
    // the deletion decides when to show and hide it.
    if (!m_deleteStatus)
        m_deleteStatus = new frmObjectDeleteStatus(this);
    VisualiserObjects(m_console.mainState(), m_console.showModel(), m_state, m_console.prompter(),
                      m_console.dataRoot().path())
        .deleteSelectedObject(control(), m_scene, m_deleteStatus);
}

void quillonVisualizerForm::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is left out so that holding the key down deletes one prop, not a row of them.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        deleteKey();
        return;
    }
    QWidget::keyPressEvent(event);
}

void quillonVisualizerForm::view(float first, float second, float third)
{
    VisualiserScene::setCameraView(control(), first, second, third);
    // The turn is ended along with the camera change, or the next tick would move the camera away
    // from the chosen view.
    m_state.autoRotateOn = false;
    m_rotation.stop();
}

void quillonVisualizerForm::autoRotate_Click()
{
    // The wish is kept in the shared state, so it outlives this window. Passing the present
    // m_active on starts the timer only if the window is shown; otherwise the next showEvent does.
    m_state.autoRotateOn = true;
    followFrames(m_reading.m_active);
}

void quillonVisualizerForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        followFrames(true);
}

void quillonVisualizerForm::hideEvent(QHideEvent *event)
{
    followFrames(false);
    QWidget::hideEvent(event);
}

void quillonVisualizerForm::closeEvent(QCloseEvent *event)
{
    // Unloading has to happen here, while the view and scene still exist, because the destructor
    // writes nothing back. The deletion itself is put off, as this handler is still running on the
    // object.
    Form_Unload();
    event->accept();
    EngineLock::deleteLaterAsWindowWork(this);
}

void quillonVisualizerForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes both on gaining and on losing activation; isActiveWindow tells them
    // apart. Before loading and after unloading there is nothing to write back.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_loaded)
        Form_LostFocus();
}
