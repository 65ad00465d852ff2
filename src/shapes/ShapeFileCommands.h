#pragma once
// The main window's two shape file operations:
//  - saveCurrentShapeFunction: the pan and tilt path of the first selected fixture over the steps of
//    the current playback, written as a .ASH file (MovementShapeFile); then every thumbnail again.
//    Refused, writing nothing, when no fixture is selected or it has no "pan" or no "tilt" channel:
//    the reader takes two values per step, so any other file would turn into wrong steps.
//  - ShapeGenerator: reads a .ASH file and writes its path into the steps of the current playback for
//    every selected fixture, as recorded or centred and scaled, from step 1 or after the last step.
//    A file of the wrong length, or a fixture whose centre was never captured, is refused before
//    any step is written.
// The step offset and group size of the shape panel travel in the file's trailer; they are kept here.
//
// `saveCurrentShapeFunction` and `ShapeGenerator` (apply a file: append or from step 1, as recorded
// or centred and scaled); `dmxPilotOffset`/`dmxPilotShiftStep`, the trailer's values.
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class Console;
class FixtureSelection;
class LiveEdits;
class PlaybackCommandRouter;
class PlaybackQueries;
class Prompter;
class ShapeGeneratorModel;
class ShapeLibrary;
class ShowModel;
struct MovementShape;

class ShapeFileCommands : public QObject
{
    Q_OBJECT
public:
    static inline const QString NoFixturesSelected =
        QStringLiteral(" No fixtures are Selected,Please select Fixtures Using the Fixture List");
    static inline const QString SaveTitle = QStringLiteral("Save Sequence File");
    static inline const QString OpenTitle = QStringLiteral("Open Shape File");
    static inline const QString Filter = QStringLiteral("Shape files (*.ASH *.ash)");

    // The playbacks are read and written through the generator's faces.
    ShapeFileCommands(Console &console, ShapeGeneratorModel &generator, ShapeLibrary &library,
                      QObject *parent = nullptr);

    // Program-wide values kept in every shape file's trailer (both 0 at start-up).
    uint8_t dmxPilotOffset = 0;    // the shape step offset between fixtures
    int16_t dmxPilotShiftStep = 0; // the number of fixtures that share one offset

    // filenameToSave: a name without folder and extension, or empty to ask. False when nothing was
    // written (cancelled, refused or failed; the operator was told why).
    bool saveCurrentShapeFunction(const QString &filenameToSave);

    // Main.ShapeGenerator: sizes of 0 or less write the levels as recorded (around each fixture's live
    // position while the playback is stopped); otherwise the shape is scaled by size / 255 around the
    // centre given, or around each fixture's captured centre when both are 0. True when the file was
    // applied.
    bool ShapeGenerator(bool append, bool askForFile, const QString &fileNameToOpen, int32_t theXSize,
                        int32_t theYSize, int32_t theCenterX, int32_t theCenterY, bool fromCurrentCenter);

signals:
    // The undo point taken before a shape is applied: the palette shows "UNDO:" and its number.
    void undoPointTaken(int number);

private:
    struct Centre {
        int x = 0, y = 0;
    };
    bool failSave(const QString &reason);
    bool failApply(const QString &reason);
    // The per-fixture centres the scaled shape needs, checked before anything is written.
    bool centresCaptured(int32_t theCenterX, int32_t theCenterY, QString &reason) const;
    void applySteps(const MovementShape &shape, int offset, int32_t theXSize, int32_t theYSize, int32_t theCenterX,
                    int32_t theCenterY, const std::vector<int32_t> &totals);
    void applyToFixture(int fixture, int step, int recordedPan, int recordedTilt, int32_t theXSize, int32_t theYSize,
                        Centre centre, bool running, const std::vector<int32_t> &totals);

    Console &m_console;
    ShowModel &m_show;
    LiveEdits &m_edits; // the show's writer: its priority question
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
    FixtureSelection &m_selection;
    Prompter &m_prompter;
    ShapeGeneratorModel &m_generator;
    ShapeLibrary &m_library;
};
