/*
 * Builds and runs the preset buttons of the palette window. Each button is a caption, a picture
 * and a frame sharing one index; slot 0 is the hidden template that also serves as the create-new
 * button. loadPresetPanel lists the preset files, makes one slot per file, flows the fitting ones
 * into rows, moves those with stored places, then shows them and prints their labels. Places are
 * kept in twips beside the widgets, which sit in pixels. Mouse presses and releases return through
 * eventFilter, which finds the slot by a property on the widget.
 */
#include "palette/ui/PalettePresetPanel.h"
#include "core/Console.h"
#include "core/Edition.h"
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/ui/FormControls.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/PaletteCategory.h"
#include "palette/PaletteState.h"
#include "palette/PresetPanel.h"
#include "palette/ui/PaletteTextOverlay.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/BgrColour.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/PlaybackPresets.h"
#include "presets/PresetFile.h"
#include "presets/PresetNames.h"
#include "presets/clsPalettePreset.h"
#include "triggers/ControlWingPorts.h"
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>

namespace
{
constexpr int CaptionBack = 0x000000;
constexpr int CaptionFore = 0xFFFFFF;
// The printed channel name stands this far above the foot of its button.
constexpr double ChannelNameRise = 190;
// The categories whose buttons carry their channel's name.
const QString NamedCategories[] = {PaletteCategory::Gobo,     PaletteCategory::Color,    PaletteCategory::Shutter,
                                   PaletteCategory::Beam,     PaletteCategory::Function, PaletteCategory::Rotation,
                                   PaletteCategory::Speed};

// Places and sizes are reckoned in twips, while the widgets take whole pixels, so every move or
// resize goes through here.
int px(double twips)
{
    return Twips::toPixels(twips);
}

double twips(int pixels)
{
    return Twips::fromPixels(pixels);
}

// The background shows only on labels that fill their own background, which the callers' labels
// are set to do. Passing the same colour twice makes the text unreadable on purpose: that is how a
// colour swatch is drawn over its own code.
void paintLabel(QLabel *label, int fore, int back)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, BgrColour::toColor(fore));
    pal.setColor(QPalette::Window, BgrColour::toColor(back));
    label->setPalette(pal);
}

// The codes are single bits (1, 2, 4), and a button outside these three gives 0, so the mouse
// handlers still run for it but with no known button.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Adds up one bit per key, so combinations stay distinct: Shift with Alt gives 1 + 4 = 5, and all
// three give 7.
int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The create-new button's picture: a plus over the words, drawn once.
QPixmap createNewPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(QColor(0x30, 0x30, 0x30));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0x80, 0x00), 3));
    // The plus sits above the middle to leave the lower third for the word. At size 48, c is 24
    // and arm is 9, so the bars cross at (24, 20), and the text fills the bottom 16 pixels.
    const int c = size / 2, arm = size / 5;
    p.drawLine(c - arm, c - arm / 2, c + arm, c - arm / 2);
    p.drawLine(c, c - arm - arm / 2, c, c + arm - arm / 2);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(7, size / 6));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, size - size / 3, size, size / 3), Qt::AlignCenter, QStringLiteral("New"));
    return picture;
}
} // namespace

PalettePresetPanel::PalettePresetPanel(PaletteWindow &window)
    : QObject(&window.widget()), m_window(window), m_console(window.console()),
      m_manager(PlaybackCommands::of(window.console())), m_queries(PlaybackQueries::of(window.console())),
      m_presets(window.console().find<PlaybackPresets>()),
      m_shapes(window.console().hooks().slot<PaletteShapePanel>()),
      m_rgb(window.console().hooks().slot<PaletteRgbEffectPanel>()),
      m_media(window.console().hooks().slot<PaletteMediaPanel>()),
      m_wheels(window.console().hooks().slot<PaletteAttributeWheels>()),
      m_pad(window.console().hooks().slot<PalettePanTiltPad>())
{
    // The template has to exist before anything else runs, because addButton, showCreateNew and
    // clearButtons all reach for slot 0 without a check.
    setObjectName(QStringLiteral("PalettePresetPanel"));
    buildTemplates();
    m_text = new PaletteTextOverlay(&m_window.widget());
    // The overlay starts at the window's own origin, so positions taken from the buttons can be
    // printed on it without any shift.
    m_text->setGeometry(0, 0, 4000, 4000);
    buildSlider();
}

PalettePresetPanel::~PalettePresetPanel() = default;

// Makes slot 0 by hand; addButton copies its geometry, font, palette and frame style to later
// slots. All three widgets are children of the window and start hidden. Their event filter and
// index property are what make them react to the mouse.
void PalettePresetPanel::buildTemplates()
{
    DynamicButton b;
    b.caption = new QLabel(CreateNewCaption, &m_window.widget());
    b.caption->setObjectName(QStringLiteral("imgProperty"));
    b.caption->setGeometry(px(CreateNewLeft), px(CreateNewTop), px(ButtonSize), px(ButtonSize));
    b.caption->setAutoFillBackground(true);
    b.caption->setWordWrap(true);
    // The foot of the button is kept for the channel name printed there.
    b.caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    b.caption->setFont(font);
    paintLabel(b.caption, CaptionFore, CaptionBack);
    b.caption->setToolTip(QStringLiteral("Click here to view channel Properties"));
    b.picture = new QLabel(&m_window.widget());
    b.picture->setObjectName(QStringLiteral("Image1"));
    b.picture->setProperty("controlKind", QStringLiteral("Image"));
    b.picture->setGeometry(px(CreateNewLeft + 25), px(CreateNewTop), px(ButtonSize), px(ButtonSize));
    b.picture->setScaledContents(true);
    b.frame = new PresetFrame(&m_window.widget());
    b.frame->setGeometry(px(CreateNewLeft), px(CreateNewTop - 30), px(FrameSize), px(FrameSize));
    // The place is held apart from the widget's geometry, in twips, and is the starting point from
    // which the first preset button is flowed.
    b.place = {CreateNewLeft, CreateNewTop, ButtonSize, ButtonSize};
    b.framePlace = {CreateNewLeft, CreateNewTop - 30, FrameSize, FrameSize};
    for (QWidget *w : {static_cast<QWidget *>(b.caption), static_cast<QWidget *>(b.picture),
                       static_cast<QWidget *>(b.frame)}) {
        w->setProperty("dynamicIndex", 0);
        w->installEventFilter(this);
        w->hide();
    }
    // m_buttons and m_fits are parallel lists: whatever adds to or shrinks one must do the same to
    // the other, or the fit flags belong to the wrong buttons.
    m_buttons.push_back(b);
    m_fits.push_back(0);
}

// Makes one level slider with its two labels for the whole panel, and the first offset box. That
// box stays at index 0 for good: clearButtons removes the others and keeps it.
void PalettePresetPanel::buildSlider()
{
    m_slider = new QSlider(Qt::Horizontal, &m_window.widget());
    m_slider->setObjectName(QStringLiteral("vsldrAdjust"));
    m_slider->resize(px(SliderWidth), px(SliderHeight));
    m_slider->installEventFilter(this);
    m_slider->hide();
    // The operator's moves (and the mouse wheel's, which sets the value) apply the preset again; a
    // value the panel sets itself does not.
    connect(m_slider, &QSlider::valueChanged, this, [this] {
        // Code that sets the slider's value itself must raise m_settingSlider around the call,
        // otherwise the change counts as the operator's and applies the preset again.
        if (!m_settingSlider)
            vsldrAdjust_Scroll();
    });
    m_percentage = new QLabel(QStringLiteral("100%"), &m_window.widget());
    m_percentage->setObjectName(QStringLiteral("lblPercentage"));
    m_propertyName = new QLabel(QStringLiteral("Color"), &m_window.widget());
    m_propertyName->setObjectName(QStringLiteral("lblPropertyName"));
    for (QLabel *l : {m_percentage, m_propertyName}) {
        l->setAutoFillBackground(true);
        paintLabel(l, CaptionFore, CaptionBack);
        l->resize(px(PercentageWidth), px(250));
        l->hide();
    }
    m_propertyName->resize(px(SliderWidth), px(250));
    // The template of the offset box: a preset without a range shows the slider over every level.
    auto *box = new QSpinBox(&m_window.widget());
    box->setObjectName(QStringLiteral("udOffset"));
    box->setRange(0, 255);
    box->setValue(0);
    box->hide();
    m_udOffset.push_back(box);
}

QLabel *PalettePresetPanel::imgProperty(int index) const
{
    return inRange(index) ? m_buttons[size_t(index)].caption : nullptr;
}

QLabel *PalettePresetPanel::Image1(int index) const
{
    return inRange(index) ? m_buttons[size_t(index)].picture : nullptr;
}

PresetFrame *PalettePresetPanel::shapeHighLight(int index) const
{
    return inRange(index) ? m_buttons[size_t(index)].frame : nullptr;
}

QSpinBox *PalettePresetPanel::udOffset(int index) const
{
    return index >= 0 && size_t(index) < m_udOffset.size() ? m_udOffset[size_t(index)] : nullptr;
}

// Looks only among the window's direct children, by object name, so a menu nested deeper in the
// window is not found and gives null.
QMenu *PalettePresetPanel::popupMenu(const QString &name) const
{
    return m_window.widget().findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

// Slot 0 is left out, so the create-new button keeps its state. Disabled captions and pictures let
// the mouse fall through to the window, as eventFilter decides.
void PalettePresetPanel::enableDynamicButtons(bool enabled)
{
    for (size_t i = 1; i < m_buttons.size(); ++i) {
        m_buttons[i].caption->setEnabled(enabled);
        m_buttons[i].picture->setEnabled(enabled);
    }
}

void PalettePresetPanel::showCreateNew(const QString &caption)
{
    DynamicButton &createNew = m_buttons.front();
    // Drawn again on each call at the picture label's present width, so the plus fits even if the
    // button has been resized.
    const QPixmap picture = createNewPicture(createNew.picture->width());
    // The caption is hidden because the picture takes its place, but its text still matters:
    // addButton copies it to each new button until that button gets its own.
    createNew.caption->setText(caption);
    createNew.caption->hide();
    createNew.picture->setToolTip(caption);
    createNew.picture->setPixmap(picture);
    createNew.picture->setEnabled(true);
    createNew.picture->show();
    createNew.frame->show();
    createNew.frame->raise();
}

// Appends a hidden copy of the template and returns its index, which is the count before the call.
// The copy lies exactly on the template until placeButton moves it.
int PalettePresetPanel::addButton()
{
    // This refers into m_buttons, so it must not be used after the push_back below, which may move
    // the whole list in memory.
    const DynamicButton &t = m_buttons.front();
    const int index = count();
    DynamicButton b;
    b.caption = new QLabel(t.caption->text(), &m_window.widget());
    b.caption->setObjectName(QStringLiteral("imgProperty"));
    b.caption->setGeometry(t.caption->geometry());
    b.caption->setAutoFillBackground(true);
    b.caption->setWordWrap(true);
    b.caption->setAlignment(t.caption->alignment());
    b.caption->setFont(t.caption->font());
    b.caption->setPalette(t.caption->palette());
    b.caption->setToolTip(t.caption->toolTip());
    b.picture = new QLabel(&m_window.widget());
    b.picture->setObjectName(QStringLiteral("Image1"));
    b.picture->setProperty("controlKind", QStringLiteral("Image"));
    b.picture->setGeometry(t.picture->geometry());
    b.picture->setScaledContents(true);
    b.frame = new PresetFrame(&m_window.widget());
    b.frame->setGeometry(t.frame->geometry());
    b.frame->setBorder(t.frame->borderColor(), t.frame->borderWidth());
    b.frame->setFillStyle(t.frame->fillStyle());
    b.place = t.place;
    b.framePlace = t.framePlace;
    for (QWidget *w : {static_cast<QWidget *>(b.caption), static_cast<QWidget *>(b.picture),
                       static_cast<QWidget *>(b.frame)}) {
        w->setProperty("dynamicIndex", index);
        w->installEventFilter(this);
        w->hide();
    }
    m_buttons.push_back(b);
    m_fits.push_back(0);
    return index;
}

// Brings the panel back to the bare template: only slot 0 and the first offset box survive, both
// label lists shrink together, and the printed text goes too.
void PalettePresetPanel::clearButtons()
{
    // A press may clear the panel from inside the handler of the very label pressed: the elements
    // leave the panel at once and are deleted once the event is over.
    for (size_t i = 1; i < m_buttons.size(); ++i)
        for (QWidget *w : {static_cast<QWidget *>(m_buttons[i].caption), static_cast<QWidget *>(m_buttons[i].picture),
                           static_cast<QWidget *>(m_buttons[i].frame)}) {
            // Without the filter and the index property, a label still waiting for deletion can no
            // longer send a press to a slot number that a new button may have taken.
            w->removeEventFilter(this);
            w->hide();
            w->setProperty("dynamicIndex", QVariant());
            w->deleteLater();
        }
    m_buttons.resize(1);
    m_fits.resize(1);
    for (QWidget *w : {static_cast<QWidget *>(m_buttons[0].caption), static_cast<QWidget *>(m_buttons[0].picture),
                       static_cast<QWidget *>(m_buttons[0].frame)})
        w->hide();
    hideLevelSlider();
    while (m_udOffset.size() > 1) {
        m_udOffset.back()->hide();
        m_udOffset.back()->deleteLater();
        m_udOffset.pop_back();
    }
    clearPrintedText();
}

// Slot 0 is refused because the create-new button stands for no preset. The name goes into the
// caption's tag, from which presetName reads it back, and into both tooltips, since either the
// caption or the picture may be the one showing.
void PalettePresetPanel::setPresetName(int index, const QString &name)
{
    if (!inRange(index) || index == 0)
        return;
    DynamicButton &b = m_buttons[size_t(index)];
    b.name = name;
    FormControls::setTag(b.caption, name);
    b.caption->setToolTip(name);
    b.picture->setToolTip(name);
}

QString PalettePresetPanel::presetName(int index) const
{
    return inRange(index) ? FormControls::tagOf(m_buttons[size_t(index)].caption) : QString();
}

void PalettePresetPanel::setFileList(const QString &folder, const QStringList &patterns)
{
    m_fileListPath = folder;
    m_fileListPatterns = patterns;
}

QStringList PalettePresetPanel::fileListNames() const
{
    // An empty path would make QDir mean the current directory, and its files would turn up as
    // presets.
    if (m_fileListPath.isEmpty())
        return {};
    // By name, letter case aside, as the file list always showed them.
    return QDir(m_fileListPath).entryList(m_fileListPatterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void PalettePresetPanel::clearPrintedText()
{
    m_text->clearText();
}

// ---- building the panel ---------------------------------------------------------------------------------

double PalettePresetPanel::wheelRowTop() const
{
    // The upper edge of the wheel row in twips; drawPresetButtonLabels leaves out texts that would
    // start at or below it.
    return twips(m_window.wheelRow().wheelBackground()->y());
}

// Moves the three widgets and the stored place together, the frame up and to the left by
// frameOffset. Width and height are left alone. The exact twips are kept, so pixel rounding does
// not add up when the next button is flowed from this one.
void PalettePresetPanel::placeButton(int index, double left, double top, double frameOffset)
{
    DynamicButton &b = m_buttons[size_t(index)];
    b.place.left = left;
    b.place.top = top;
    b.caption->move(px(left), px(top));
    b.picture->move(px(left), px(top));
    placeFrame(index, left - frameOffset, top - frameOffset);
}

void PalettePresetPanel::placeFrame(int index, double left, double top)
{
    DynamicButton &b = m_buttons[size_t(index)];
    b.framePlace.left = left;
    b.framePlace.top = top;
    b.frame->move(px(left), px(top));
}

PaletteLayout::Rect PalettePresetPanel::buttonPlace(int index) const
{
    return inRange(index) ? m_buttons[size_t(index)].place : PaletteLayout::Rect{};
}

PaletteLayout::Rect PalettePresetPanel::framePlace(int index) const
{
    return inRange(index) ? m_buttons[size_t(index)].framePlace : PaletteLayout::Rect{};
}

bool PalettePresetPanel::isPresetCategoryShown() const
{
    return activeRole() == Role::Preset;
}

// The order matters: slots are made and flowed first, stored places override the flow, and only
// then are the buttons shown. The labels come last because they are printed only for frames that
// are showing.
void PalettePresetPanel::loadPresetPanel(bool /*flag*/)
{
    // The window takes no input while its panel is built; it ends enabled whatever happens.
    m_window.widget().setEnabled(false);
    const auto enable = qScopeGuard([this] { m_window.widget().setEnabled(true); });
    const QStringList files = fileListNames();
    PaletteState &state = m_window.state();
    // Indexed like the buttons, from 1, so one entry more than there are files; with 3 files it
    // has 4 entries, and entry 0 stays empty.
    state.presetChannelName.assign(size_t(std::max(int(files.size()), 1)) + 1, QString());
    m_console.hooks().get<WingPalettePort>().showActiveWheels(QStringLiteral("palettes"));
    // flowPresetButtons relies on this: it takes file i to be slot i, which holds only if nothing
    // but the template is left in the list.
    m_window.clearPresetPanel();

    flowPresetButtons(files);
    applyStoredPlaces();
    showFittingButtons();

    m_console.hooks().get<PaletteColourPicker>().layoutColorPicker();
    showCreateNew(CreateNewCaption);

    updateCurrentActivePalettePreset();
    drawPresetButtonLabels();
    if (!PaletteCategory::same(state.currentPaletteCategory, PaletteCategory::User) &&
        !PaletteCategory::same(state.currentPaletteCategory, PaletteCategory::Matrix)) {
        m_wheels->setWheelPropertyNames();
        m_wheels->setupAttributeWheels();
        m_window.wheelRow().showAttributeWheels(true);
    }
}

// Makes a slot for each file, even one that is passed by, so that slot i always matches file i - 1
// and entry i of the channel names. Slots passed by keep a fit flag of 0 and frame style 0, and
// take no room in the flow.
void PalettePresetPanel::flowPresetButtons(const QStringList &files)
{
    const int n = int(files.size());
    PaletteState &state = m_window.state();
    const ShowModel &show = m_console.showModel();
    const FixtureSelection &selection = m_console.fixtureSelection();
    // Fixture numbers start at 1, hence the extra entry at 0. A negative fixture count is treated
    // as none.
    std::vector<uint8_t> selected(size_t(std::max<int>(show.fixtureCount, 0)) + 1, 0);
    for (int k = 1; k <= show.fixtureCount; ++k)
        selected[size_t(k)] = selection.isSelected(k);
    const bool colorTab = m_window.isTabActive(PaletteWindow::cmdColor);
    const double windowWidth = m_window.widthTwips();

    int placedLast = 0;
    for (int i = 1; i <= n; ++i) {
        addButton();
        DynamicButton &b = m_buttons[size_t(i)];
        // Not a button until its file reads as a preset that fits: one passed by is none that the
        // wing's keys and highlight count.
        b.frame->setFillStyle(0);
        const QString path = QDir(m_fileListPath).filePath(files[i - 1]);
        const QFileInfo info(path);
        // An empty preset file is what an interrupted write of old left: it goes, the rest stay.
        if (info.size() < 1) {
            QFile::remove(path);
            continue;
        }
        PresetFileFace face;
        // A file that cannot be read as a preset is passed by; the presets after it still show.
        if (!PresetFile::readFace(path, face))
            continue;
        // Filled in before the fit test, so a preset that does not fit has a name here too;
        // drawPresetButtonLabels must check the frame as well as the name.
        state.presetChannelName[size_t(i)] = face.firstChannelName.trimmed();
        const QString name = face.header.presetName.trimmed();
        if (!PresetPanel::presetFits(name, face.header.fixtureList.trimmed(), show.fixtureCount, selected,
                                     show.fixtureColourFromMixer))
            continue;
        setPresetName(i, name);
        m_fits[size_t(i)] = 1;
        b.frame->setFillStyle(1);
        // Flows from the last button that was placed, not from slot i - 1, so passed-by files
        // leave no gaps. If files 1 and 3 fit and 2 does not, button 3 is placed from button 1.
        // While placedLast is 0, the start is the create-new button, with a case of its own on the
        // colour tab.
        const PresetPanel::Place place =
            PresetPanel::flowPlace(m_buttons[size_t(placedLast)].place, colorTab && placedLast == 0, windowWidth);
        placeButton(i, place.left, place.top, PresetPanel::FlowFrameOffset);
        placedLast = i;
        // This text is the look code that imgProperty_Change reads later, not just a label, so it
        // must be set before showFittingButtons runs.
        b.caption->setText(face.header.visualDescription.trimmed());
    }
}

void PalettePresetPanel::applyStoredPlaces()
{
    // The places the operator gave buttons.
    const PaletteState &state = m_window.state();
    IniFile positions(QDir(clsPalettePreset::showPaletteFolder(m_console)).filePath(state.currentPaletteCategory) +
                      QLatin1Char('/') + PositionsFile);
    // The folder is tested first so that, with no show folder, the load is not tried on a path
    // relative to the current directory.
    if (clsPalettePreset::showPaletteFolder(m_console).isEmpty() || !positions.load())
        return;
    for (int i = 1; i < count(); ++i) {
        if (!m_fits[size_t(i)])
            continue;
        const QString name = presetName(i);
        // The file's "x" holds the top and its "y" the left, as savePresetPosition writes them;
        // the two ends must change together or saved places turn over. A missing entry reads as 0.
        const PresetPanel::StoredPlace stored =
            PresetPanel::storedPlace(NumberText::leadingNumber(positions.value(name, QStringLiteral("x"), QStringLiteral("0"))),
                                     NumberText::leadingNumber(positions.value(name, QStringLiteral("y"), QStringLiteral("0"))));
        if (!stored.found)
            continue;
        DynamicButton &b = m_buttons[size_t(i)];
        b.caption->hide();
        // Each coordinate counts by itself, and zero or less means keep the flowed one. With a
        // stored top of 720 and a left of 0, the button moves to 720 but keeps its flowed left,
        // and its frame follows in the same way.
        const double top = stored.top > 0 ? stored.top : b.place.top;
        const double left = stored.left > 0 ? stored.left : b.place.left;
        b.place.left = left;
        b.place.top = top;
        b.caption->move(px(left), px(top));
        b.picture->move(px(left), px(top));
        placeFrame(i, stored.left > 0 ? left - PresetPanel::StoredFrameOffset : b.framePlace.left,
                   stored.top > 0 ? top - PresetPanel::StoredFrameOffset : b.framePlace.top);
    }
}

// Works out each button's look first, because that decides whether the picture is showing. The
// caption appears only when the picture is not, so a fitting button shows exactly one of them,
// with its frame raised on top.
void PalettePresetPanel::showFittingButtons()
{
    for (int i = 1; i < count(); ++i) {
        imgProperty_Change(i);
        if (!m_fits[size_t(i)])
            continue;
        DynamicButton &b = m_buttons[size_t(i)];
        // isHidden tells whether the widget itself was hidden, whereas isVisible would also be
        // false whenever the window is not on screen.
        if (b.picture->isHidden())
            b.caption->show();
        b.frame->show();
        b.frame->raise();
    }
}

// A code that leads out of the images folder gives an empty path, which showPicture treats as
// having no picture.
QString PalettePresetPanel::imagesPath(const QString &code) const
{
    const QString images = Paths::resolveIn(m_console.dataRoot().path(), QStringLiteral("images"));
    const QString path = Paths::resolveIn(images, code);
    // A preset's text names a picture of the images folder and nothing outside it.
    return Paths::isInside(images, path) ? path : QString();
}

// The picture is hidden before anything is tried, so a bad path, a missing file or an unreadable
// image all end the same way: the caption is left to stand in for it.
void PalettePresetPanel::showPicture(int Index, const QString &file, bool iconFirst)
{
    DynamicButton &b = m_buttons[size_t(Index)];
    if (iconFirst)
        paintLabel(b.caption, CaptionFore, CaptionFore);
    b.picture->hide();
    const QString path = imagesPath(file);
    if (path.isEmpty() || !ShowModel::FileExists(path))
        return;
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    b.picture->setPixmap(picture);
    b.picture->show();
    b.caption->hide();
}

// Turns the caption's text into a look: a swatch, a picture, an icon or plain text. An empty code
// or the cmdMisc3 tab leaves the button as it was.
void PalettePresetPanel::imgProperty_Change(int Index)
{
    if (!inRange(Index) || m_window.isTabActive(PaletteWindow::cmdMisc3))
        return;
    DynamicButton &b = m_buttons[size_t(Index)];
    const QString code = b.caption->text();
    if (code.isEmpty())
        return;
    const PresetPanel::VisualLook look = PresetPanel::visualLook(code);
    switch (look.look) {
    case PresetPanel::Look::Unchanged: break;
    case PresetPanel::Look::Swatch: paintLabel(b.caption, look.colour, look.colour); break;
    case PresetPanel::Look::Picture: showPicture(Index, code.trimmed(), false); break;
    case PresetPanel::Look::Icon: showPicture(Index, code.trimmed(), true); break;
    case PresetPanel::Look::Text:
        b.picture->clear();
        paintLabel(b.caption, CaptionFore, CaptionBack);
        break;
    }
}

// Prints channel names on the buttons of the named categories and, when the control wing is
// present, numbers under the frames with the wing's lamps to match. Numbers follow the shown
// buttons, not the slots: with slots 1 and 3 showing, they read 1 and 2.
void PalettePresetPanel::drawPresetButtonLabels()
{
    m_text->clearText();
    const PaletteState &state = m_window.state();
    const double wheelTop = wheelRowTop();
    bool named = false;
    for (const QString &c : NamedCategories)
        named = named || state.currentPaletteCategory == c;
    // A button counts only if its preset fits (style 1) and its frame has been shown, so calling
    // this before showFittingButtons would find none and turn all the lamps off.
    auto present = [this](int i) {
        const DynamicButton &b = m_buttons[size_t(i)];
        return b.frame->fillStyle() == 1 && !b.frame->isHidden();
    };
    if (named) {
        for (int i = 1; i < count(); ++i) {
            if (!present(i) || size_t(i) >= state.presetChannelName.size() ||
                state.presetChannelName[size_t(i)].isEmpty())
                continue;
            const QLabel *picture = m_buttons[size_t(i)].picture;
            PaletteTextOverlay::Item item;
            item.left = twips(picture->x());
            item.top = twips(picture->y()) + twips(picture->height()) - ChannelNameRise;
            item.text = state.presetChannelName[size_t(i)];
            if (item.top < wheelTop)
                m_text->print(item);
        }
    }
    MidiLamps &lamps = m_console.midiLamps();
    if (!lamps.BrionneControlWing())
        return;
    int n = 0;
    for (int i = 1; i < count(); ++i) {
        if (!present(i))
            continue;
        ++n;
        const PresetFrame *frame = m_buttons[size_t(i)].frame;
        PaletteTextOverlay::Item item;
        // Starts 100 twips left of the frame's middle so that a short number sits roughly centred
        // beneath it.
        item.left = twips(frame->x()) + twips(frame->width()) / 2 - 100;
        item.top = twips(frame->y()) + twips(frame->height()) + 30;
        item.text = QString::number(n);
        item.bold = true;
        item.pointSize = 9;
        if (item.top < wheelTop)
            m_text->print(item);
        // Only the first 16 buttons have a lamp, on notes 0 to 15. A button whose number falls
        // behind the wheel row is still counted and lit, though nothing is printed for it.
        if (n <= 16)
            lamps.sendNoteOn(1, n - 1, 127);
    }
    // Turns off the lamps left over from a fuller panel: with 5 buttons, notes 0 to 4 are on and 5
    // to 15 are sent off. With 16 or more the loop does not run.
    for (int k = n; k <= 15; ++k)
        lamps.sendNoteOff(1, k, 0);
}

// Prints 1 to 8 under the faders of the wing's current bank. It clears and uses the same overlay
// as the preset labels, so whichever of the two ran last is what the operator sees.
void PalettePresetPanel::drawFaderLabels(bool /*flag*/)
{
    if (!m_console.midiLamps().BrionneControlWing())
        return;
    const PaletteState &state = m_window.state();
    int s = 0;
    if (state.wingFaderBank2)
        s = 8;
    // Bank 3 wins if both flags are set. In bank 2 the offset is 8, so faders 9 to 16 are labelled
    // 1 to 8; if there are only 12 faders, the labels stop at 4.
    if (state.wingFaderBank3)
        s = 16;
    m_text->clearText();
    auto &faders = m_console.hooks().get<PaletteFaderPanel>();
    const int last = faders.faderCount();
    for (int m = 1; m <= 8 && s + m <= last; ++m) {
        const QWidget *fader = faders.faderWidget(s + m);
        if (!fader)
            continue;
        PaletteTextOverlay::Item item;
        item.left = twips(fader->x()) + twips(fader->width()) / 2 - 100;
        item.top = twips(fader->y()) + twips(fader->height()) + 30;
        item.text = QString::number(m);
        item.bold = true;
        item.pointSize = 9;
        m_text->print(item);
    }
    for (int k = 1; k <= last; ++k)
        if (QWidget *fader = faders.faderWidget(k))
            fader->update();
}

// Stores the place of the button being moved under the given preset name; the button comes from
// movingButtonIndex, not from the name, so the caller must pass the name that belongs to it.
void PalettePresetPanel::savePresetPosition(const QString &presetName)
{
    const QString folder = clsPalettePreset::showPaletteFolder(m_console);
    const int moving = m_window.state().movingButtonIndex;
    if (folder.isEmpty() || !inRange(moving))
        return;
    const PaletteLayout::Rect &place = m_buttons[size_t(moving)].place;
    // Has to be the same path that applyStoredPlaces builds, or the saved place is not found when
    // the panel is next loaded.
    const QString path = QDir(folder).filePath(m_window.state().currentPaletteCategory) + QLatin1Char('/') + PositionsFile;
    IniFile ini(path);
    QString error;
    // Loading first keeps the entries of the other buttons. If it fails, the operator is told and
    // nothing is saved, so the file is not replaced by one holding this entry alone.
    if (!ini.load(&error)) {
        m_console.prompter().message(error);
        return;
    }
    // Single-precision numbers, a whole one without a fraction ("720").
    ini.setValue(presetName, QStringLiteral("x"), QString::number(float(place.top)));
    ini.setValue(presetName, QStringLiteral("y"), QString::number(float(place.left)));
    if (!ini.save(&error))
        m_console.prompter().message(error);
}

// ---- events --------------------------------------------------------------------------------------------

bool PalettePresetPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return QObject::eventFilter(watched, event);
    if (w == m_slider) {
        // (The window's wheel routing watches its pointer and its wheel.)
        if (event->type() == QEvent::MouseButtonRelease)
            // Once the slider has taken the release itself.
            QMetaObject::invokeMethod(this, &PalettePresetPanel::vsldrAdjust_MouseUp, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    // An invalid index means the widget is not a button now, which includes those that
    // clearButtons has released but Qt has not yet deleted.
    const QVariant index = w->property("dynamicIndex");
    if (!index.isValid() || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QObject::eventFilter(watched, event);
    // A disabled button (a move under way) passes the click on to the window.
    if (!w->isEnabled())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const int button = buttonCode(mouse->button()), shift = shiftCode(mouse->modifiers());
    const bool press = event->type() == QEvent::MouseButtonPress;
    const int i = index.toInt();
    // The handler is picked by object name, so buildTemplates and addButton must give captions and
    // pictures these same names.
    if (w->objectName() == QLatin1String("imgProperty"))
        press ? imgProperty_MouseDown(i, button, shift) : imgProperty_MouseUp(i, button, shift);
    else if (w->objectName() == QLatin1String("Image1"))
        press ? Image1_MouseDown(i, button, shift) : Image1_MouseUp(i, button, shift);
    return true;
}
