/*
 * Holds what one fixture icon shows: the place, font and visibility of its parts, its pictures,
 * its name, and the live colour and level kept in an IconLiveState. Setters compare or store the
 * new value and then report through shapeChanged, for parts, pictures and names, or lookChanged,
 * for colour and level; both end in the changed signal unless the live state takes the change
 * itself. Selection, solo and highlight are not stored here but forwarded to FixtureSelection
 * under the icon's index. Several setters do nothing on a matrix pixel.
 */
#include "stage/FixtureIconModel.h"
#include "platform/EngineLock.h"
#include "core/FixtureSelection.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace {
// The rows must stay in the order of the part indexes, because the constructor copies row p into
// m_parts[p] and the rest of the code reaches the parts by index. A font size above 0 is what
// marks a part as a label.
struct DesignPart {
    const char *name;
    int16_t left, top, width, height;
    double fontSize;
    const char *toolTip; // the part's own; where none, the icon's (the fixture's name)
};
// The control's design layout inside its 1305 x 990 client area; the font is Arial 8.25 pt.
constexpr DesignPart designParts[] = {
    {"Shape1", 15, 15, 1245, 915, 0, ""},
    {"imgFixtureIcon", 45, 30, 615, 600, 0, "Fixture"},
    {"lblColor", 660, 30, 555, 465, 0, ""},
    {"imgGobo", 705, 45, 465, 465, 0, "Current Gobo"},
    {"lblIntensity", 660, 465, 570, 165, 6.75, "Fixture Intensity"},
    {"lblFixtureName", 45, 645, 1185, 270, 8.25, "FixtureName"},
};

// The file as it sits on disk (stored names may carry "\" and another case).
QString existingFile(const QString &path)
{
    return QFileInfo(path).isFile() ? path : Paths::resolve(path);
}
} // namespace

// An icon built this way owns its live state.
FixtureIconModel::FixtureIconModel(FixtureSelection &selection, int index, QObject *parent)
    : FixtureIconModel(selection, std::make_unique<IconLiveState>(), nullptr, index, parent)
{
}

// The live state belongs to the caller here and must outlive the icon, which uses only the entry
// for its index.
FixtureIconModel::FixtureIconModel(FixtureSelection &selection, IconLiveState &live, int index, QObject *parent)
    : FixtureIconModel(selection, nullptr, &live, index, parent)
{
}

// Exactly one of own and live is set. m_live may refer to what m_ownLive holds, so m_ownLive has
// to be declared before it in the class; own itself is already empty by then.
FixtureIconModel::FixtureIconModel(FixtureSelection &selection, std::unique_ptr<IconLiveState> own,
                                   IconLiveState *live, int index, QObject *parent)
    : QObject(parent), m_selection(selection), m_ownLive(std::move(own)), m_live(live ? *live : *m_ownLive),
      m_index(index)
{
    m_live.reset(index);
    for (int p = 0; p < PartCount; ++p) {
        const DesignPart &d = designParts[p];
        PartState &s = m_parts[size_t(p)];
        s.name = QString::fromLatin1(d.name);
        s.left = d.left;
        s.top = d.top;
        s.width = d.width;
        s.height = d.height;
        s.fontSize = d.fontSize;
        s.isLabel = d.fontSize > 0;
        s.toolTip = QString::fromLatin1(d.toolTip);
    }
    // UserControl_Initialize
    x_size = 1.0;
    y_size = 1.0;
    // Must follow the loop above, since it records the unscaled layout that later resizes start
    // from.
    GetLocationFixtureIcon();
    theWidth = int32_t(m_parts[Shape1].width);
    theHeigth = int32_t(m_parts[Shape1].height);
}

bool FixtureIconModel::isWingHighLight() const { return m_selection.isWingHighLight(m_index); }
bool FixtureIconModel::isSelected() const { return m_selection.isSelected(m_index); }
bool FixtureIconModel::isNewSelected() const { return m_selection.isNewSelected(m_index); }
bool FixtureIconModel::soloMode() const { return m_selection.soloMode(m_index); }
bool FixtureIconModel::getHighLight() const { return m_selection.getHighLight(m_index); }
int32_t FixtureIconModel::frameColour() const { return m_selection.frameColour(m_index); }
int32_t FixtureIconModel::nameColour() const { return m_selection.nameColour(m_index); }
int32_t FixtureIconModel::BackColor() const { return m_selection.BackColor(m_index); }

void FixtureIconModel::setWingHighLight(bool on) { m_selection.setWingHighLight(m_index, on); }
void FixtureIconModel::setSelected(bool selected) { m_selection.setSelected(m_index, selected); }
void FixtureIconModel::setIsAnyHighLight(bool on) { m_selection.setIsAnyHighLight(m_index, on); }
void FixtureIconModel::setBackcolor(int32_t colour) { m_selection.setBackcolor(m_index, colour); }
void FixtureIconModel::setSoloMode(bool on) { m_selection.setSoloMode(m_index, on); }
void FixtureIconModel::setHighlightMode(bool state) { m_selection.setHighlightMode(m_index, state); }

FixtureIconModel::~FixtureIconModel() = default;

// State -1 shows both the gobo and the colour; 0 hides the gobo; any other value shows the gobo.
// In the last two cases the colour part keeps the visibility it had.
void FixtureIconModel::setShutterState(int16_t state)
{
    if (matrixPixelMode())
        return;
    // The simulation sets it on every pass: only a change repaints.
    const bool goboShown = m_parts[imgGobo].visible, colourShown = m_parts[lblColor].visible;
    const bool sameState = state == m_shutterState;
    if (state == -1) {
        m_parts[imgGobo].visible = true;
        m_parts[lblColor].visible = true;
    } else {
        m_parts[imgGobo].visible = state != 0;
    }
    m_shutterState = state;
    // Visibility is compared as well as the state, because changeGobo can hide or show the gobo
    // while the state stays the same.
    if (!sameState || goboShown != m_parts[imgGobo].visible || colourShown != m_parts[lblColor].visible)
        shapeChanged();
}

void FixtureIconModel::changeColor(int32_t colour)
{
    if (m_live.showColour(m_index, colour))
        lookChanged();
}

// Gives an empty name for a file that does not exist, which changeGobo takes as no gobo. Keeping
// the disk lookup apart lets changeGobo work without touching the disk.
QString FixtureIconModel::goboFile(const QString &path)
{
    return ShowModel::FileExists(path) ? existingFile(path) : QString();
}

void FixtureIconModel::changeGobo(const QString &path, const QString &file)
{
    if (matrixPixelMode())
        return;
    const QString shownPicture = m_goboPicture;
    const bool shownVisible = m_parts[imgGobo].visible;
    m_goboPicture = file;
    // Only state -1 shows the new gobo at once. In other states the picture is stored but hidden,
    // until a later setShutterState decides.
    m_parts[imgGobo].visible = !file.isEmpty() && m_shutterState == -1;
    m_goboPath = path;
    if (m_goboPicture != shownPicture || m_parts[imgGobo].visible != shownVisible)
        shapeChanged();
}

// The reshape is noted in the live state before the change is reported, so whoever answers the
// report finds it there.
void FixtureIconModel::shapeChanged()
{
    m_live.reshape(m_index);
    lookChanged();
}

void FixtureIconModel::lookChanged()
{
    // When takeChange returns true the live state has taken over the report and no signal is sent
    // from here.
    if (m_live.takeChange(m_index))
        return;
    emit changed();
}

// Level 255 gives 100, 127 gives 49.8 and so 50, and 1 gives 0.39 and so 0: a caption of 0% does
// not prove that the level is 0.
int FixtureIconModel::percentOf(int level)
{
    return int(roundHalfEven(double(level) / 255.0 * 100.0));
}

QString FixtureIconModel::intensityCaption() const
{
    if (!levelShown())
        return QStringLiteral("0");
    return QString::number(percentOf(level())) + QLatin1Char('%');
}

void FixtureIconModel::changeDimmerValue(int16_t level)
{
    if (matrixPixelMode())
        return;
    hasDimmer = true;
    // An unchanged level repaints nothing. The caption follows the level, so nothing is formatted
    // here. (The readout is hidden only on a matrix pixel, which shows no level.)
    if (m_live.showLevel(m_index, level))
        lookChanged();
}

void FixtureIconModel::lblIntensity_Click()
{
    m_live.restoreIntensityBack(m_index);
    lookChanged();
}

void FixtureIconModel::setFixtureName(const QString &name)
{
    myFixtureName = name;
    shapeChanged();
}

// There are three outcomes: a missing file gives no error and an empty file, an unreadable picture
// gives the reader's message and an empty file, and a good one gives no error and the resolved
// name. Callers must therefore test file as well as the returned text.
QString FixtureIconModel::checkPicture(const QString &path, QString &file)
{
    file.clear();
    if (!ShowModel::FileExists(path))
        return {};
    const QString found = existingFile(path);
    // Its header read to tell a picture: a file read, with the engine let go.
    const EngineLock::SlowWork reading;
    QImageReader reader(found);
    if (!reader.canRead())
        return reader.errorString();
    file = found;
    return {};
}

void FixtureIconModel::takeFixturePicture(const QString &file)
{
    if (file.isEmpty())
        return;
    m_iconPicture = file;
    shapeChanged();
}

// A missing file returns no error and leaves the present picture in place, because
// takeFixturePicture ignores an empty name.
QString FixtureIconModel::setFixtureIcon(const QString &path)
{
    QString file;
    const QString error = checkPicture(path, file);
    if (error.isEmpty())
        takeFixturePicture(file);
    return error;
}

// The guard matters beyond size: a resize makes the parts visible again, which would bring back
// those that placeInMatrixPixelMode hid.
void FixtureIconModel::changesize(float fx, float fy)
{
    if (matrixPixelMode())
        return;
    ResizeControlsOnFixtureIcon(fx, fy);
}

void FixtureIconModel::placeInMatrixPixelMode()
{
    m_parts[lblFixtureName].visible = false;
    m_parts[imgFixtureIcon].visible = false;
    m_parts[imgGobo].visible = false;
    m_parts[lblIntensity].visible = false;
    m_live.setMatrixPixel(m_index);
    shapeChanged();
}

// Records only the parts tagged "Size"; others keep their place and size on a resize.
void FixtureIconModel::GetLocationFixtureIcon()
{
    for (const PartState &p : m_parts) {
        if (p.tag != QLatin1String("Size"))
            continue;
        m_records.push_back({p.name, int16_t(p.left), int16_t(p.top), int16_t(p.width), int16_t(p.height),
                             p.isLabel ? p.fontSize : 0.0});
    }
}

void FixtureIconModel::ResizeControlsOnFixtureIcon(float fx, float fy)
{
    // Only a change of both factors rescales the parts.
    if (float(x_size) == fx || float(y_size) == fy)
        return;
    x_size = fx;
    y_size = fy;
    for (const LayoutRecord &r : m_records) {
        for (PartState &p : m_parts) {
            if (p.tag == QLatin1String("Size") && p.name == r.name) {
                // Scaled from the recorded design values, not the current ones, so repeated
                // resizes do not add up rounding errors. At a factor of 0.5 the fixture picture
                // gets left 22.5 and width 307.5.
                p.left = r.left * double(fx);
                p.width = r.width * double(fx);
                p.height = r.height * double(fy);
                p.top = r.top * double(fy);
                if (p.isLabel) {
                    // SetFontSizeNew reads x_size, so the factors have to be stored before this
                    // loop. Height plays no part in the font size.
                    const int16_t s = SetFontSizeNew(r.fontSize);
                    // Below a factor of 1 the size comes back as 0 and the label keeps its last
                    // font. At a factor of 2 the name's 8.25 becomes 16.
                    if (s > 3)
                        p.fontSize = s;
                }
            }
            p.visible = true;
        }
    }
    // Halves round to the even number: at a factor of 0.5, 622.5 becomes 622 and 457.5 becomes
    // 458.
    theWidth = int32_t(roundHalfEven(m_parts[Shape1].width));
    theHeigth = int32_t(roundHalfEven(m_parts[Shape1].height));
    Width = theWidth + 50 * screenRatio;
    Height = theHeigth + 50 * screenRatio;
    shapeChanged();
}

int16_t FixtureIconModel::SetFontSizeNew(double size) const
{
    // Labels grow with the icon but never shrink below their last size.
    if (x_size >= 1)
        return int16_t(std::floor(size * x_size));
    return 0;
}

// Same rule for a base size of 8: a factor of 1.5 gives 12, and a factor below 1 gives 0.
int16_t FixtureIconModel::SetFontSize() const
{
    return x_size >= 1 ? int16_t(std::floor(8 * x_size)) : 0;
}

void FixtureIconModel::lblFixtureName_MouseDown(int button, int shift)
{
    // Sent before the icon is selected, so directly connected listeners still see the selection as
    // it was before the press.
    emit fixtureMouseDown(button, shift);
    setBackcolor(BackColor());
    setSelected(true);
    isMoving = true;
}

void FixtureIconModel::lblFixtureName_MouseUp(int button)
{
    // Sent while isMoving is still true, so a directly connected listener can tell that a press on
    // this icon is ending.
    emit fixtureMouseUp(button);
    isMoving = false;
}
