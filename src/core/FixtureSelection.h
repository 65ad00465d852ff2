#pragma once
// The fixture selection of the whole console: one entry per fixture icon of the layout window (entry n
// is fixture n, 1-based), with the raw selection flag, the control-wing highlight and the colours
// that show them. Every editor asks isSelected(i) for i from 1 to fixtureCount.
//
// The layout window itself belongs to the stage subsystem, which comes after the editors that use the
// selection; it registers itself here as the LayoutWindow. Without it the selection still works: the
// clear convention simply deselects everything and the window commands do nothing.
//
// What the selection tells the other windows (list rows, group ticks, strobe captions, palette and
// shape refreshes, pop-up menus) goes out as signals; nothing listening is harmless.
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class Console;
class MidiLamps;
class ShowModel;

class FixtureSelection : public QObject
{
    Q_OBJECT
public:
    static constexpr int32_t SelectedColour = 255;       // red name strip
    static constexpr int32_t HighlightColour = 65535;    // yellow frame
    static constexpr int32_t WingColour = 0x80FFFF;      // light yellow frame (255, 255, 128)
    static constexpr int32_t SoloColour = 49152;         // green frame (0, 192, 0)
    static inline const QString DefaultBackColour = QStringLiteral("16777215");
    static inline const QString DefaultForeColour = QStringLiteral("0");

    // What the selection and the editors ask of the layout window. Registered by the stage subsystem.
    class LayoutWindow
    {
    public:
        virtual ~LayoutWindow() = default;
        // The window's mouse handlers, plan coordinates in twips (button 1 left, 2 right, 4 middle;
        // shift 1 Shift, 2 Ctrl, 4 Alt).
        virtual void Form_MouseDown(int button, int shift, double x, double y) = 0;
        virtual void Form_MouseUp(int button, int shift, double x, double y) = 0;
        virtual bool isIconVisible(int fixture) const = 0;
        // Builds the icons again from the per-fixture tables (icons from start on are re-created).
        virtual void fixture_layout(int start) = 0;
        virtual void setFixturePosition() = 0;
        virtual void changeFixtureLayer(const QString &theLayer) = 0;
        virtual QString currentFixtureLayer() const = 0;
        virtual bool isCurrentLayerMatrix() const = 0;
        virtual void refreshIcons() = 0;
        virtual void setSimulationEnabled(bool enabled) = 0;

        // Where an icon stands in the window (twips), for placing new fixtures beside the others.
        struct IconPlace {
            bool loaded = false;
            bool visible = false;
            double top = 0, left = 0;
        };
        virtual IconPlace iconPlace(int /*fixture*/) const { return {}; }
        // Elements of the icon array, the template included (1: no fixture icon yet).
        virtual int iconArrayCount() const { return 1; }
        // The window's width in twips.
        virtual double layoutWidth() const { return 0; }
    };

    // wing: where the console keeps whether the control wing is connected (none: never connected).
    explicit FixtureSelection(ShowModel &show, QObject *parent = nullptr, const MidiLamps *wing = nullptr);

    // The console's one selection, made with the console (window colours read from ruz.ini
    // [Fixture Window] then).
    static FixtureSelection &of(Console &console);

    ShowModel &show() const { return m_show; }
    void setLayoutWindow(LayoutWindow *window) { m_layout = window; }
    LayoutWindow *layoutWindow() const { return m_layout; }

    // --- program-wide values around the selection ------------------------------------------------
    QString fixtureWindowBackColour = DefaultBackColour; // name strip of an unselected icon
    QString fixtureWindowForeColour = DefaultForeColour;
    int32_t windowColour() const;                        // the number in fixtureWindowBackColour
    void readWindowColours(const QString &ruzIni);

    int32_t selectedFixture = 0;
    int32_t selectedFixtureProfile = 0;
    int32_t selectedFixtureStartChannel = 0;
    void setCurrentFixture(int fixture); // the three above from the fixture's entries

    bool controlWingConnected() const;   // the top bar's control wing is connected
    bool fixtureListMouseDown = false;   // a press in the fixture list is under way
    bool findFixtureMode = false;        // the fixture list lights each fixture it selects

    // --- one entry per icon -------------------------------------------------------------------------
    int iconCount() const { return int(m_entries.size()) - 1; }
    // Makes entries 1 .. n; entries from `fresh` on start as a new icon does (unselected, no colours).
    void resizeIcons(int n, int fresh = 1);

    bool isSelected(int f) const;      // wing-aware: the question every editor asks
    void setSelected(int f, bool selected);
    bool rawSelected(int f) const;
    bool isNewSelected(int f) const;
    bool isWingHighLight(int f) const;
    void setWingHighLight(int f, bool on);
    void setIsAnyHighLight(int f, bool on);
    void setHighlightMode(int f, bool state);
    bool getHighLight(int f) const;
    void setSoloMode(int f, bool on);
    bool soloMode(int f) const;
    int32_t frameColour(int f) const;
    int32_t nameColour(int f) const;
    void setBackcolor(int f, int32_t colour);
    int32_t BackColor(int f) const;    // the icon's kept colour variable: nothing sets it, so 0

    // --- queries and wing stepping ------------------------------------------------------------------
    QString returnFixtureSelectList() const; // " 3, 10," for fixtures 3 and 10
    int returnFirstFixture() const;
    int returnLastFixture() const;
    bool anyFixturesHiglighted() const;
    int returnSelectCount() const;
    void getOutOfHighLightForPresetSave();
    void selectNextFixture();
    void selectPreviousFixture();
    int returnFirstWingHighlightedFixture() const;
    // Releases the wing highlight of every selected icon but `keep` (0: all).
    void releaseAllHighlight(int keep);

    // The clear convention: a left press and release at the layout window's origin.
    void clearSelection();

signals:
    void entryChanged(int fixture);                 // an icon's selection look changed
    void listRowSelected(int fixture, bool selected); // row fixture - 1 of the fixture list
    void groupTicksCleared();                       // untick every group menu entry
    void paletteRefreshRequested();
    void strobeCaptionsChanged(const QString &strobeCaption, const QString &chaseCaption);
    void shapeGeneratorRefreshRequested();
    void highLightFixtureRequested(int fixture);
    // Pop-up menus and dialogs; a direct connection runs them to their end before the caller goes on.
    void fixtureMenuRequested(int fixture, bool matrixFixture);
    void groupMenuRequested();
    void fixturePropertiesRequested(int fixture);
    void deleteMatrixRequested(const QString &matrixName);
    void editMatrixRequested(const QString &matrixName);
    void fixtureLayerChanged(const QString &layer);
    void layoutKeyDown(int key, int shift);
    void layoutKeyUp(int key, int shift);

private:
    struct Entry {
        bool selected = false;
        bool wingHighlight = false;
        bool highlight = false;
        bool anyHighlight = false;
        bool solo = false;
        int32_t frame = 0;
        int32_t name = 0;
        int32_t backColorVariable = 0;
    };
    bool valid(int f) const { return f >= 1 && f < int(m_entries.size()); }
    bool iconVisible(int f) const;

    ShowModel &m_show;
    const MidiLamps *m_wing;
    LayoutWindow *m_layout = nullptr;
    std::vector<Entry> m_entries{1};
};
