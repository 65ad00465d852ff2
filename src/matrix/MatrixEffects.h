#pragma once
// The matrix editor's effects: what each effect button leaves in the editor and the preview that
// makes the effect's frames once and writes them into the current playback as ordinary steps
// (only when a matrix is picked). Nothing here runs per tick.
//
// The effect mode and colour variant live on the editor; the scroll direction, the text's scroll
// direction and swing live here, one value per button group, and the windows show them as face
// colours without ever reading a colour back.
//
// The effect buttons' choices (the mode and colour variant on `MatrixEditor`; the scroll direction
// with its orientation option and `TxtNroFrames` = 2W, the text direction and swing here),
// `rotateCircleColours` and the gradient into `PicFrom` (by "Gradient", and by the colour mode
// while "Gradient" is its variant; the bar's stops from stop 1, the spare last as the drawer's
// sentinel), and `cmdPreview_Click`, which makes an effect's frames once (an effect of more frames
// than a playback has steps, 32767, is refused with a message) and writes them into the current
// playback only when a matrix is picked; the colour steps (`buildColourStepFrames`,
// `ColourStepFrames`: the bar's colours per frame or along the pixels, dotted every D pixels) and
// the text (`TextFrames`: the message in the case chosen, printed unsmoothed into a panel of 2W +
// text width by 3H and cut into scrolling frames) and the pictures (`PictureFrames`: zoom-in, main
// and zoom-out frames through `drawRotatedImage`, the 3 x 3 wrap of the scroll, sampled with
// `QPainter::drawImage`; `pictureSource` is where a library puts the picture of picture mode).
//
// The picture mode's frames (the library's picture zoomed, turned, grown, faded and scrolled) and
// the colour mode's (the gradient's, the circle's turning rings, the colour steps) are made beside
// the user-interface thread (BesideWork; a newer preview drops the older's frames) from copies, and
// put in place and written to the playback in a short part when they come: until then the editor
// and the playback keep the frames they had.
#include "matrix/MatrixEditor.h"
#include "matrix/Picture.h"
#include "matrix/PictureFrames.h"
#include "matrix/TextFrames.h"
#include "platform/BesideWork.h"
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Prompter;

// The circle effect's turning: the bar's stops (from entry 1, the spare last), how far they are
// turned, and the places they stand at when turned. A copy turns beside the user-interface thread.
struct CircleColours {
    std::vector<MatrixEditor::gradientPointer> pointers;
    int32_t rotation = 0;
    std::vector<MatrixEditor::gradientPointer> rotated;
    // Turns the places one stop on (the spare takes no part) and draws them as rings into picture;
    // false, nothing changed, with fewer than two stops besides the spare. The drawer's failure
    // into why.
    bool turn(Picture &picture, QString &why);
};

class MatrixEffects : public QObject
{
    Q_OBJECT
public:
    // The nine scroll buttons; each selects one of the five orientation options.
    enum class Direction { None, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };
    // The orientation options " Left", "Rigth", "Up", "Down", "none" (0 .. 4).
    enum Orientation { OptLeft = 0, OptRight = 1, OptUp = 2, OptDown = 3, OptNone = 4 };
    enum class TextDirection { Left, Right, Up, Down };

    MatrixEffects(MatrixEditor &editor, Prompter &prompter, QObject *parent = nullptr);

    // --- state ------------------------------------------------------------------------------------
    Direction direction = Direction::None;
    int optOrientation = OptNone;
    TextDirection textDirection = TextDirection::Left;
    bool swing = false;
    QString txtNroFrames = QStringLiteral("10"); // the frames the generator makes
    QString txtGradAngle = QStringLiteral("0");  // degrees of the linear gradient
    bool zoomIn = false, zoomOut = false;         // "Zoom In", "Zoom Out"
    QString txtZoomFrame = QStringLiteral("8");
    int pictureBackColour = 0;                    // the picture effect's background
    // The text effect: the message as typed, its case (0 as typed, 1 upper, 2 lower, 3 title), and
    // the font, colours and offset it is printed with.
    QString txtMsg = QStringLiteral("Enter The Text To Scroll Here");
    int cboConv = 0;
    TextFrameSettings textSettings;
    // The picture the colour effects draw into; the frame generator takes its frames from it.
    Picture PicFrom{QSize(1, 1), 0};
    // The stops as the circle effect turned them.
    std::vector<MatrixEditor::gradientPointer> rotatedPointers;

    static int orientationOf(Direction direction);

    // --- buttons ----------------------------------------------------------------------------------
    // A mode button: the mode only; no preview runs. The colour mode with "Gradient" as its variant
    // draws that gradient into PicFrom, so that the next preview has it.
    void chooseMode(MatrixEditor::EffectMode mode);
    // A scroll button: twice the matrix width frames, its option selected, then the preview.
    void chooseDirection(Direction chosen);
    // "Gradient": the bar's linear gradient at txtGradAngle into PicFrom (2W x 2H), then the preview.
    void cmdOption_Click();
    // The bar's linear gradient at txtGradAngle into PicFrom (2W x 2H): what "Gradient" draws, and
    // what choosing the colour mode draws while "Gradient" is the variant.
    void drawGradientSource();
    // "Circle Effect": the stops turned one place further, then the preview.
    void cmdCircle_Click();
    void cUp_Click() { textDirection = TextDirection::Up; }
    void cDown_Click() { textDirection = TextDirection::Down; }
    void cLeft_Click() { textDirection = TextDirection::Left; }
    void cRight_Click() { textDirection = TextDirection::Right; }
    void cmdSwing_Click() { swing = !swing; }
    // Turns the gradient's places one stop on (the spare takes no part) and draws them as rings into
    // PicFrom. Needs two stops besides the spare; with fewer nothing changes.
    void rotateCircleColours();

    // The gradient bar's colours in order, the spare last.
    std::vector<int32_t> gradientColours() const;
    // "Color Step": the bar's colours stepped through the matrix into textAnimation, then the preview.
    // step is the offset spinner, dotText the dot spacing box.
    void startStepColour(int step, const QString &dotText);
    // A rotation option: 0 "Rotate Clockwise", 1 "Rotate Anti-Clockwise", 2 "No Rotation"; then the
    // preview.
    void optRotate_Click(int index);
    // The picture the picture mode takes its frames from (set by the picture library).
    QImage pictureSource;
    // The text effect's frames into textAnimation; false (told, nothing changed) when the message
    // needs more frames than a playback has steps.
    bool renderTextFrames();
    // Makes the active effect's frames, then writes them into the current playback when a matrix is
    // picked (the picture mode's once they come from beside).
    void cmdPreview_Click();
    // The picture or colour mode's frames being made beside.
    bool makingFrames() const { return m_frames.isRunning(); }
    // How the picture and colour modes' frames are made (beside): generatePictureFrames unless a
    // test slows it.
    using FrameMaker = std::function<std::shared_ptr<ClsMatrix>(const QImage &, int, int, const PictureFrameSettings &,
                                                                PictureFrameStep *)>;
    void setFrameMakerForTest(FrameMaker maker) { m_makeFrames = std::move(maker); }
    // Told when an effect would make more frames than a playback has steps.
    static inline const QString TooManyFrames =
        QStringLiteral("A matrix effect can have at most 32767 frames, one step each. Use fewer frames or a "
                       "shorter text and try again.");

signals:
    // A button changed a group's choice or the frame count: the controls show it again.
    void stateChanged();
    // A mode button was pressed (again or for the first time).
    void modeChosen(MatrixEditor::EffectMode mode);

private:
    int layoutWidth() const;
    int layoutHeight() const;
    void setFrameCount(int64_t count);
    bool frameTotalFits();
    PictureFrameSettings pictureSettings() const;
    void makePictureFramesBeside();
    void pictureFramesMade(std::shared_ptr<ClsMatrix> frames);
    // The colour mode's frames, and the colour steps' when asked (step, dot spacing), made beside.
    struct ColourFrames;
    void makeColourFramesBeside(std::optional<std::pair<int, QString>> colourSteps);
    void colourFramesMade(const ColourFrames &made);
    FrameMaker frameMaker() const;
    // The preview, with the colour steps made too when asked.
    void previewColours(std::optional<std::pair<int, QString>> colourSteps);

    MatrixEditor &m_editor;
    Prompter &m_prompter;
    BesideWork m_frames;
    FrameMaker m_makeFrames;
};
