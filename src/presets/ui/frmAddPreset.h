#pragma once
// The add-preset dialog ("Create Preset From Current Look."): one box per distinct channel name of the
// show's fixture types, laid out in columns, the boxes of the palette tab it was opened from ticked;
// a name, a look for the preset's button (a colour, a picture or text) and the fixtures to list
// (only the selected ones, or all). Create records the live levels of the ticked channels of every
// fixture into a preset of the palette's category, brings that tab up to date and closes.
//
// Made once and kept: its four settings outlive a close, its boxes are built again at each opening.
// It does not block: the palette's faders stay usable and tick their channel (enableChannel).
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ButtonPlus;
class Console;
class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QScrollArea;
class clsPalettePreset;

// The colour picker of the representation "color"; tests hand in their own.
class PresetColourChooser
{
public:
    // prompter: the one that shows the colour dialog (the console's).
    explicit PresetColourChooser(Prompter *prompter = nullptr) : m_prompter(prompter) {}
    virtual ~PresetColourChooser() = default;
    // The chosen colour (red in the low byte); nothing when cancelled.
    virtual std::optional<int32_t> chooseColour(QWidget *parent);

private:
    Prompter *m_prompter;
};

class frmAddPreset : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Create Preset From Current Look.");
    static inline const QString CreateError = QStringLiteral("Error in cmdCreatePreset: ");
    static inline const QString EnableError = QStringLiteral("Error in EnableChannel ");
    // Asked before a preset of the palette is replaced by one created under its name (%1).
    static inline const QString ReplaceQuestion =
        QStringLiteral("A preset named \"%1\" is already in this palette. Replace it with the current look?");
    // Twips: the step between boxes, the gap between columns, the room kept under the boxes for the
    // other controls, and what lblEnterPresetName leaves of the window's width.
    static constexpr int BoxStep = 350, ColumnGap = 400, BottomRoom = 2800, LabelMargin = 1000;
    static constexpr int DesignWidth = 9000, DesignHeight = 7800, InstructionsWidth = 4200;

    // colours: the colour picker (nullptr: the system's colour dialog).
    explicit frmAddPreset(Console &console, PresetColourChooser *colours = nullptr,
                          QWidget *parent = nullptr);
    ~frmAddPreset() override;

    // --- the four settings the opener makes -----------------------------------------------------------
    QString otherMode; // "color", "gobo", "beam", "rotation", "shutter" or "function"
    bool panAndTiltMode = false;
    QString myPalleteToSave; // the palette category the preset goes into
    int pagePresetCount = 0;

    // The palette's "Add Preset on Current Palette From CURRENT Look" for the category of the tab
    // shown: the settings made for it, loaded, shown without blocking (at place), on top.
    void openForCategory(const QString &category, int presetsOnPage, std::optional<QPoint> place = {});
    // A preset of that category opened again to be saved anew ("Save Changes"): its name in the
    // name and representation boxes, no box ticked yet (the opener ticks the channels it wants).
    void openToEdit(const QString &presetName, const QString &category, std::optional<QPoint> place = {});

    // --- the rules ----------------------------------------------------------------------------------
    // Every distinct channel function name of the show's fixture types, letter case ignored, each as
    // first met (type by type, channel by channel).
    static QStringList collectChannelNames(const Console &console);
    // The frame the dialog takes when opened with frame `frame` (placed directly below the palette)
    // on a screen whose free area is `available`: where the screen ends above its bottom it is made
    // lower, down to `minimumHeight`, rather than pushed up over the palette's faders, with which the
    // operator sets the look it records; lifted only as far as that least height needs.
    static QRect fittedBelow(const QRect &frame, int minimumHeight, const QRect &available);
    // Whether the box of that caption starts ticked.
    static bool startsTicked(const QString &caption, bool panAndTiltMode, const QString &otherMode);

    // --- the dialog ---------------------------------------------------------------------------------
    void Form_Load();
    void Form_Unload();
    void checkPresetChkIfFound(const QString &theChannelType);
    void enableChannel(const QString &theChannelName);
    void cmdCreatePreset_Click();
    void List1_Click();
    void txtPresetName_Click();
    void txtPresetName_KeyUp();

    // chkPreset[0] is the hidden template; 1 .. n one per channel name.
    std::vector<QCheckBox *> chkPreset;
    QRadioButton *optSelectionMode[2] = {nullptr, nullptr};
    QLineEdit *txtPresetName = nullptr;
    QLineEdit *txtDisplayRepresentation = nullptr;
    QListWidget *List1 = nullptr;
    ButtonPlus *cmdCreatePreset = nullptr;
    QLabel *lblInstructions = nullptr;
    QLabel *lblEnterPresetName = nullptr;
    QLabel *lblType = nullptr;
    QLabel *lblFileName = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildBoxes();
    void layoutBoxes();
    // One layout of the boxes for the height left above a scroll bar of that height; the right edge
    // of what they need.
    int layoutBoxesAbove(int scrollBar);
    void placeBottom();
    // The unload: the channel names go, the place is kept for the next opening.
    void keepPlace();
    void showAt(std::optional<QPoint> place);
    int twipsX(double twips) const;
    int twipsY(double twips) const;

    Console &m_console;
    std::unique_ptr<PresetColourChooser> m_ownColours;
    PresetColourChooser &m_colours;
    std::unique_ptr<clsPalettePreset> m_engine;
    // The room under the boxes for the other controls, in twips.
    double bottomRoom() const;

    QScrollArea *m_boxes = nullptr;
    QWidget *m_boxPanel = nullptr;
    QWidget *m_bottom = nullptr;
    int m_boxWidth = 0;
    QStringList channelNames;
    bool m_loaded = false;
    // The file-safe name of the preset opened to be saved anew; empty for a new preset.
    QString m_editedName;
};
