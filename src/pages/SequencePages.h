#pragma once
// The state and rules of the sequence-button window frmSequenceShortcuts: the row of page buttons,
// the 300 button slots of the page shown, building a page from its folder, re-deriving the buttons'
// states from what plays, the faces and the saved button states. The window only shows this model
// and turns clicks into calls, so keys, MIDI, the web remote and timers reach the same rules.
#include "pages/ButtonFaceLayout.h"
#include "pages/ButtonGroups.h"
#include "pages/ButtonStatusFile.h"
#include "pages/PageButtonState.h"
#include "pages/PageMouse.h"
#include "pages/PagePorts.h"
#include "pages/PageStore.h"
#include "pages/ShortcutCollection.h"
#include "pages/ShownPage.h"
#include "core/RecycleBin.h"
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <array>
#include <memory>
#include <span>
#include <vector>

class MainState;
class IniFile;
class PageGrid;
class ButtonPlaces;
class MidiLamps;
class Prompter;

class SequencePages : public QObject, public ShownPage
{
    Q_OBJECT
public:
    static constexpr int CurrentPageColour = 0x00FF00;
    static constexpr int PageColour = 0x808080;
    static constexpr int RunningPageBackColour = 0xFF00;
    static constexpr int PageBackColour = 0x404040;
    static inline const QString AddNewPage = QStringLiteral("Add New Page");
    // The status line's word when shortcutsStatus.ini cannot be written (the reason follows).
    static inline const QString StatusNotKept =
        QStringLiteral("The running buttons cannot be kept for the next start: ");

    SequencePages(QString dataRoot, Prompter &prompter, MainState &state, MidiLamps &lamps, HookRegistry &hooks,
                  QObject *parent = nullptr);
    ~SequencePages() override;

    PagePorts &ports() override { return m_ports; }
    Prompter &prompter() const override { return m_prompter; }
    // The page's button groups and the mouse on the page area.
    ButtonGroups &groups() { return *m_groups; }
    PageMouse &mouse() { return *m_mouse; }
    PageStore &store() override { return m_store; }
    const PageStore &store() const { return m_store; }
    const ButtonStatusFile &statusFile() const { return m_status; }
    // Holds the buttons' state writes of one press or page build and writes them to the file once,
    // when the outermost hold ends (a failure told in the status line as any other).
    class StatusHold
    {
    public:
        explicit StatusHold(SequencePages &pages) : m_pages(pages) { pages.m_status.hold(); }
        ~StatusHold() { m_pages.releaseStatus(); }
        StatusHold(const StatusHold &) = delete;
        StatusHold &operator=(const StatusHold &) = delete;

    private:
        SequencePages &m_pages;
    };
    // The console's wing lamps, where whether the control wing is connected is kept.
    const MidiLamps &lamps() const { return m_lamps; }
    void setShowName(const QString &showName);
    // The width of face texts (tests and the window may give their own measure).
    void setTextWidth(ButtonFaceLayout::TextWidth measure) { m_textWidth = std::move(measure); }

    // --- window state (the page shown and the window's size are ShownPage's) -------------------------
    // The release mode in force: "Default", "Release", "Stack", or empty before the first page with a
    // stored mode was shown (the press path takes empty as "Default"). A page without a stored mode
    // keeps the mode of the page shown before it.
    QString pageReleaseMode;
    // Where deleted buttons go: the desktop's trash, false with the reason.
    bool sendToRecycleBin(const QString &path, QString *error) const { return m_bin->sendToRecycleBin(path, error); }
    // Another bin in its place (tests; not owned, nullptr: the trash again).
    void setRecycleBin(RecycleBin *bin) { m_bin = bin ? bin : &m_trash; }
    QString runningAutoPilot;
    QStringList runningMultiNames;
    // The list being built when the playback manager saves all playbacks as one multi button.
    std::vector<std::shared_ptr<clsSequence>> multiCollection;

    const PageButtonState &button(int index) const override { return m_buttons[size_t(index)]; }
    std::span<const PageButtonState> buttons() const override { return m_buttons; }
    // buttonMoved tells the window.
    void placeButtonAt(int index, double left, double top) override;
    // cmdPages 0 .. n; 0 is "Add New Page".
    const std::vector<PageTabState> &pageButtons() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()) - 1; }

    // --- page store and page switch ------------------------------------------------------------------
    // Rebuilds the row of page buttons; a show folder without a page gets "Page 1". Forgets the running
    // records without writing "off" (their playbacks keep running). Throws on a failure.
    void loadPageButtons();
    // 0 creates a page (asks its name), 1 .. n shows that page. Failures: "CmdPAges:" + description.
    void cmdPages_Click(int index);
    void deleteAllPages();
    static inline const QString NoShowForPage =
        QStringLiteral("No show is loaded: load or create a show before adding a page.");

    // --- page build and refresh -------------------------------------------------------------------------
    void refreshCurrentPage();
    // Reads the page's stored release mode and applies it (every page build).
    void showPageReleaseMode();
    void getPageDataForCurrentPage();
    void refreshPageOnly();
    void updateCurrentPage();
    void pressActivePageButton();
    void pressPageButton(const QString &thePage);
    // The sequence file of a button of the current page, without its extension.
    QString buttonFile(const QString &name) const;
    int getButtonPlayback(const QString &name) const override;
    // A multi button of that name runs; the scheduler runs the timeline of that name.
    bool multiRuns(const QString &name) const;
    bool timelineRuns(const QString &name) const;

    // The state picture of a button (the press path sets the multi, AutoPilot and timeline pictures).
    void setButtonPicture(int index, const ButtonPicture &picture);
    // groupButton: the highlighted button of each group (index 1 .. groupCount), kept by the page
    // layout; empty while the page shows no group.
    std::vector<int> groupButton;

    // --- faces and saved state ----------------------------------------------------------------------------
    void drawButtonFace(int index, bool fading);
    void setButtonOnPicture(int index);
    bool returnIfButtonIsLocked(int index) const;
    bool returnIfButtonIsAudioTriggered(int index) const;
    void saveButtonStatus(int index, const QString &state);
    void saveLockStatus(bool locked, int index);
    // Registers a running record (unless its page and name are held) and lights its group lamp.
    void updateWingGroupLed(const std::shared_ptr<clsSequence> &record, const QString &name);
    void refreshPageButtonColours();
    void refreshCurrentlyPlaying();
    // The wing's lamps on a page switch: the 8 column lamps go dark (the running groups of the new
    // page light theirs again), the page lamp of the note (98 .. 103) lights and the others go dark.
    void turnOffWingIndicators();
    void setWingPageLed(int note);
    // A running button leaves the collection: its "off" is written now, explicitly.
    void removeRunningButton(const QString &page, const QString &name);
    // The running buttons of any page that ran on one of these playbacks (stopped, or started again)
    // and whose sequence no longer runs leave the collection ("off" written for their pages).
    void forgetStoppedButtons(std::span<const int> playbacks);

    // --- by name ------------------------------------------------------------------------------------------
    void updateFadeOutText(const QString &theSequence, int theValue);
    int returnNameCount(const QString &theName) const;
    int returnButtonIndexByName(const QString &name) const;

    // --- the tap panel's tempo scope (optAll): 0 "Global", 1 "Audio Only" ---------------------------------
    int optAll = 1;
    QString tempoScope() const { return optAll == 0 ? QStringLiteral("Global") : QStringLiteral("Audio Only"); }

signals:
    // The row of page buttons or their colours changed.
    void pagesChanged();
    // A button's picture, state or face changed.
    void buttonChanged(int index);
    // Places and visibility of the buttons changed (after a build).
    void layoutChanged();
    // One button's place changed.
    void buttonMoved(int index);
    // The page's release mode took effect: "Default Mode", "Release Mode" or "Stack Mode".
    void releaseModeChanged(const QString &caption);

private:
    void showPage(int index);
    void createPage();
    void commonEnd(int index);
    void buildPage(const QString &thePage);
    int listButtons(const QString &thePage);
    void deriveBuildState(int p, PageStore::Kind kind);
    bool placeButton(int p, PageGrid &grid, IniFile &settings, ButtonPlaces &places);
    void positionAndDraw();
    void refreshSequenceButton(int i);
    void refreshOtherButton(int i, PageStore::Kind kind);
    void updateSequenceButton(int i);
    void registerRunning(int index, const QString &name, int group = 0);
    void registerRunningInGroup(int p);
    void sendKeyLamp(const PageButtonState &b);
    int groupLampNote(const clsSequence &record) const;
    QString keyText(const QString &name) const;
    void message(const QString &text);
    bool wingShown() const;
    void statusKept(bool kept, const QString &reason);
    void releaseStatus();

    PageStore m_store;
    ButtonStatusFile m_status;
    Prompter &m_prompter;
    MainState &m_state;
    MidiLamps &m_lamps;
    PagePorts m_ports;
    bool m_statusFailureTold = false;
    ButtonFaceLayout::TextWidth m_textWidth;
    std::array<PageButtonState, ButtonSlots + 1> m_buttons;
    std::vector<PageTabState> m_pages;
    bool m_building = false;
    std::unique_ptr<ButtonGroups> m_groups;
    std::unique_ptr<PageMouse> m_mouse;
    RecycleBin m_trash;
    RecycleBin *m_bin = &m_trash;
};
