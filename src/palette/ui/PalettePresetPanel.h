#pragma once
// The panel of dynamic buttons of the control palette: one button per preset of the tab's category
// that fits the selected fixtures (a colour swatch, a picture or a name, where the operator put it or
// in rows), the create-new button, the presses and releases of every tab's buttons, the green frame of
// presets placed on the current step, the preset level slider and the text printed under the
// buttons. A button is three elements with one index: its caption (imgProperty), its picture
// (Image1) and its frame (shapeHighLight); element 0 is the create-new button. The panels of other
// tabs (groups, shapes, effects, media, live playbacks) fill the same elements.
//
// A child of the palette window, made with it. Its decisions are PresetPanel's plain functions.
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include "palette/PaletteLayout.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class Console;
class PlaybackCommands;
class PlaybackQueries;
class PlaybackPresets;
class PresetFrame;
class PaletteTextOverlay;
class QLabel;
class QMenu;
class QPixmap;
class QSlider;
class QSpinBox;
class PaletteWindow;

class PalettePresetPanel : public QObject
{
    Q_OBJECT
public:
    static inline const QString CreateNewCaption = QStringLiteral("Create New  Preset");
    static inline const QString PresetError = QStringLiteral("Error in Preset : ");
    static inline const QString MouseUpError = QStringLiteral(" Error in Preset MouseUp ");
    static inline const QString PositionsFile = QStringLiteral("presetPageSetting.ini");
    // Twips: the design of element 0 and of the level slider's controls.
    static constexpr double ButtonSize = 750, FrameSize = 795;
    static constexpr double CreateNewLeft = 180, CreateNewTop = 1065;
    static constexpr double SliderWidth = 1650, SliderHeight = 300, PercentageWidth = 600;

    explicit PalettePresetPanel(PaletteWindow &window);
    ~PalettePresetPanel() override;

    // --- the elements --------------------------------------------------------------------------------
    // Elements 0 .. count() - 1.
    int count() const { return int(m_buttons.size()); }
    QLabel *imgProperty(int index) const;
    QLabel *Image1(int index) const;
    PresetFrame *shapeHighLight(int index) const;
    // A new element with the next index: hidden, sized and coloured as element 0 is now.
    int addButton();
    // The run-time elements (1 and up) destroyed, element 0 hidden, the printed text and the offset
    // box gone.
    void clearButtons();
    // Where button i's caption and frame stand in the panel, in twips, with the panel scrolled to its
    // top (the widgets stand there to the nearest pixel).
    PaletteLayout::Rect buttonPlace(int index) const;
    PaletteLayout::Rect framePlace(int index) const;
    // Puts button i's caption and picture at (left, top) and its frame frameOffset out, in twips of
    // the panel scrolled to its top.
    void placeButton(int index, double left, double top, double frameOffset);
    // Element 0 shown as the tab's create-new button: the create-new picture with that caption as
    // tooltip, and its frame.
    void showCreateNew(const QString &caption);
    // Captions and pictures 1 and up enabled or not (element 0 is left alone). A disabled button lets
    // the pointer's moves and clicks through to the window, where a picked-up button is dropped.
    void enableDynamicButtons(bool enabled);
    // The preset name behind button i (its Tag and tooltips).
    void setPresetName(int index, const QString &name);
    QString presetName(int index) const;
    // The file behind media button Index (its tooltip below the show's palette folder).
    QString mediaPath(int Index) const;

    // flbPaleteHolder: the folder and pattern the next build lists.
    void setFileList(const QString &folder, const QStringList &patterns);
    QStringList fileListNames() const;

    // --- building -------------------------------------------------------------------------------------
    // One button per preset file of the file list that fits the selection (the flag has no effect).
    void loadPresetPanel(bool flag);
    // The look the caption's visual code gives button i.
    void imgProperty_Change(int Index);
    void drawPresetButtonLabels();
    void drawFaderLabels(bool flag);
    const PaletteTextOverlay &printedText() const { return *m_text; }
    void clearPrintedText();
    // presetPageSetting.ini of the category shown: "x" is the Top and "y" the Left (the panel's load
    // reads them back).
    void savePresetPosition(const QString &presetName);

    // --- presses --------------------------------------------------------------------------------------
    // Button: 1 left, 2 right, 4 middle; Shift non-zero while Shift, Ctrl or Alt is held.
    void imgProperty_MouseDown(int Index, int Button, int Shift);
    void imgProperty_MouseUp(int Index, int Button, int Shift);
    void Image1_MouseDown(int Index, int Button, int Shift);
    void Image1_MouseUp(int Index, int Button, int Shift);
    // The pop-up menus of the panel's buttons ("clkPresetMenuButton", "clkGroups", "clkShapes",
    // "clkRGBMenu", "Video"): the window's menus.
    QMenu *popupMenu(const QString &name) const;

    // --- the frames of presets on the current step ---------------------------------------------------
    // Runs at chase speed: frames only, from the events in memory; reads no file, allocates nothing.
    void updateCurrentActivePalettePreset();

    // --- the level slider -----------------------------------------------------------------------------
    void showLevelSlider(int index);
    void hideLevelSlider();
    void vsldrAdjust_Scroll();
    void vsldrAdjust_MouseUp();
    void udOffset_DownClick(int index);
    QSlider *vsldrAdjust() const { return m_slider; }
    QLabel *lblPercentage() const { return m_percentage; }
    QLabel *lblPropertyName() const { return m_propertyName; }
    // Element 0 (the template) or 1 of the offset box; nullptr when there is none.
    QSpinBox *udOffset(int index) const;
    // Brings the printed text over the buttons, and the slider's controls over both.
    void raiseSlider();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct DynamicButton {
        QLabel *caption = nullptr;
        QLabel *picture = nullptr;
        PresetFrame *frame = nullptr;
        QString name; // the preset's name: what an event on the step must carry to light the frame
        PaletteLayout::Rect place, framePlace;
    };
    enum class Role { Preset, Groups, Shapes, RgbEffects, Media, Live };

    void buildTemplates();
    void buildSlider();
    // The pieces of loadPresetPanel: a button per preset file, fitting ones flowed along the
    // panel; the places the operator stored; the fitting buttons shown.
    void flowPresetButtons(const QStringList &files);
    void applyStoredPlaces();
    void showFittingButtons();
    Role activeRole() const;
    bool inRange(int Index) const { return Index >= 0 && Index < count(); }
    // The first steps of both presses: pressedPresetFile and pressedButtonIndex.
    void notePressedButton(int Index);
    void createNew();
    void presetPress(int Index, const QString &aliasName);
    void rolePress(int Index, int Shift, Role role, bool fromPicture);
    void restoreAfterRelease(int Index, int Button, bool picture);
    void popup(const QString &menu);
    void showPicture(int Index, const QString &file, bool iconFirst);
    QString imagesPath(const QString &code) const;
    double wheelRowTop() const;
    void placeFrame(int index, double left, double top);
    bool isPresetCategoryShown() const;

    PaletteWindow &m_window;
    Console &m_console;
    PlaybackCommands *m_manager = nullptr;
    const PlaybackQueries *m_queries = nullptr;
    PlaybackPresets *m_presets = nullptr;
    std::vector<DynamicButton> m_buttons;
    std::vector<uint8_t> m_fits; // per element: the preset fits the selection (fill style 1)
    PaletteTextOverlay *m_text = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_percentage = nullptr;
    QLabel *m_propertyName = nullptr;
    std::vector<QSpinBox *> m_udOffset;
    bool m_settingSlider = false;
    QString m_fileListPath;
    QStringList m_fileListPatterns;
    HookSlot<PaletteShapePanel> m_shapes;
    HookSlot<PaletteRgbEffectPanel> m_rgb;
    HookSlot<PaletteMediaPanel> m_media;
    HookSlot<PaletteAttributeWheels> m_wheels;
    HookSlot<PalettePanTiltPad> m_pad;
};
