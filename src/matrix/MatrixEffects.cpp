#include "matrix/MatrixEffects.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "matrix/ColourStepFrames.h"
#include "matrix/GradientPointerBar.h"
#include "matrix/MatrixValueText.h"
#include "matrix/ModGradient.h"
#include "platform/Prompter.h"
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

MatrixEffects::MatrixEffects(MatrixEditor &editor, Prompter &prompter, QObject *parent)
    : QObject(parent), m_editor(editor), m_prompter(prompter)
{
    textSettings.font = QFont(QStringLiteral("Arial"), 7);
}

int MatrixEffects::layoutWidth() const
{
    return m_editor.matrixLayout ? m_editor.matrixLayout->Width() : 0;
}

int MatrixEffects::layoutHeight() const
{
    return m_editor.matrixLayout ? m_editor.matrixLayout->Height() : 0;
}

void MatrixEffects::setFrameCount(int64_t count)
{
    // The count is a 16-bit number: a larger one leaves the box as it was.
    if (count >= std::numeric_limits<int16_t>::min() && count <= std::numeric_limits<int16_t>::max())
        txtNroFrames = QString::number(count);
}

int MatrixEffects::orientationOf(Direction direction)
{
    switch (direction) {
    case Direction::Left:
    case Direction::DownLeft:
        return OptLeft;
    case Direction::Right:
    case Direction::DownRight:
        return OptRight;
    case Direction::Up:
    case Direction::UpLeft:
    case Direction::UpRight:
        return OptUp;
    case Direction::Down:
        return OptDown;
    case Direction::None:
        break;
    }
    return OptNone;
}

void MatrixEffects::chooseMode(MatrixEditor::EffectMode mode)
{
    m_editor.effectMode = mode;
    if (mode == MatrixEditor::EffectMode::Image)
        emit m_editor.pictureModeChosen();
    // The gradient shown as chosen is the one a preview makes: it is drawn now, not only when its
    // button is pressed again.
    if (mode == MatrixEditor::EffectMode::Color && m_editor.colourVariant == MatrixEditor::ColourVariant::Gradient)
        drawGradientSource();
    emit stateChanged();
    emit modeChosen(mode);
}

void MatrixEffects::chooseDirection(Direction chosen)
{
    direction = chosen;
    optOrientation = orientationOf(chosen);
    setFrameCount(2 * int64_t(layoutWidth()));
    emit stateChanged();
    cmdPreview_Click();
}

void MatrixEffects::cmdOption_Click()
{
    m_editor.colourVariant = MatrixEditor::ColourVariant::Gradient;
    drawGradientSource();
    emit stateChanged();
    cmdPreview_Click();
}

void MatrixEffects::drawGradientSource()
{
    const int64_t w = 2 * int64_t(layoutWidth()), h = 2 * int64_t(layoutHeight());
    if (w > 0 && h > 0 && w <= std::numeric_limits<int16_t>::max() && h <= std::numeric_limits<int16_t>::max()) {
        PicFrom.resize(QSize(int(w), int(h)));
        drawGradient(PicFrom, GradientPointerBar::stopsOf(m_editor), int32_t(GradientKind::Linear),
                     float(NumberText::leadingNumber(txtGradAngle)), 0, 0, m_prompter);
    }
}

void MatrixEffects::cmdCircle_Click()
{
    m_editor.colourVariant = MatrixEditor::ColourVariant::Circle;
    rotateCircleColours();
    emit stateChanged();
    cmdPreview_Click();
}

bool CircleColours::turn(Picture &picture, QString &why)
{
    const int n = int(pointers.size()) - 1; // counted from 1, the spare included
    if (n < 3)
        return false; // the first two stops are exchanged below: two stops and the spare are needed
    if (rotation == 0)
        rotation = n - 1;
    if (rotation > n - 1)
        rotation = n - 1;
    else
        --rotation;
    rotated.resize(pointers.size(), MatrixEditor::gradientPointer{});
    // The first two stops change places while the places are handed round, and change back after.
    std::swap(pointers[1], pointers[2]);
    for (int i = 1; i <= n - 1; ++i) {
        rotated[size_t(i)].colour = pointers[size_t(i)].colour;
        int e = std::abs(i + rotation);
        if (e > n - 1)
            e = std::abs((n - 1) - e);
        rotated[size_t(e)].place = pointers[size_t(i)].place;
    }
    std::swap(pointers[1], pointers[2]);
    // From entry 1 on, as the bar's stops: entry 0 is none, and the last (the spare's) is the drawer's
    // sentinel.
    GradientStops stops;
    for (size_t i = 1; i < rotated.size(); ++i)
        stops.elements.push_back({rotated[i].colour, rotated[i].place});
    why = drawGradientOrWhy(picture, stops, int32_t(GradientKind::Radial), 0, 0, 0);
    return true;
}

void MatrixEffects::rotateCircleColours()
{
    CircleColours circle{m_editor.gradientPointers, m_editor.circleRotation, rotatedPointers};
    QString why;
    if (!circle.turn(PicFrom, why))
        return;
    m_editor.circleRotation = circle.rotation;
    rotatedPointers = std::move(circle.rotated);
    setFrameCount(int64_t(m_editor.gradientPointers.size()) - 2);
    if (!why.isEmpty())
        m_prompter.message(why, Prompter::Buttons::Ok);
}

std::vector<int32_t> MatrixEffects::gradientColours() const
{
    std::vector<int32_t> colours;
    for (size_t i = 1; i < m_editor.gradientPointers.size(); ++i)
        colours.push_back(m_editor.gradientPointers[i].colour);
    return colours;
}

void MatrixEffects::startStepColour(int step, const QString &dotText)
{
    m_editor.colourVariant = MatrixEditor::ColourVariant::StepColor;
    emit stateChanged();
    previewColours(std::pair(step, dotText));
}

bool MatrixEffects::renderTextFrames()
{
    TextFrameSettings settings = textSettings;
    settings.text = convertTextCase(txtMsg, cboConv);
    using TD = TextFrameSettings::Direction;
    settings.direction = textDirection == TextDirection::Right ? TD::Right
                         : textDirection == TextDirection::Up  ? TD::Up
                         : textDirection == TextDirection::Down ? TD::Down
                                                                : TD::Left;
    settings.swing = swing;
    const int w = layoutWidth(), h = layoutHeight();
    const std::optional<QImage> panel = renderTextPanel(w, h, settings);
    if (!panel) {
        m_editor.textAnimation = ::renderTextFrames(w, h, settings); // no frames
        return true;
    }
    // A long message scrolls over more frames than a playback has steps: told, nothing cut.
    if (textFrameCount(*panel, w, h, settings.direction, settings.swing) > std::numeric_limits<int16_t>::max()) {
        m_prompter.message(TooManyFrames, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return false;
    }
    m_editor.textAnimation = cutTextFrames(*panel, w, h, settings.direction, settings.swing);
    return true;
}

void MatrixEffects::optRotate_Click(int index)
{
    static constexpr int angles[3][2] = {{0, 360}, {360, 0}, {0, 0}};
    if (index < 0 || index > 2)
        return;
    m_editor.rotationStartAngle = angles[index][0];
    m_editor.rotationEndAngle = angles[index][1];
    txtNroFrames = index == 2 ? QStringLiteral("2") : QStringLiteral("20");
    emit stateChanged();
    cmdPreview_Click();
}

PictureFrameSettings MatrixEffects::pictureSettings() const
{
    PictureFrameSettings s;
    s.zoomIn = zoomIn;
    s.zoomOut = zoomOut;
    s.zoomFrames = txtZoomFrame;
    s.mainFrames = txtNroFrames;
    s.orientation = optOrientation;
    s.upLeft = direction == Direction::UpLeft;
    s.upRight = direction == Direction::UpRight;
    s.downLeft = direction == Direction::DownLeft;
    s.downRight = direction == Direction::DownRight;
    s.rotationStart = m_editor.rotationStartAngle;
    s.rotationEnd = m_editor.rotationEndAngle;
    s.sizeStart = m_editor.sizeStartPercent;
    s.sizeEnd = m_editor.sizeEndPercent;
    s.opacityStart = m_editor.opacityStartPercent;
    s.opacityEnd = m_editor.opacityEndPercent;
    s.backColour = pictureBackColour;
    return s;
}

MatrixEffects::FrameMaker MatrixEffects::frameMaker() const
{
    return m_makeFrames ? m_makeFrames
                        : FrameMaker([](const QImage &source, int w, int h, const PictureFrameSettings &s,
                                        PictureFrameStep *step) { return ::generatePictureFrames(source, w, h, s, step); });
}

// The library's picture needs no step between frames (only the circle effect turns its colours),
// so its frames are made on a thread of their own from copies.
void MatrixEffects::makePictureFramesBeside()
{
    m_frames.start([this, make = frameMaker(), source = pictureSource, w = layoutWidth(), h = layoutHeight(),
                    settings = pictureSettings()](const BesideWork::Job &job) {
        std::shared_ptr<ClsMatrix> frames = make(source, w, h, settings, nullptr);
        job.handOver([this, frames = std::move(frames)] { pictureFramesMade(frames); });
    });
}

// What the colour mode's making beside takes and gives back: copies of the picture and of the
// circle's turning, which turns once per main frame on the copies.
struct MatrixEffects::ColourFrames : PictureFrameStep {
    Picture picture{QSize(1, 1), 0};
    std::optional<CircleColours> circle;
    std::shared_ptr<ClsMatrix> pictureFrames, stepFrames;
    QString why;
    void nextMainFrame() override
    {
        QString failed;
        if (circle && circle->turn(picture, failed) && why.isEmpty())
            why = failed;
    }
};

void MatrixEffects::makeColourFramesBeside(std::optional<std::pair<int, QString>> colourSteps)
{
    auto made = std::make_shared<ColourFrames>();
    made->picture = PicFrom;
    if (m_editor.colourVariant == MatrixEditor::ColourVariant::Circle)
        made->circle = CircleColours{m_editor.gradientPointers, m_editor.circleRotation, rotatedPointers};
    m_frames.start([this, made, make = frameMaker(), colourSteps, colours = gradientColours(), w = layoutWidth(),
                    h = layoutHeight(), settings = pictureSettings()](const BesideWork::Job &job) {
        if (colourSteps)
            made->stepFrames = buildColourStepFrames(colours, colourSteps->first, colourSteps->second, w, h).animation;
        made->pictureFrames = make(made->picture.image(), w, h, settings, made.get());
        job.handOver([this, made] { colourFramesMade(*made); });
    });
}

void MatrixEffects::colourFramesMade(const ColourFrames &made)
{
    if (m_editor.effectMode != MatrixEditor::EffectMode::Color)
        return; // another mode was chosen meanwhile: its frames stand
    PicFrom = made.picture;
    if (made.circle) {
        m_editor.circleRotation = made.circle->rotation;
        rotatedPointers = made.circle->rotated;
    }
    if (made.stepFrames)
        m_editor.textAnimation = made.stepFrames;
    m_editor.pictureAnimation = made.pictureFrames;
    if (!made.why.isEmpty())
        m_prompter.message(made.why, Prompter::Buttons::Ok);
    if (m_editor.matrixListCaption != MatrixEditor::SelectMatrixHere)
        m_editor.writeFramesToPlayback(false);
}

void MatrixEffects::pictureFramesMade(std::shared_ptr<ClsMatrix> frames)
{
    if (m_editor.effectMode != MatrixEditor::EffectMode::Image)
        return; // another mode was chosen meanwhile: its frames stand
    m_editor.pictureAnimation = std::move(frames);
    if (m_editor.matrixListCaption != MatrixEditor::SelectMatrixHere)
        m_editor.writeFramesToPlayback(false);
}

// Every frame becomes a step of the playback, which holds at most 32767 steps. A larger total
// would keep the console (and the light) waiting while it filled its memory with frames that
// could never play, so the operator is told and nothing is made.
bool MatrixEffects::frameTotalFits()
{
    // A phase of a negative count makes no frames: it takes none away from the others.
    const auto whole = [](const QString &text) {
        return std::max(roundHalfEven(MatrixValueText::value(text)), 0.0);
    };
    double total = whole(txtNroFrames);
    if (zoomIn)
        total += whole(txtZoomFrame);
    if (zoomOut)
        total += whole(txtZoomFrame);
    if (total <= std::numeric_limits<int16_t>::max())
        return true;
    m_prompter.message(TooManyFrames, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    return false;
}

void MatrixEffects::cmdPreview_Click()
{
    previewColours(std::nullopt);
}

void MatrixEffects::previewColours(std::optional<std::pair<int, QString>> colourSteps)
{
    using Mode = MatrixEditor::EffectMode;
    // Outside the colour mode the steps are made here, where the preview does not make them.
    if (colourSteps && m_editor.effectMode != Mode::Color)
        m_editor.textAnimation = buildColourStepFrames(gradientColours(), colourSteps->first, colourSteps->second,
                                                       layoutWidth(), layoutHeight())
                                     .animation;
    const bool pictureMode = m_editor.effectMode == Mode::Color ||
                             (m_editor.effectMode == Mode::Image && !pictureSource.isNull());
    if (pictureMode && !frameTotalFits())
        return;
    if (m_editor.effectMode == Mode::Text) {
        if (!renderTextFrames())
            return;
    } else if (m_editor.effectMode == Mode::Color) {
        makeColourFramesBeside(std::move(colourSteps));
        return; // written once they come
    } else if (m_editor.effectMode == Mode::Image && !pictureSource.isNull()) {
        makePictureFramesBeside();
        return; // written once they come
    }
    if (m_editor.matrixListCaption != MatrixEditor::SelectMatrixHere)
        m_editor.writeFramesToPlayback(false);
}
