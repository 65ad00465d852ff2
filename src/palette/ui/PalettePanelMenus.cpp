/*
 * Builds the right-click menus of the palette window and carries out their commands. The menus are
 * found again by object name when popup opens one, and the commands then work on the button
 * pressed last, through pressedButtonIndex and pressedPresetFile in PaletteState, so a press has
 * to set these before its menu opens. Commands on groups and on the button arrangement go to the
 * parts that own them; the others run here, with deletions passing through sendToTrash and
 * regenerations through createPalletes. A command that changes files rebuilds the panel or tab
 * afterwards, so the buttons match the disk.
 */
#include "palette/ui/PalettePanelMenus.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/UserModeLock.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/FormControls.h"
#include "core/ui/frmWorkingDialog.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/PaletteState.h"
#include "palette/ui/PaletteGroupTab.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PresetArrangement.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "presets/PresetNames.h"
#include "presets/clsPalettePreset.h"
#include "presets/ui/PresetWindows.h"
#include "presets/ui/frmAddPreset.h"
#include "presets/ui/frmShowPresetData.h"
#include "programming/ui/MainSequenceCommands.h"
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>

PalettePanelMenus::PalettePanelMenus(PaletteWindow &window)
    : QObject(&window.widget()), m_window(window), m_rgb(window.console().hooks().slot<PaletteRgbEffectPanel>()),
      m_shapes(window.console().hooks().slot<PaletteShapePanel>())
{
    setObjectName(QStringLiteral("PalettePanelMenus"));
    buildMenus();
}

// The window's widget is the parent, which both owns the menu and lets menu() find it among the
// direct children by this name.
QMenu *PalettePanelMenus::addMenu(const char *name, const char *title)
{
    auto *m = new QMenu(QLatin1String(title), &m_window.widget());
    m->setObjectName(QLatin1String(name));
    return m;
}

QAction *PalettePanelMenus::addItem(QMenu *menu, const char *name, const QString &caption,
                                    void (PalettePanelMenus::*command)())
{
    QAction *a = menu->addAction(caption, this, command);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Takes a lambda, for commands that belong to the window or another of its parts; the overload
// above takes the member functions of this class.
QAction *PalettePanelMenus::addItem(QMenu *menu, const char *name, const QString &caption, std::function<void()> command)
{
    QAction *a = menu->addAction(caption, this, std::move(command));
    a->setObjectName(QLatin1String(name));
    return a;
}

void PalettePanelMenus::buildMenus()
{
    // The lambdas below capture w by reference. It names the window itself and no local object, so
    // it stays valid after buildMenus returns, for as long as the window lives.
    PaletteWindow &w = m_window;
    QMenu *video = addMenu("Video", "Video");
    addItem(video, "clkDeleteVideoPreset", QStringLiteral("Delete Video Preset"), &PalettePanelMenus::clkDeleteVideoPreset_Click);

    QMenu *preset = addMenu("clkPresetMenu", "Preset Menu");
    addItem(preset, "clkAddPreset", QStringLiteral("Add Preset on Current Palette From CURRENT Look"),
            [&w] { w.clkAddPreset_Click(); });
    addItem(preset, "clkCreatePalettesFiles",
            QStringLiteral("Re-Generate Palette Presets from Current Fixture Profile Information"),
            &PalettePanelMenus::clkCreatePalettesFiles_Click);
    addItem(preset, "updateSequences",
            QStringLiteral("Re-Create all assigned Sequences With updated Palete Preset information"),
            [&w] { w.updateSequences_Click(); });
    addItem(preset, "clkShowPresetDataList", QStringLiteral("Show Preset Data List"),
            &PalettePanelMenus::clkShowPresetDataList_Click)
        ->setCheckable(true);

    QMenu *button = addMenu("clkPresetMenuButton", "Preset Menu Button");
    QAction *del = addItem(button, "clkDeletePreset", QStringLiteral("Delete Preset"), &PalettePanelMenus::clkDeletePreset_Click);
    addItem(button, "clkPresetCurrentLook", QStringLiteral("Re-Save Preset USING Current Look"),
            &PalettePanelMenus::clkPresetCurrentLook_Click);
    addItem(button, "clkChangePresetrepresetation", QStringLiteral("Change/Edit  Preset Representation"),
            &PalettePanelMenus::clkChangePresetrepresetation_Click);
    addItem(button, "clkCreateButtonFromPreset", QStringLiteral("Create Button From This Preset"),
            &PalettePanelMenus::clkCreateButtonFromPreset_Click);
    addItem(button, "clkMovePresetPosition", QStringLiteral("Move Preset Position"),
            [&w] { w.arrangement().clkMovePresetPosition_Click(); });
    addItem(button, "clkResetPresetPositions", QStringLiteral("Reset Preset Button Positions"),
            [&w] { w.arrangement().clkResetPresetPositions_Click(); });
    // A second way to the command of clkCreatePalettesFiles in the preset menu. The object names
    // differ, so action() can tell the two items apart.
    addItem(button, "clkRegenPresets", QStringLiteral("Auto Regenerate All Presets from Fixture Profile Information"),
            &PalettePanelMenus::clkCreatePalettesFiles_Click);

    QMenu *rgb = addMenu("clkRGBMenu", "RGB Menu");
    addItem(rgb, "clkDeleteRGBProfile", QStringLiteral("Delete RGB Profile"), &PalettePanelMenus::clkDeleteRGBProfile_Click);
    addItem(rgb, "clkEditRGBProfile", QStringLiteral("Edit RGB Profile"), &PalettePanelMenus::clkEditRGBProfile_Click);
    // Hidden from the popup, yet still found by action() under its name.
    addItem(rgb, "clkViewMatrix", QStringLiteral("Calvero Matrix"), &PalettePanelMenus::clkViewMatrix_Click)
        ->setVisible(false);
    addItem(rgb, "clkShowRGBEditor", QStringLiteral("View RGD Editor"), &PalettePanelMenus::clkShowRGBEditor_Click);

    QMenu *groups = addMenu("clkGroups", "Groups Menu");
    QAction *delGroup = addItem(groups, "clkDeleteGroup", QStringLiteral("Delete Group"),
                                [&w] { w.groupTab().clkDeleteGroup_Click(); });
    addItem(groups, "clkRenameGroup", QStringLiteral("Rename Group"), [&w] { w.groupTab().clkRenameGroup_Click(); });
    addItem(groups, "clkCreateGroupFromSelectedFixtures", QStringLiteral("Create Group From Selected Fixtures"),
            [&w] { w.groupTab().clkCreateGroupFromSelectedFixtures_Click(); });

    QMenu *shapes = addMenu("clkShapes", "Shapes Menu");
    addItem(shapes, "clkDeleteShapeShortcut", QStringLiteral("Delete Shape Shortcut"),
            &PalettePanelMenus::clkDeleteShapeShortcut_Click);

    // Starts without items, and popup opens no empty menu, so asking for this one shows nothing
    // until something adds an action.
    addMenu("clkFixtureList", "FixturList");

    // The lock works on the actions themselves, which is why the pointers of these two delete
    // items were kept above.
    UserModeLock &lock = UserModeLock::of(m_window.console());
    lock.registerAction(UserModeLock::PaletteDeletePreset, del);
    lock.registerAction(UserModeLock::PaletteDeleteGroup, delGroup);
}

QMenu *PalettePanelMenus::menu(const QString &name) const
{
    return m_window.widget().findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

QAction *PalettePanelMenus::action(const QString &name) const
{
    // Searches at all depths, unlike menu(): the actions are children of their menus, not of the
    // window's widget.
    return m_window.widget().findChild<QAction *>(name);
}

void PalettePanelMenus::popup(const QString &name)
{
    // The create-new button is no preset to move.
    if (name == QLatin1String("clkPresetMenuButton"))
        action(QStringLiteral("clkMovePresetPosition"))->setVisible(m_window.state().pressedButtonIndex >= 1);
    QMenu *m = menu(name);
    if (m && !m->actions().isEmpty())
        m->exec(QCursor::pos());
}

// True only when the file has really gone to the trash. An empty path, a missing file, a refusal
// and a failure all give false, and of these only the failure shows a message.
// clkDeleteVideoPreset_Click relies on the difference before it touches the thumbnail.
bool PalettePanelMenus::sendToTrash(const QString &path)
{
    Prompter &prompter = m_window.console().prompter();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    if (prompter.message(TrashQuestion.arg(QFileInfo(path).fileName()), Prompter::Buttons::YesNo,
                         Prompter::Icon::Question) != Prompter::Answer::Yes)
        return false;
    QString error;
    if (miscGlobalFunctions::sendToRecycleBin(path, m_window.console().dataRoot().path(), false, &error))
        return true;
    prompter.message(TrashFailed.arg(QFileInfo(path).fileName(), error));
    return false;
}

QString PalettePanelMenus::pressedPresetName() const
{
    // Callers test the result for empty before they open a dialog.
    return PresetNames::baseName(m_window.presetPanel().presetName(m_window.state().pressedButtonIndex));
}

// ---- on a preset button ----------------------------------------------------------------------------------

void PalettePanelMenus::clkDeletePreset_Click()
{
    sendToTrash(m_window.state().pressedPresetFile);
    // Rebuilt whatever the answer was.
    if (m_window.isTabActive(PaletteWindow::cmdMovements))
        m_shapes->loadShapePanel();
    else
        m_window.loadPresetPanel(false);
}

// The dialog opened on a stored preset starts from what the file holds: the channels it sets ticked
// and the look of its button, so that a save that changes neither keeps both. False when the file
// names no channel.
bool PalettePanelMenus::startFromStoredPreset(frmAddPreset &dialog, const QString &name)
{
    // Shared by the two commands that open the dialog on an existing preset. The dialog must
    // already be open for that preset, since this only ticks boxes and replaces the text in it.
    clsPalettePreset &library = m_window.myPaletteCls();
    // A copy is handed over, so name still holds the preset's own name for
    // storedVisualDescription, whatever the call does with its argument.
    QString file = name;
    QStringList channels;
    QString error;
    // A failed read is reported but does not end the method: the stored look is still fetched, and
    // the channels that were returned, if any, are ticked.
    if (!library.returnCheckBoxCollection(file, channels, &error))
        m_window.console().prompter().message(error);
    for (const QString &channel : channels)
        dialog.checkPresetChkIfFound(channel);
    const QString look = library.storedVisualDescription(name);
    // Without a stored look, the text the dialog opened with stays.
    if (!look.isEmpty())
        dialog.txtDisplayRepresentation->setText(look);
    return !channels.isEmpty();
}

void PalettePanelMenus::clkPresetCurrentLook_Click()
{
    PresetWindows *windows = PresetWindows::of(m_window.console());
    const QString name = pressedPresetName();
    if (!windows || name.isEmpty())
        return;
    // The answer of startFromStoredPreset is dropped: a preset that names no channel gets no
    // substitute tick here, while clkChangePresetrepresetation_Click falls back to the category's
    // channel.
    startFromStoredPreset(windows->openPresetToEdit(name, m_window.myPaletteCls().currentTypeName), name);
}

void PalettePanelMenus::clkChangePresetrepresetation_Click()
{
    PresetWindows *windows = PresetWindows::of(m_window.console());
    const QString name = pressedPresetName();
    if (!windows || name.isEmpty())
        return;
    clsPalettePreset &library = m_window.myPaletteCls();
    frmAddPreset &dialog = windows->openPresetToEdit(name, library.currentTypeName);
    // Unlike clkPresetCurrentLook_Click, this command also executes the stored preset, before the
    // dialog's boxes are filled.
    library.executePreset(name, -1, false);
    // Only the category's own channel would drop every other channel the preset sets at the save.
    if (startFromStoredPreset(dialog, name))
        return;
    // The fallback for a file that names no channel: the box whose text equals the category is
    // ticked. Both sides are trimmed and put in lower case, so " Color" matches "color". Element 0
    // of chkPreset is passed over.
    const QString category = library.currentTypeName.trimmed().toLower();
    for (size_t i = 1; i < dialog.chkPreset.size(); ++i)
        if (dialog.chkPreset[i]->text().trimmed().toLower() == category)
            dialog.chkPreset[i]->setChecked(true);
}

void PalettePanelMenus::clkCreateButtonFromPreset_Click()
{
    Console &console = m_window.console();
    const PlaybackQueries *queries = PlaybackQueries::of(console);
    PlaybackCommands *manager = PlaybackCommands::of(console);
    if (!manager)
        return;
    ShowModel &show = console.showModel();
    // Emptying playback 1 unasked would lose steps recorded there and not saved yet.
    if (queries->getMaxSteps(1) > 0 && show.sequenceChanged &&
        console.prompter().message(UnsavedPlayback1, Prompter::Buttons::YesNo, Prompter::Icon::Question) !=
            Prompter::Answer::Yes)
        return;
    // The order matters from here on. Playback 1 becomes current and is emptied, the preset is
    // applied as if its button had been pressed with button 1 and no shift key, and only then is
    // the result recorded. Emptying later would lose the new step, and recording earlier would
    // miss the preset.
    show.setCurrentPlayback(1);
    manager->clearSequenceInChaser(1);
    m_window.presetPanel().imgProperty_MouseDown(m_window.state().pressedButtonIndex, 1, 0);
    manager->pressRecord(1, true);
    if (auto *sequences = console.find<MainSequenceCommands>())
        sequences->showProperties(1);
}

// ---- the preset menu --------------------------------------------------------------------------------------

void PalettePanelMenus::clkCreatePalettesFiles_Click()
{
    const Prompter::Answer answer = m_window.console().prompter().message(
        RegenerateQuestion, Prompter::Buttons::YesNoCancel, Prompter::Icon::Question);
    // The answer travels as text because createPalletes is also called through the hook with such
    // an argument. Yes gives "6", which deletes the old presets first, No gives "7", which
    // regenerates without deleting, and any other answer gives "2", which ends the command.
    createPalletes(answer == Prompter::Answer::Yes  ? QStringLiteral("6")
                   : answer == Prompter::Answer::No ? QStringLiteral("7")
                                                    : QStringLiteral("2"));
}

void PalettePanelMenus::createPalletes(const QString &answer)
{
    if (answer == QLatin1String("2"))
        return;
    // Created at the first run as a child of the window and kept for later ones.
    if (!m_working) {
        m_working = new frmWorkingDialog(&m_window.widget());
        m_working->setObjectName(QStringLiteral("frmWorkingDialog"));
    }
    m_working->setCaption(WorkingText);
    m_working->showWorking();
    // Hides the dialog however the method is left, also when one of the library calls throws.
    const auto done = qScopeGuard([this] {
        if (m_working)
            m_working->hide();
    });
    // The panel lets go of its file list before the files behind it are deleted or written again.
    m_window.presetPanel().setFileList({}, {});
    clsPalettePreset &library = m_window.myPaletteCls();
    if (answer == QLatin1String("6"))
        library.deletePalleteDirectories();
    // The folders have to exist before createPaletteFiles writes into them, and after answer "6"
    // they have just been deleted, so this step follows the deletion and precedes the writing.
    library.makePalleteDirectories();
    library.addPropertiesToCollection();
    library.createPaletteFiles();
    m_window.showColorTabOfShow();
}

void PalettePanelMenus::clkShowPresetDataList_Click()
{
    QAction *item = action(QStringLiteral("clkShowPresetDataList"));
    PresetWindows *windows = PresetWindows::of(m_window.console());
    // The item ticks itself when triggered: its state before the click decides.
    const bool wasShown = m_window.state().showDataList;
    // Sets the tick from the flag and not from the item. With the flag false, a click has already
    // ticked the item and this leaves it ticked; a direct call of the method ends the same way, so
    // tick and flag stay equal.
    item->setChecked(!wasShown);
    m_window.state().showDataList = !wasShown;
    // The flag and the tick have changed by now, even when there are no preset windows to show or
    // hide.
    if (!windows)
        return;
    frmShowPresetData &viewer = windows->viewer();
    if (wasShown) {
        viewer.hide();
        return;
    }
    // Set before showLiveEvents is called. The window is then shown only if that call returns
    // true.
    viewer.dataChanged = true;
    if (viewer.showLiveEvents())
        viewer.showBelowMain();
}

// ---- RGB effects, shapes, media ---------------------------------------------------------------------------

QString PalettePanelMenus::rgbProfileFile() const
{
    const QLabel *caption = m_window.presetPanel().imgProperty(m_window.state().pressedButtonIndex);
    const QString tag = caption ? FormControls::tagOf(caption) : QString();
    const QString folder = Paths::resolveIn(m_window.console().dataRoot().path(), QStringLiteral("RGB"));
    // The caption's tag is the file name without its ending: the tag "Sunset" gives Sunset.ACP in
    // the RGB folder under the data root. Without a caption or a tag the path is empty, which
    // sendToTrash ignores and clkEditRGBProfile_Click answers by opening the editor without a
    // file.
    return tag.isEmpty() ? QString() : Paths::resolveIn(folder, tag + QStringLiteral(".ACP"));
}

void PalettePanelMenus::clkDeleteRGBProfile_Click()
{
    sendToTrash(rgbProfileFile());
    // Loaded again whatever the answer was, as after the other deletions.
    m_rgb->loadRgbEffectPanel();
}

void PalettePanelMenus::clkEditRGBProfile_Click()
{
    const QString file = rgbProfileFile();
    if (!file.isEmpty() && ShowModel::FileExists(file))
        m_rgb->openRgbProfile(file);
    else
        m_rgb->editRgbProfile();
}

void PalettePanelMenus::clkViewMatrix_Click()
{
    // There may be no layout window; the matrix editor is then opened with an empty layer name.
    const FixtureSelection::LayoutWindow *layout = m_window.console().fixtureSelection().layoutWindow();
    m_window.console().hooks().get<PaletteMatrixPanel>().openMatrixEditor(layout ? layout->currentFixtureLayer()
                                                                                 : QString());
}

void PalettePanelMenus::clkShowRGBEditor_Click()
{
    m_rgb->editRgbProfile();
}

void PalettePanelMenus::clkDeleteShapeShortcut_Click()
{
    sendToTrash(m_window.state().pressedPresetFile);
    m_shapes->loadShapePanel();
}

void PalettePanelMenus::clkDeleteVideoPreset_Click()
{
    // Copied before the question is asked, because the thumbnail's name is derived from the same
    // path after the file has gone.
    const QString media = m_window.state().pressedPresetFile;
    if (sendToTrash(media)) {
        // The thumbnail is made from the media file: it goes with it, and not to the trash.
        const QString show = clsPalettePreset::showPaletteFolder(m_window.console());
        // Only the last ending is replaced: clip.v2.mp4 has the thumbnail clip.v2.bmp.
        const QString thumbnail = QDir(show).filePath(QStringLiteral("Misc3/VideoThumbnails/") +
                                                      QFileInfo(media).completeBaseName() + QStringLiteral(".bmp"));
        // With an empty show folder the path would be relative to the working directory, so a file
        // there could be removed by mistake; the test for empty prevents that.
        if (!show.isEmpty() && QFileInfo::exists(thumbnail))
            QFile::remove(thumbnail);
    }
    // The tab is built again also after a refusal or a failure, when the file and its button
    // remain.
    m_window.cmdMisc3_Click();
}
