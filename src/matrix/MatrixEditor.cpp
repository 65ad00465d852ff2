#include "matrix/MatrixEditor.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "matrix/MatrixCellGeometry.h"
#include "matrix/MatrixEditorDesk.h"
#include "matrix/MatrixLookup.h"
#include "matrix/MatrixPlaybacks.h"
#include "matrix/ModGradient.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
constexpr int32_t Red = 255, Green = 65280, Blue = 0xFF0000;

// A whole number of 16 bits, as the editor's sizes are kept; beyond that the size is refused.
std::optional<int16_t> toInt16(double value)
{
    const double whole = roundHalfEven(value);
    if (!(whole >= std::numeric_limits<int16_t>::min() && whole <= std::numeric_limits<int16_t>::max()))
        return std::nullopt;
    return int16_t(whole);
}

// The integer division of the hit rule: both sides rounded to the nearest, the fraction dropped.
std::optional<int64_t> wholeDivide(double a, double b)
{
    const auto divisor = int64_t(roundHalfEven(b));
    if (divisor == 0 || !std::isfinite(a))
        return std::nullopt;
    return int64_t(roundHalfEven(a)) / divisor;
}
} // namespace

MatrixEditor::MatrixEditor(ShowModel &show, MatrixCellGeometry &geometry, MatrixPlaybacks &playbacks,
                           MatrixEditorDesk &desk, QObject *parent)
    : QObject(parent), m_show(show), m_geometry(geometry), m_playbacks(playbacks), m_desk(desk)
{
    setObjectName(QStringLiteral("matrixEditor"));
    mainInit();
    // The pixel lists follow the patch; the one the frame tick reads is rebuilt at once, never on
    // the tick.
    for (auto signal : {&ShowModel::fixturePatchChanged, &ShowModel::fixtureAdded, &ShowModel::fixtureRemoved,
                        &ShowModel::fixturePlaceChanged})
        connect(&show, signal, this, &MatrixEditor::patchChanged);
    connect(&show, &ShowModel::showReplaced, this, &MatrixEditor::patchChanged);
    connect(&show, &ShowModel::channelsResized, this, &MatrixEditor::patchChanged);
}

MatrixEditor::~MatrixEditor() = default;

int MatrixEditor::current() const
{
    return m_show.currentPlayback;
}

void MatrixEditor::patchChanged()
{
    m_editValid = false;
    m_view.rebuild(m_show, myMatrixName);
}

const MatrixPixels &MatrixEditor::editPixels()
{
    if (!m_editValid || m_edit.matrixName() != matrixListCaption) {
        m_edit.rebuild(m_show, matrixListCaption);
        m_editValid = true;
    }
    return m_edit;
}

// --- start -----------------------------------------------------------------------------------------

void MatrixEditor::mainInit()
{
    m_geometry.matrixCellWidth = 20;
    m_geometry.matrixPixelGap = 2;
    matrixPaintColour = 0xFFFFFF;
    matrixLayout = std::make_shared<ClsMatrix>();
    matrixLayout->setWidth(10);
    matrixLayout->setHeight(10);
}

void MatrixEditor::loadDefaults()
{
    mainInit();
    intSnapCount = 20;
    gradientPointers.assign(1, {});
    NewPointer(Red, 2, false);
    NewPointer(Green, 50, false);
    NewPointer(Blue, 98, true);
    intSelPointer = 1;
    NewPointer(0, -1, false);
    PaintExamples();
    opacityStartPercent = opacityEndPercent = sizeStartPercent = sizeEndPercent = 100;
    effectMode = EffectMode::Image;
    emit pictureModeChosen();
}

void MatrixEditor::NewPointer(int32_t colour, float place, bool selected)
{
    gradientPointers.push_back({colour, place});
    if (selected)
        intSelPointer = int16_t(gradientPointers.size() - 1);
    emit pointersChanged();
}

void MatrixEditor::drawPointer(int32_t colour, int index)
{
    if (index < 1 || size_t(index) >= gradientPointers.size())
        return;
    gradientPointers[size_t(index)].colour = colour;
    emit pointersChanged();
}

// --- matrices --------------------------------------------------------------------------------------

QStringList MatrixEditor::fillMatrixList() const
{
    QStringList names;
    for (int j = 1; j <= m_show.fixtureCount; ++j) {
        if (size_t(j) >= m_show.fixtureMatrixFlag.size() || m_show.fixtureMatrixFlag[size_t(j)] != MatrixLookup::YesMatrix)
            continue;
        const QString &name = m_show.fixtureMatrixName[size_t(j)];
        if (!names.contains(name))
            names.push_back(name);
    }
    return names;
}

std::pair<int32_t, int32_t> MatrixEditor::findMatrixSize(const QString &name) const
{
    return MatrixLookup(m_show, name, MatrixLookup::Mark::Ignored).extent();
}

QString MatrixEditor::firstMatrixEntry(const QStringList &entries, const QString &theMatrixLayer)
{
    for (const QString &entry : entries)
        if (entry == theMatrixLayer)
            return entry;
    return entries.isEmpty() ? QString() : entries.front();
}

void MatrixEditor::setMyMatrixName(const QString &name)
{
    myMatrixName = name;
    m_view.rebuild(m_show, myMatrixName);
}

// --- the grid --------------------------------------------------------------------------------------

std::optional<QString> MatrixEditor::resizeMatrix(double width, double height, QSizeF picture)
{
    const std::optional<int16_t> w = toInt16(width), h = toInt16(height);
    if (!w || !h)
        return Overflow;
    matrixLayout->setWidth(*w);
    matrixLayout->setHeight(*h);
    gridWidth = *w;
    gridHeight = *h;
    // The product of two 16-bit sizes is refused beyond 16 bits, never wrapped.
    const int32_t product = int32_t(*w) * int32_t(*h);
    if (product > std::numeric_limits<int16_t>::max() || product < std::numeric_limits<int16_t>::min())
        return Overflow;
    upDownOffsetMax = product;
    emit layoutResized();
    // The height first, then the width, as far as each divides.
    const double gap = m_geometry.matrixPixelGap;
    if (gridHeight == 0)
        return DivisionByZero;
    m_geometry.matrixCellHeight = float((picture.height() - gap * gridHeight) / gridHeight);
    if (gridWidth == 0)
        return DivisionByZero;
    m_geometry.matrixCellWidth = float((picture.width() - gap * gridWidth) / gridWidth);
    emit gridCleared();
    return std::nullopt;
}

void MatrixEditor::resizeGrid(QSizeF picture)
{
    if (gridWidth == 0 || gridHeight == 0) {
        gridWidth = matrixLayout->Width();
        gridHeight = matrixLayout->Height();
    }
    if (gridWidth > 0 && gridHeight > 0)
        m_geometry.fitCells(picture.width(), picture.height(), gridWidth, gridHeight);
}

std::optional<int32_t> MatrixEditor::hitPixel(double x, double y, int dy) const
{
    const double gap = m_geometry.matrixPixelGap;
    const std::optional<int64_t> column = wholeDivide(x + HitShiftX, gap + m_geometry.matrixCellWidth);
    const std::optional<int64_t> row = wholeDivide(y + dy, double(m_geometry.matrixCellHeight) + gap);
    if (!column || !row)
        return std::nullopt;
    const int64_t p = *row * gridWidth + *column;
    if (p < std::numeric_limits<int32_t>::min() || p > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(p);
}

bool MatrixEditor::setShownStep(int step)
{
    if (step == m_shownStep)
        return false;
    m_shownStep = step;
    emit shownStepChanged(step);
    return true;
}

// Other windows change the playback's steps while the editor is open (the step grid, the keypad,
// a record or a delete there, another sequence loaded). The paint writes every frame back into the
// steps, so it starts from the steps as they are now, not from the frames read at the last pick:
// those would put deleted steps back and undo the other window's levels.
void MatrixEditor::beginStroke()
{
    if (m_stroke)
        return;
    m_stroke = true;
    transferFromPlayback();
}

bool MatrixEditor::paintMove(double x, double y, bool left, bool right)
{
    if (left || right)
        beginStroke();
    else
        m_stroke = false; // a release outside the grid ended the last paint: the next one reads again
    // The frame of the step shown, for every step from 1 (not only from step 3, which painted steps
    // 1 and 2 into whatever frame was on the grid before).
    if (pictureAnimation && m_shownStep >= 1)
        currentFrame = pictureAnimation->GetFrame(m_shownStep - 1);
    const std::optional<int32_t> p = hitPixel(x, y, HitShiftMove);
    if (!p || !currentFrame || *p < 0 || int64_t(*p) >= int64_t(gridWidth) * gridHeight)
        return false;
    if (left) {
        if (currentFrame->GetColor(*p) == matrixPaintColour)
            return false;
        currentFrame->SetColor(*p, matrixPaintColour);
        return true;
    }
    if (right) {
        currentFrame->SetColor(*p, 0);
        return true;
    }
    return false;
}

bool MatrixEditor::paintRelease(double x, double y, bool left, bool right)
{
    if (left || right)
        beginStroke();
    m_stroke = false;
    if (!pictureAnimation)
        return false;
    currentFrame = pictureAnimation->GetFrame(m_shownStep - 1);
    const std::optional<int32_t> p = hitPixel(x, y, HitShiftRelease);
    if (!p || !currentFrame)
        return false;
    if (*p >= 0 && int64_t(*p) < int64_t(gridWidth) * gridHeight) {
        if (left)
            currentFrame->SetColor(*p, matrixPaintColour);
        else if (right)
            currentFrame->SetColor(*p, 0);
    }
    writeFramesToPlayback(true);
    return true;
}

// --- frames and steps ------------------------------------------------------------------------------

std::shared_ptr<ClsMatrix> MatrixEditor::activeAnimation() const
{
    const bool text = effectMode == EffectMode::Text || colourVariant == ColourVariant::StepColor;
    return text ? textAnimation : pictureAnimation;
}

void MatrixEditor::writeFramesToPlayback(bool fromGridEdit)
{
    const std::shared_ptr<ClsMatrix> animation = activeAnimation();
    const int32_t n = animation ? animation->Count() : 0;
    const int32_t width = matrixLayout->Width();
    try {
        const std::vector<MatrixPixels::Pixel> &pixels = editPixels().pixels();
        for (int32_t i = 1; i <= n; ++i) {
            const ClsMatrix::Frame frame = animation->GetFrame(i - 1);
            for (const MatrixPixels::Pixel &pixel : pixels) {
                const colorParts c = splitColor(frame ? frame->GetColor(MatrixPixels::pixelIndex(pixel, width)) : 0);
                // Red, then blue, then green; a role the type lacks is not written at all.
                const std::pair<int32_t, int32_t> levels[] = {{pixel.red, c.red}, {pixel.blue, c.blue}, {pixel.green, c.green}};
                for (const auto &[channel, level] : levels)
                    if (channel > 0)
                        m_playbacks.recieveChaserValueData(channel, i, level, current());
            }
        }
    } catch (const std::exception &) {
        // The levels and steps written so far stay; the rest of the write is dropped.
        return;
    }
    if (fromGridEdit) {
        // A stopped playback shows the step on the grid again; a running one is left alone.
        if (!m_playbacks.getChaserFlag(current())) {
            m_playbacks.setCurrentStep(current(), m_shownStep - 1);
            m_playbacks.StepFoward(current());
        }
        return;
    }
    HSsldVelocity_Scroll();
    m_playbacks.SendMefadeTimeFromMain(current(), true);
    m_playbacks.setCurrentStep(current(), 0);
    m_playbacks.playLoadedSequence(current(), false, true, false);
    m_playbacks.setMaxStepsValue(current(), n);
}

void MatrixEditor::transferFromPlayback()
{
    const int n = m_playbacks.getMaxSteps(current());
    auto animation = std::make_shared<ClsMatrix>();
    const int32_t width = matrixLayout->Width();
    const std::vector<MatrixPixels::Pixel> &pixels = editPixels().pixels();
    for (int s = 1; s <= n; ++s) {
        auto frame = std::make_shared<ClsColours>();
        for (const MatrixPixels::Pixel &pixel : pixels) {
            const int r = pixel.red > 0 ? m_playbacks.sendChaserValueFromPlayback(pixel.red, s, current()) : 0;
            const int b = pixel.blue > 0 ? m_playbacks.sendChaserValueFromPlayback(pixel.blue, s, current()) : 0;
            const int g = pixel.green > 0 ? m_playbacks.sendChaserValueFromPlayback(pixel.green, s, current()) : 0;
            const int32_t index = MatrixPixels::pixelIndex(pixel, width);
            if (index >= 0)
                frame->SetColor(index, r + 256 * g + 65536 * b);
        }
        animation->SetFrame(s - 1, frame);
    }
    textAnimation = pictureAnimation = animation;
}

void MatrixEditor::cmdPlay_Click()
{
    emit gridCleared();
    m_playbacks.playLoadedSequence(current(), false, false, false);
}

void MatrixEditor::cmdStop_Click()
{
    emit gridCleared();
    m_playbacks.stopLoadedSequence(current());
}

void MatrixEditor::cmdFwd_Click()
{
    emit gridCleared();
    m_playbacks.StepFoward(current());
}

void MatrixEditor::cmdBack_Click()
{
    emit gridCleared();
    m_playbacks.stepBackWards(current());
}

// The step goes from the playback; the frames are read back from its steps, so that the next
// write (a painted cell writes every frame) does not put the deleted step back.
void MatrixEditor::cmdDelete_Click()
{
    m_playbacks.deleteScene(current());
    transferFromPlayback();
}

void MatrixEditor::cmdRecordAndAddScene_Click()
{
    if (!pictureAnimation) {
        pictureAnimation = std::make_shared<ClsMatrix>();
        pictureAnimation->setWidth(matrixLayout->Width());
        pictureAnimation->setHeight(matrixLayout->Height());
    }
    // The frame of the step the record is about to add (frames count from 0, steps from 1).
    pictureAnimation->SetFrame(std::max(m_shownStep, 0), std::make_shared<ClsColours>());
    m_show.setSequenceChanged(true);
    m_playbacks.pressRecord(current(), true);
    // The recorded levels become that step's frame: an empty one would paint the take black at the
    // next write of the frames.
    transferFromPlayback();
}

void MatrixEditor::cmdCreateNew_Click()
{
    pictureAnimation.reset();
    m_desk.clearAll();
}

void MatrixEditor::cmdCreatePreset_Click()
{
    if (effectMode != EffectMode::Audio)
        writeFramesToPlayback(false);
    m_desk.setUseFadetime(false);
    // The dialog names and saves the playback the frames went into.
    m_desk.showSequenceProperties(current());
}

void MatrixEditor::HSsldVelocity_Scroll()
{
    m_desk.setFadeTimeSlider(std::clamp(speedValue, int(std::numeric_limits<int16_t>::min()),
                                        int(std::numeric_limits<int16_t>::max())));
    chaseFadeTimeText = m_desk.fadeTimeText();
    emit chaseFadeTimeChanged(chaseFadeTimeText);
}
