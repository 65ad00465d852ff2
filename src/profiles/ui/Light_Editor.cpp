/*
 * Lays out the fixture editor window and ties its widgets to the ProfileEditorModel, which holds
 * the state. User actions go to a model handler, and as a rule refresh() then copies the model's
 * texts, colours and visibility back into the widgets. Pictures and the file list are reloaded
 * only when they differ from what is remembered as shown. Keys, focus changes and mouse presses on
 * watched widgets are caught in eventFilter(). The function menu, the name box and the range
 * editor follow the current grid row through placeOverRow(). Closing runs Form_Unload(), saves the
 * position and deletes the window.
 */
#include "profiles/ui/Light_Editor.h"
#include "core/PicturesBeside.h"
#include "core/ui/TableRows.h"
#include "core/ui/ScrollPage.h"
#include "core/ui/FormPosition.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include "profiles/FixtureLibraryBrowser.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorModel.h"
#include "profiles/ProfileTestOutput.h"
#include "profiles/ProfileVocabulary.h"
#include "profiles/RangeEditorModel.h"
#include "profiles/ui/ManufacturerFolderList.h"
#include "profiles/ui/RangeEditorPanel.h"
#include "profiles/ui/EditorKeyCodes.h"
#include "platform/EngineLock.h"
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The window is refreshed after nearly every action, also while someone types. Setting an equal
// text again would send the cursor to the end and drop the selection and undo steps.
void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int x, int y, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, y, width, 22);
    return edit;
}

void label(QWidget *parent, const QString &text, int x, int y, int width = 100)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, width, 22);
}

// A button's face in a colour number, set only when it changes.
void setFaceColour(QPushButton *button, uint32_t colour)
{
    // With red in the low byte, 255 becomes "#ff0000". Comparing the finished sheet avoids a
    // needless restyling of the button on each refresh().
    const QString sheet = QStringLiteral("background-color: %1").arg(BgrColour::toColor(int(colour)).name());
    if (button->styleSheet() != sheet)
        button->setStyleSheet(sheet);
}

// Shared by the grid, the folder and file lists beside it and the minimum height in
// keepFieldsInSight().
constexpr int GridTop = 120;

} // namespace

Light_Editor::Light_Editor(ProfileEditorModel &model, WindowPositionStore *positions, QWidget *parent)
    : QMainWindow(parent), m_model(model), m_positions(positions)
{
    setObjectName(QStringLiteral("Light_Editor"));
    setWindowTitle(QStringLiteral("Fixture Editor"));
    // An accepted close deletes the object, so the destructor runs and a holder of a pointer needs
    // something like the host's QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    takePlaybackManagerIcon();
    // The fields, the grid and the browser stand at fixed places: on a small screen they scroll.
    auto *body = new ScrollPage(*this);
    m_central = body->page();
    resize(900, 600);
    buildFields();
    // Comes before buildDropDowns(), which puts its controls on the grid's viewport.
    buildGrid();
    buildDropDowns();
    buildBrowser();
    buildMenus();
    readPictures();
    body->fitPageToControls();
    keepFieldsInSight(*body);
    // The range editor is used by refresh() without a check, so it has to exist before
    // connectModel() lets the model's signals in.
    rangeEditor = new RangeEditorPanel(m_model, m_central);
    connect(rangeEditor, &RangeEditorPanel::edited, this, &Light_Editor::refresh);
    connectModel();
    // Runs with the signals connected, so whatever the model emits while loading reaches this
    // window. The folder list and the manufacturer menu read the model's data and are filled
    // afterwards.
    m_model.Form_Load();
    dirManufacturers->setRoot(m_model.browser().dirManufacturers);
    fillManufacturers();
    // Placed after keepFieldsInSight(), because the placement may shrink the window down to its
    // minimum size.
    saveOrRestoreFormPosition(this, QStringLiteral("GET"), {}, m_positions);
    refresh();
}

void Light_Editor::readPictures()
{
    m_imageReading = new PicturesBeside(QSize(256, 256), this);
    m_imageReading->setObjectName(QStringLiteral("fixturePicture"));
    m_logoReading = new PicturesBeside(QSize(256, 256), this);
    m_logoReading->setObjectName(QStringLiteral("makerPicture"));
    // A refresh merely calls pick(); the picture comes back through this signal, and until then
    // the label keeps what it showed.
    connect(m_imageReading, &PicturesBeside::arrived, this, [this](const QString &, const QImage &picture) {
        Image1->setPixmap(QPixmap::fromImage(picture));
    });
    connect(m_logoReading, &PicturesBeside::arrived, this, [this](const QString &, const QImage &picture) {
        cmdSelectManufacturer->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    });
}

// The model is only referenced, not owned, and the host goes on using it after the window is gone,
// so the output timer has to be stopped here.
Light_Editor::~Light_Editor()
{
    m_model.testOutput().tmrOutput().stop();
    m_model.windowVisible = false;
}

// The window placement makes room for a window by shrinking it, down to its minimum size: without
// one the editor could open as a sliver showing a single channel row. Where the screen holds the
// whole page (with room to spare for the top bar and a frame), that is the least: the channel rows
// and "Select Current Fixture to Patch" in sight without scrolling. On a smaller screen the fields
// and the first channels of the grid stay in sight; the rest scrolls.
void Light_Editor::keepFieldsInSight(const ScrollPage &body)
{
    constexpr int RowsInSight = 6;
    // The table still has no rows when the constructor gets here, so the height is asked for by
    // row count.
    const int grid = tableHeightForRows(*LoadLightGrid, RowsInSight);
    // The menus, the frame and the horizontal bar (the narrower window a new profile asks for shows it).
    const int around = menuBar()->sizeHint().height() + 2 * body.frameWidth() +
                       body.horizontalScrollBar()->sizeHint().height();
    const int whole = around + body.page()->minimumHeight();
    const QScreen *shown = screen();
    // A page needing 620 pixels in all fits an available height of 1080 (limit 864) but not one of
    // 720 (limit 576); there the minimum falls back to the top fields plus six rows. With no
    // screen known the smaller minimum is used too.
    const bool screenHoldsIt = shown && whole <= shown->availableGeometry().height() * 4 / 5;
    setMinimumHeight(screenHoldsIt ? whole : around + GridTop + grid);
}

void Light_Editor::takePlaybackManagerIcon()
{
    // The editor wears the playback manager's icon; found by name, as the engine's windows are
    // none of this window's business.
    if (!parentWidget())
        return;
    if (const auto *manager = parentWidget()->findChild<QWidget *>(QStringLiteral("frmPlayBackManager")))
        setWindowIcon(manager->windowIcon());
}

void Light_Editor::buildFields()
{
    label(m_central, QStringLiteral("Channels used:"), 8, 8);
    txtFields0 = lineEdit(m_central, "txtFields0", 110, 8, 50);
    label(m_central, QStringLiteral("Fixture Name:"), 180, 8);
    txtFields1 = lineEdit(m_central, "txtFields1", 280, 8, 260);
    label(m_central, QStringLiteral("Beam Angle:"), 8, 36);
    txtBeamAngle = lineEdit(m_central, "txtBeamAngle", 110, 36, 50);
    label(m_central, QStringLiteral("Degrees"), 164, 36, 60);
    label(m_central, QStringLiteral("Pan Range:"), 240, 36);
    txtPanRange = lineEdit(m_central, "txtPanRange", 320, 36, 50);
    label(m_central, QStringLiteral("Degrees"), 374, 36, 60);
    label(m_central, QStringLiteral("Tilt Range:"), 450, 36);
    txtTiltRange = lineEdit(m_central, "txtTiltRange", 530, 36, 50);
    label(m_central, QStringLiteral("Degrees"), 584, 36, 60);
    label(m_central, QStringLiteral("Fixture Type:"), 8, 72);
    label(m_central, QStringLiteral("On Start Channel"), 336, 72, 110);
    txtStartChannel = lineEdit(m_central, "txtStartChannel", 446, 72, 50);
    // The position here is temporary: placeOverRow() puts this box just above the range editor.
    txtEnterDmxValue = lineEdit(m_central, "txtEnterDmxValue", 0, 0, 40);
    txtEnterDmxValue->setToolTip(QStringLiteral("DMX test Value Out. Enter a Direct DMX test Valeu Here."));
    cmdTestProfile = new QPushButton(QStringLiteral("Test Profile"), m_central);
    cmdTestProfile->setObjectName(QStringLiteral("cmdTestProfile"));
    cmdTestProfile->setGeometry(502, 70, 110, 26);
    connect(cmdTestProfile, &QPushButton::clicked, this, [this] {
        m_model.testOutput().cmdTestProfile_Click();
        refresh();
    });
    // The sweep shows its level in the box without redrawing the window.
    connect(&m_model.testOutput(), &ProfileTestOutput::levelShown, this,
            [this] { setTextIfChanged(txtEnterDmxValue, m_model.txtEnterDmxValue); });
    Image1 = new QLabel(m_central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(270, 62, 48, 48);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    // These boxes report their keys through eventFilter() to numericKey(), which needs both press
    // and release. The picture label below has no clicked signal, so it is watched for its mouse
    // press instead.
    for (QLineEdit *box : {txtBeamAngle, txtPanRange, txtTiltRange, txtStartChannel, txtEnterDmxValue})
        box->installEventFilter(this);
    Image1->installEventFilter(this);
    // Only typing emits textEdited, so the texts that refresh() sets do not run this handler
    // again.
    connect(txtFields0, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_model.txtFields_Change(0, t);
        refresh();
    });
    connect(txtFields1, &QLineEdit::textEdited, this, [this](const QString &t) { m_model.txtFields_Change(1, t); });
    txtFields0->installEventFilter(this);
    txtFields1->installEventFilter(this);
}

void Light_Editor::buildGrid()
{
    LoadLightGrid = new QTableWidget(m_central);
    LoadLightGrid->setObjectName(QStringLiteral("LoadLightGrid"));
    LoadLightGrid->setColumnCount(2);
    LoadLightGrid->horizontalHeader()->hide();
    LoadLightGrid->verticalHeader()->hide();
    LoadLightGrid->setColumnWidth(0, Twips::toPixels(1800));
    LoadLightGrid->setColumnWidth(1, Twips::toPixels(2500));
    // Editing in the cells is off; Combo1 and txtChannelProperty lie over the function cell for
    // that.
    LoadLightGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LoadLightGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    LoadLightGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click near the grid's edge must not scroll after the release: the scroll would hide the
    // range editor the click has just shown.
    LoadLightGrid->setAutoScroll(false);
    // The width is built from the same two column widths as above, so change them together.
    LoadLightGrid->setGeometry(8, GridTop, Twips::toPixels(1800) + Twips::toPixels(2500) + 22, 440);
    connect(LoadLightGrid, &QTableWidget::cellClicked, this, [this](int row, int) {
        m_model.LoadLightGrid_Click(row);
        refresh();
    });
    // The floating controls are placed from the row's visible rectangle, so a scroll step needs a
    // refresh() to move them along.
    connect(LoadLightGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_model.LoadLightGrid_Scroll();
        refresh();
    });
    // The position is given in viewport coordinates, hence the mapping from the viewport and not
    // from the table.
    connect(LoadLightGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        clkeditPropertyMenu->popup(LoadLightGrid->viewport()->mapToGlobal(at));
    });
}

void Light_Editor::buildDropDowns()
{
    comboFixtureType = new QPushButton(m_central);
    comboFixtureType->setObjectName(QStringLiteral("comboFixtureType"));
    comboFixtureType->setGeometry(110, 70, 150, 26);
    auto *types = new QMenu(comboFixtureType);
    for (const QString &type : ProfileVocabulary::fixtureTypeNames()) {
        types->addAction(type, this, [this, type] {
            m_model.comboFixtureType_ItemClick(type);
            refresh();
        });
    }
    comboFixtureType->setMenu(types);

    // As a child of the viewport the button takes visualRect() coordinates directly and is clipped
    // when its row scrolls out of sight.
    Combo1 = new QPushButton(LoadLightGrid->viewport());
    Combo1->setObjectName(QStringLiteral("Combo1"));
    auto *functions = new QMenu(Combo1);
    const QStringList &names = ProfileVocabulary::channelFunctions();
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        functions->addAction(name, this, [this, i, name] {
            // The model counts the functions from 1: the first name is passed as 1, not 0.
            m_model.Combo1_ItemClick(i + 1, name);
            refresh();
        });
    }
    // Emitted whenever the menu closes, with or without a choice, so leaving it by Escape is
    // handled here too.
    connect(functions, &QMenu::aboutToHide, this, EngineLock::asEnginePart([this] {
        m_model.Combo1_CloseUp();
        refreshGrid();
    }));
    // After a choice the caption is committed (flag 0): into the cell, or the channel's field.
    connect(functions, &QMenu::triggered, this, [this] {
        m_model.Combo1_Commit(0);
        refresh();
    });
    Combo1->setMenu(functions);

    txtChannelProperty = new QLineEdit(LoadLightGrid->viewport());
    txtChannelProperty->setObjectName(QStringLiteral("txtChannelProperty"));
    txtChannelProperty->installEventFilter(this);
    // Keeps the model's copy current while typing; otherwise the next refresh() would put the old
    // text back.
    connect(txtChannelProperty, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_model.txtChannelProperty = t; });
}

void Light_Editor::buildBrowser()
{
    FixtureLibraryBrowser &b = m_model.browser();
    cmdSelectManufacturer = new QToolButton(m_central);
    cmdSelectManufacturer->setObjectName(QStringLiteral("cmdSelectManufacturer"));
    cmdSelectManufacturer->setToolTip(FixtureLibraryBrowser::ManufacturerToolTip);
    cmdSelectManufacturer->setPopupMode(QToolButton::InstantPopup);
    cmdSelectManufacturer->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cmdSelectManufacturer->setIconSize(QSize(180, 60));
    cmdSelectManufacturer->setGeometry(680, 8, 200, 96);
    cmdSelectManufacturer->setMenu(new QMenu(cmdSelectManufacturer));

    dirManufacturers = new ManufacturerFolderList(m_central);
    dirManufacturers->setGeometry(680, GridTop, 200, 150);
    connect(dirManufacturers, &ManufacturerFolderList::folderChosen, this, [this, &b](const QString &folder) {
        // The handler takes no argument, so the folder has to be stored in the browser before
        // dirManufacturers_Change() is called.
        b.dirManufacturers = folder;
        b.dirManufacturers_Change();
        refresh();
    });

    fileFixture = new QListWidget(m_central);
    fileFixture->setObjectName(QStringLiteral("fileFixture"));
    fileFixture->setToolTip(FixtureLibraryBrowser::FileListToolTip);
    fileFixture->setGeometry(680, GridTop + 156, 200, 244);
    // The rows stand in the order of b.fileFixtureFiles, so the row number is also the index into
    // that list.
    connect(fileFixture, &QListWidget::itemClicked, this, [this, &b](QListWidgetItem *item) {
        b.fileFixture_Click(fileFixture->row(item));
        refresh();
    });

    cmdLoadIT = new QPushButton(FixtureLibraryBrowser::LoadCaption, m_central);
    cmdLoadIT->setObjectName(QStringLiteral("cmdLoadIT"));
    cmdLoadIT->setToolTip(FixtureLibraryBrowser::LoadToolTip);
    cmdLoadIT->setGeometry(680, GridTop + 408, 200, 28);
    connect(cmdLoadIT, &QPushButton::clicked, this, [this, &b] {
        b.cmdLoadIT_Click();
        refresh();
    });
}

void Light_Editor::fillManufacturers()
{
    QMenu *menu = cmdSelectManufacturer->menu();
    menu->clear();
    for (const auto &[path, caption] : m_model.manufacturers) {
        // Copied by value into the action, as the loop variable is gone when the entry is chosen.
        const QString name = caption;
        menu->addAction(name, this, [this, name] {
            m_model.browser().cmdSelectManufacturer_ItemClick(name);
            refresh();
        });
    }
}

void Light_Editor::refreshBrowser()
{
    const FixtureLibraryBrowser &b = m_model.browser();
    cmdSelectManufacturer->setText(b.cmdSelectManufacturerCaption);
    // Picking only on a new path keeps refresh() from loading the same picture again and again. An
    // empty path clears the icon at once, without waiting for the reader.
    if (b.cmdSelectManufacturerPicture != m_shownLogo) {
        m_shownLogo = b.cmdSelectManufacturerPicture;
        m_logoReading->pick(m_shownLogo);
        if (m_shownLogo.isEmpty())
            cmdSelectManufacturer->setIcon(QIcon());
    }
    // Refilling drops the selection and the scroll position, so it happens only for a new file
    // list, and the current row is set again afterwards. Setting the row in code does not emit
    // itemClicked, so fileFixture_Click() is not run by it.
    if (b.fileFixtureFiles != m_shownFiles) {
        m_shownFiles = b.fileFixtureFiles;
        fileFixture->clear();
        fileFixture->addItems(m_shownFiles);
    }
    if (fileFixture->currentRow() != b.fileFixtureListIndex)
        fileFixture->setCurrentRow(b.fileFixtureListIndex);
    cmdLoadIT->setEnabled(b.cmdLoadITEnabled);
    setFaceColour(cmdLoadIT, b.cmdLoadITColor);
}

void Light_Editor::buildMenus()
{
    ProfileCommands &c = m_model.commands();
    // Wraps a command so that refresh() follows it. The wrapper keeps a copy of the inner lambda,
    // whose c refers to the commands object itself and not to this function's local name, so it
    // stays usable after buildMenus() returns.
    auto run = [this](auto call) {
        return [this, call] {
            call();
            refresh();
        };
    };
    fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    fileMenu->addAction(QStringLiteral("Save Fixture"), this, run([&c] { c.Save_Fixture_Click(); }));
    fileMenu->addAction(QStringLiteral("Edit Fixture"), this, run([&c] { c.Edit_Fixture_Click(); }));
    fileMenu->addAction(QStringLiteral("Import DDL Profile"), this, run([&c] { c.importDDLClick_Click(); }))
        ->setVisible(false);
    fileMenu->addAction(QStringLiteral("Import DDL and Load Fixture"), this,
                        run([&c] { c.importDDLAndLoadFixture_Click(); }))
        ->setVisible(false);
    fileMenu->addAction(QStringLiteral("Load New Fixture"), this, run([&c] { c.loadNewFixture_Click(); }));
    fileMenu->addAction(QStringLiteral("Load Current Fixture"), this, run([&c] { c.Load_Fixture_Click(); }))
        ->setVisible(false);
    fileMenu->addAction(QStringLiteral("Create New Fixture Profile"), this, run([&c] { c.New_fixture_Click(); }));
    fileMenu->addAction(QStringLiteral("Change Icon"), this, run([this] { m_model.changeicon_Click(); }));
    fileMenu->addAction(QStringLiteral("Close Editor"), this, [&c] { c.Close_Editor_Click(); });

    clkeditPropertyMenu = new QMenu(QStringLiteral("Edit Property Menu"), this);
    QMenu *m = clkeditPropertyMenu;
    m->addAction(QStringLiteral("Copy Current Channels Properties"), this,
                 run([this] { m_model.clkCopyChannelProperties_Click(); }));
    m->addAction(QStringLiteral("Paste Channel Properies in Memory"), this,
                 run([this] { m_model.clkPasteChannelProperties_Click(); }));
    m->addSeparator();
    // Kept in a member, like the two save and create entries below, because refresh() shows or
    // hides it from the model's flags.
    clkLoadNewFixture = m->addAction(QStringLiteral("Load/Patch New Fixture"), this,
                                     run([&c] { c.clkLoadNewFixture_Click(); }));
    m->addSeparator();
    clkCreateNewFixtureProfile = m->addAction(QStringLiteral("Create New Fixture Profile"), this,
                                              run([&c] { c.clkCreateNewFixtureProfile_Click(); }));
    m->addSeparator();
    clkSaveFixtureToFile = m->addAction(QStringLiteral("Save Profile to FILE"), this,
                                        run([&c] { c.clkSaveFixtureToFile_Click(); }));
    m->addSeparator();
    m->addAction(QStringLiteral("Update Loaded Fixture Profile"), this, run([&c] { c.upadteprofileclick_Click(); }));
}

void Light_Editor::connectModel()
{
    connect(&m_model, &ProfileEditorModel::changed, this, &Light_Editor::refresh);
    // Going through close() means closeEvent() runs, so a close asked for by the model also calls
    // Form_Unload() and saves the position.
    connect(&m_model, &ProfileEditorModel::unloadRequested, this, &QWidget::close);
    // When the box gains the focus, eventFilter() sees the FocusIn and reports
    // txtFields_GotFocus(0) to the model.
    connect(&m_model, &ProfileEditorModel::countFieldFocusRequested, this, [this] { txtFields0->setFocus(); });
    connect(&m_model, &ProfileEditorModel::windowWidthRequested, this, &Light_Editor::setWidthTwips);
}

void Light_Editor::setWidthTwips(int twips)
{
    resize(Twips::toPixels(twips), height());
}

// ---- showing the model ---------------------------------------------------------------------------------

void Light_Editor::refreshGrid()
{
    const auto &rows = m_model.LoadLightGrid;
    if (LoadLightGrid->rowCount() != int(rows.size()))
        LoadLightGrid->setRowCount(int(rows.size()));
    // Items are created the first time a cell is reached and belong to the table from then on.
    // Later passes change only texts that differ, which spares repainting.
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < 2; ++c) {
            const QString &text = c == 0 ? rows[size_t(r)].label : rows[size_t(r)].function;
            QTableWidgetItem *item = LoadLightGrid->item(r, c);
            if (!item)
                LoadLightGrid->setItem(r, c, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    }
}

void Light_Editor::placeOverRow()
{
    // With no valid row the controls stay where they were; whether they are seen is decided in
    // refresh().
    const int row = m_model.gridRow;
    if (row < 0 || row >= LoadLightGrid->rowCount())
        return;
    const QRect cell = LoadLightGrid->visualRect(LoadLightGrid->model()->index(row, 1));
    // Leaves a strip of the cell free at the right, but never makes the button narrower than 20
    // pixels.
    Combo1->setGeometry(cell.x(), cell.y(), std::max(20, cell.width() - Twips::toPixels(100)), cell.height());
    txtChannelProperty->setGeometry(cell);
    // The range editor is a child of the page, not of the viewport, so the row's top is converted.
    // With a page 560 high and a range editor 200 high, a row at 400 gives a top of 360.
    const QPoint rowTop = LoadLightGrid->viewport()->mapTo(m_central, QPoint(0, cell.y()));
    // Beside the row, but never below the window's edge for the last rows of the grid.
    const int top = std::min(rowTop.y(), m_central->height() - rangeEditor->height());
    rangeEditor->move(LoadLightGrid->geometry().right() + 6, top);
    txtEnterDmxValue->move(rangeEditor->x() + 112, top - txtEnterDmxValue->height());
}

void Light_Editor::refresh()
{
    // A handler must store what was typed in the model before calling this, or the older text is
    // written back over it.
    ProfileEditorModel &m = m_model;
    setTextIfChanged(txtFields0, m.txtFields[0]);
    setTextIfChanged(txtFields1, m.txtFields[1]);
    txtFields0->setReadOnly(m.fieldsLocked);
    txtFields1->setReadOnly(m.fieldsLocked);
    setTextIfChanged(txtBeamAngle, m.txtBeamAngle);
    setTextIfChanged(txtPanRange, m.txtPanRange);
    setTextIfChanged(txtTiltRange, m.txtTiltRange);
    setTextIfChanged(txtStartChannel, m.txtStartChannel);
    setTextIfChanged(txtEnterDmxValue, m.txtEnterDmxValue);
    setTextIfChanged(txtChannelProperty, m.txtChannelProperty);
    comboFixtureType->setText(m.comboFixtureType);
    Combo1->setText(m.Combo1Caption);
    Image1->setToolTip(m.imageToolTip);
    if (m.imageFile != m_shownImage) {
        m_shownImage = m.imageFile;
        m_imageReading->pick(m_shownImage);
        if (m_shownImage.isEmpty())
            Image1->setPixmap(QPixmap());
    }
    // The rows must be up to date before the controls are placed, as a changed row count can make
    // gridRow valid or invalid.
    refreshGrid();
    placeOverRow();
    Combo1->setVisible(m.Combo1Visible);
    // Hiding the focused name box would pass the focus on as a Tab does, and the grid would move
    // its current cell to the next channel while the range editor still edits this one.
    if (!m.txtChannelPropertyVisible && txtChannelProperty->hasFocus())
        LoadLightGrid->setFocus(Qt::OtherFocusReason);
    txtChannelProperty->setVisible(m.txtChannelPropertyVisible);
    rangeEditor->setVisible(m.rangeEditorVisible);
    txtEnterDmxValue->setVisible(m.txtEnterDmxValueVisible);
    rangeEditor->refresh();
    fileMenu->menuAction()->setVisible(m.fileMenuVisible);
    clkCreateNewFixtureProfile->setVisible(m.clkCreateNewFixtureProfileVisible);
    clkLoadNewFixture->setVisible(m.clkLoadNewFixtureVisible);
    clkSaveFixtureToFile->setVisible(m.clkSaveFixtureToFileVisible);
    setFaceColour(cmdTestProfile, m.testOutput().cmdTestProfileColor);
    refreshBrowser();
}

// ---- keys and clicks -----------------------------------------------------------------------------------

bool Light_Editor::numericKey(QObject *watched, QEvent *event)
{
    using Box = ProfileEditorModel::NumericBox;
    const std::pair<QLineEdit *, Box> boxes[] = {{txtBeamAngle, Box::BeamAngle},
                                                 {txtPanRange, Box::PanRange},
                                                 {txtTiltRange, Box::TiltRange},
                                                 {txtStartChannel, Box::StartChannel},
                                                 {txtEnterDmxValue, Box::EnterDmxValue}};
    for (const auto &[edit, box] : boxes) {
        if (watched != edit)
            continue;
        auto *key = static_cast<QKeyEvent *>(event);
        // A reference into the model: the box's text goes in, the handler may change it, and the
        // result is written back to the box.
        QString &text = m_model.numericBoxText(box);
        text = edit->text();
        // The filter runs before the box handles the key, so at a press the text is still the one
        // without the new character, and at a release it already contains it. Auto-repeat releases
        // are skipped, so a held key reports one release.
        if (event->type() == QEvent::KeyPress)
            m_model.numericKeyDown(box, editorKeyCode(key));
        else if (!key->isAutoRepeat())
            m_model.numericKeyUp(box, editorKeyCode(key));
        setTextIfChanged(edit, text);
        return false;
    }
    return false;
}

bool Light_Editor::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // A key press in this box falls through to numericKey(), which finds no match and lets it
        // pass on to the box.
        if (watched == txtChannelProperty && type == QEvent::KeyRelease) {
            m_model.txtChannelProperty = txtChannelProperty->text();
            m_model.txtChannelProperty_KeyUp(editorKeyCode(static_cast<QKeyEvent *>(event)));
            refresh();
            return false;
        }
        return numericKey(watched, event);
    }
    if (type == QEvent::MouseButtonPress) {
        if (watched == Image1) {
            m_model.Image1_Click();
            refresh();
            return true;
        }
        if (watched == txtChannelProperty)
            m_model.txtChannelProperty_Click();
        else if (watched == txtEnterDmxValue) {
            // Taken over first, so that the refresh() below does not replace what is in the box
            // with the model's older text.
            m_model.txtEnterDmxValue = txtEnterDmxValue->text();
            m_model.txtEnterDmxValue_Click();
        }
        refresh();
    } else if (type == QEvent::FocusIn && (watched == txtFields0 || watched == txtFields1)) {
        m_model.txtFields_GotFocus(watched == txtFields0 ? 0 : 1);
        refresh();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Light_Editor::closeEvent(QCloseEvent *event)
{
    // The close is accepted whatever Form_Unload() does, so it cannot keep the window open. The
    // position is saved while the window still exists; deletion follows through WA_DeleteOnClose.
    m_model.Form_Unload();
    saveOrRestoreFormPosition(this, QStringLiteral("set"), {}, m_positions);
    event->accept();
}
