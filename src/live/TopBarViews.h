#pragma once
// The view buttons of the top bar: one per named layer of the fixture layout (View 1 and up to 20
// more, names in the show's layerNames, each fixture's in fixtureLayer). A click selects the view the
// layout window shows, a right click opens the view menu (Add, Rename, Delete View), the wing's view
// keys select the first six views or step through them, and its lamps 106-111 show the one selected.
//
// The buttons are plain state (caption, shown, colour) that the top bar draws; what they need of the
// bar (programming mode, the view menu) goes through Host.
//
// The view buttons: select, add, rename, delete, stepping, the wing's view keys 105-112 and lamps
// 106-111, asking the bar through `TopBarViews::Host`. Beside it: `TopBarLayout` (where the bar's
// controls stand, in twips, from the screen), `TopBarClock` (the "hh:mm AM/PM" caption, made again
// only when the minute changes) and `WindowArrangement` (dual view, and where the windows go on one
// monitor or across two).
#include <QObject>
#include <QString>
#include <array>

class FixtureSelection;
class MidiLamps;
class Prompter;
class ShowModel;

class TopBarViews : public QObject
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 21;
    static constexpr int ShownAfterRefresh = 10; // views 2 to 11 come back when the bar is rebuilt
    static constexpr int Silver = 0xC0C0C0;
    static constexpr int SelectedColour = 255;
    static constexpr int StepBackNote = 105;
    static constexpr int FirstLampNote = 106;
    static constexpr int LastLampNote = 111;
    static constexpr int StepForwardNote = 112;
    static inline const QString FirstView = QStringLiteral("View 1");

    class Host
    {
    public:
        virtual ~Host() = default;
        virtual bool programingMode() const = 0;
        virtual void cmdProgramingMode_Click() = 0;
        // ClkLayerMenu at the pointer; the command chosen runs before this returns.
        virtual void popUpViewMenu() = 0;
    };

    struct Button {
        QString caption;
        bool visible = false;
        int colour = Silver;
    };

    TopBarViews(ShowModel &show, FixtureSelection &selection, MidiLamps &lamps, Prompter &prompter, Host &host,
                QObject *parent = nullptr);

    const Button &button(int index) const { return m_buttons[size_t(index)]; }
    int currentView = 0;
    int menuView = 0;

    // A click on view button `index` (mouse button 1 left, 2 right, 0 from the bar's own commands).
    void cmdLayers_MouseUp(int index, int mouseButton);
    // Marks the button of the view named so (button 0 is not searched: "View 1" leaves all silver).
    void changeButtonColors(const QString &setToLayer);
    // Selects again the view whose button is marked.
    void refreshCurrentLayer();
    // Programming mode: the named views 2 to 11 are shown again and the current view reselected.
    void showViews();
    // Playback mode: no view button is shown.
    void hideViews();

    // The view menu.
    void clkAddLayer_Click();
    void clkRenameLayer_Click();
    void clkDeleterLayer_Click();

    void stepView(bool forward);
    // Wing keys 106-111 select views 0-5 (the answer is always false).
    bool switchLayers(int note);
    // The wing's view keys: the last handler of the MIDI chain.
    bool recieveMidiNote(int channel, int note, int velocity);

    bool isMatrixView() const;
    void lightViewLamp(int note);

signals:
    void changed();

private:
    void unloadLayers();
    void showButton(int index, const QString &caption);
    QString layerName(int index) const;
    void setLayerName(int index, const QString &name);
    int shownCount() const;
    void enterProgrammingMode();

    ShowModel &m_show;
    FixtureSelection &m_selection;
    MidiLamps &m_lamps;
    Prompter &m_prompter;
    Host &m_host;
    std::array<Button, ButtonCount> m_buttons{};
};
