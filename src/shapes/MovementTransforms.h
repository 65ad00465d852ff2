#pragma once
// Rotating and resizing the movements already in the steps of the current playback, for every
// selected fixture:
//  - rotateShape turns each fixture's path about (128, 128) by an angle that grows with the
//    fixture's number (pan and tilt by their own angle steps, so unequal steps shear the path);
//    `Fixture Offset` fixtures in a row share the angles of the first of them;
//  - resizeShape scales the pan levels, the tilt levels or both about 127 by a percentage.
// Levels are held to 0 .. 255. The rotation reads its group size and angle steps before it writes: a
// group size that is no number, or an angle too large to turn by, rotates nothing and says why.
//
// `rotateShape` about (128, 128) in groups and `resizeShape` about 127 by a percentage.
#include <QObject>
#include <QString>

class Console;
class PlaybackCommandRouter;
class PlaybackQueries;
class Prompter;
class ShapeGeneratorModel;
class ShowModel;

class MovementTransforms : public QObject
{
    Q_OBJECT
public:
    static constexpr int RotationCentre = 128;
    static constexpr int SizeCentre = 127;
    static constexpr float Pi = 3.14159f; // as the stored rotations were made

    MovementTransforms(Console &console, ShapeGeneratorModel &generator, QObject *parent = nullptr);

    // rotateTxt, rotateYTxt: the angle steps in degrees (their leading number, 0 when none).
    bool rotateShape(const QString &rotateTxt, const QString &rotateYTxt, const QString &offsetTxt);
    void resizeShape(bool pan, bool tilt, int percent);

    // The resized level: percent / 100 * (v - 127) + 127, half to even, held to 0 .. 255.
    static int resized(int level, int percent);

private:
    void rotateFixture(int fixture, float panAngle, float tiltAngle);

    ShowModel &m_show;
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
    Prompter &m_prompter;
    ShapeGeneratorModel &m_generator;
};
