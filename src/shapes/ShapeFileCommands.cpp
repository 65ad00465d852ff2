/*
 * Moves a movement path between the current playback and a shape file. Saving reads the pan and
 * tilt levels of the first selected fixture step by step; applying writes a file's levels into
 * every selected fixture, either as recorded or scaled around a centre, and then lets the
 * generator fill in the fixtures that are not selected. Both directions finish their checks before
 * they write a file or a step. The two trailer values are shared state: a save stores them and an
 * applied file replaces them.
 */
#include "shapes/ShapeFileCommands.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/Prompter.h"
#include "shapes/FixtureSpan.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ShapeLibrary.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {
// Recorded levels are read as distances from this value: 127 means no movement away from the
// centre, 147 means 20 above it.
constexpr int RecordedCentre = 127;

// Clamping comes before the conversion to int, so the result is within 0 to 255 however large the
// scaled value is. Halves go to the even neighbour: 126.5 gives 126 and 127.5 gives 128.
int level(double value)
{
    return int(std::clamp(roundHalfEven(value), 0.0, 255.0));
}
} // namespace

ShapeFileCommands::ShapeFileCommands(Console &console, ShapeGeneratorModel &generator, ShapeLibrary &library,
                                     QObject *parent)
    : QObject(parent), m_console(console), m_show(console.showModel()),
      m_edits(LiveEdits::of(console.showModel())), m_queries(generator.queries()),
      m_commands(generator.commands()), m_selection(console.fixtureSelection()),
      m_prompter(console.prompter()), m_generator(generator), m_library(library)
{
}

// Returns false so that a caller can report and leave in one statement.
bool ShapeFileCommands::failSave(const QString &reason)
{
    m_prompter.message(QStringLiteral("Error saving shape: ") + reason + QStringLiteral(" Source: Main"));
    return false;
}

bool ShapeFileCommands::failApply(const QString &reason)
{
    m_prompter.message(QStringLiteral("Shape Generator:") + reason);
    return false;
}

// --- writing ---------------------------------------------------------------------------------------

bool ShapeFileCommands::saveCurrentShapeFunction(const QString &filenameToSave)
{
    // What would be written is checked before the operator is asked for a name.
    int fixture = m_selection.returnFirstFixture();
    // A first fixture beyond the show's count is treated like no selection, which keeps the span
    // lookup below within the fixtures that exist.
    if (fixture > m_show.fixtureCount)
        fixture = 0;
    if (fixture == 0)
        return failSave(QStringLiteral("no fixture is selected; select the fixture whose movement to keep"));
    // The channels are looked up by their function names inside the fixture's own span; 0 from the
    // lookup means the fixture has no such channel.
    const FixtureSpan span = FixtureSpan::of(m_show, fixture);
    const int pan = span.firstWithFunction(m_show, QStringLiteral("pan"));
    const int tilt = span.firstWithFunction(m_show, QStringLiteral("tilt"));
    if (pan == 0 || tilt == 0)
        return failSave(QStringLiteral("fixture %1 has no \"pan\" or no \"tilt\" channel, so it has no movement to keep")
                            .arg(fixture));
    // A shape of no steps keeps nothing, and applied from step 1 it would empty the playback.
    const int playback = m_show.currentPlayback;
    // The clamp also turns a negative count into 0, which the next check refuses, and limits the
    // file to the number of steps the format allows.
    const int steps = std::clamp(m_queries.getMaxSteps(playback), 0, MovementShapeFile::MaxSteps);
    if (steps == 0)
        return failSave(QStringLiteral("the current playback has no steps, so there is no movement to keep"));

    QString path;
    if (filenameToSave.trimmed().isEmpty()) {
        // The folder is made before the file dialog opens in it.
        QDir().mkpath(m_library.shapesFolder());
        const std::optional<QString> chosen = m_prompter.saveFileName(SaveTitle, m_library.shapesFolder(), Filter);
        // Cancelling is not an error, so it ends without a message.
        if (!chosen || chosen->trimmed().isEmpty())
            return false;
        path = *chosen;
        // Only a name without any extension gets one: "wave" becomes "wave.ASH", while "wave.v2"
        // is kept.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".ASH");
        m_show.setSequenceChanged(false);
    } else {
        // A name, never a path: the file stays in Shapes/.
        if (filenameToSave.contains(QLatin1Char('/')) || filenameToSave.contains(QLatin1Char('\\')) ||
            filenameToSave.trimmed() == QLatin1String(".."))
            return failSave(QStringLiteral("\"%1\" is not a shape name").arg(filenameToSave));
        path = m_console.dataRoot().filePath(QStringLiteral("Shapes/") + filenameToSave + QStringLiteral(".ASH"));
    }
    m_show.setCurrentFilePath(path);

    MovementShape shape;
    shape.steps.reserve(size_t(steps));
    // Playback steps count from 1 and the vector from 0, so step 1 lands at index 0 and the file
    // keeps the playing order.
    for (int s = 1; s <= steps; ++s)
        shape.steps.push_back({int16_t(m_commands.sendChaserValueFromPlayback(pan, s, playback)),
                               int16_t(m_commands.sendChaserValueFromPlayback(tilt, s, playback))});
    shape.dmxPilotOffset = dmxPilotOffset;
    shape.dmxPilotShiftStep = dmxPilotShiftStep;

    QString reason;
    // The folder of the final path is made here because a name passed in by the caller skips the
    // dialog branch that makes the shapes folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failSave(QStringLiteral("the folder %1 cannot be made").arg(QFileInfo(path).absolutePath()));
    if (!MovementShapeFile::save(path, shape, &reason))
        return failSave(reason);
    // Reached only once the file is written, so the thumbnails include the new shape.
    m_library.updateShapePictures();
    return true;
}

// --- applying --------------------------------------------------------------------------------------

bool ShapeFileCommands::centresCaptured(int32_t theCenterX, int32_t theCenterY, QString &reason) const
{
    // A centre counts as given when either coordinate is not 0: (0, 90) is used as it stands, and
    // only (0, 0) asks for the captured centres.
    if (theCenterX != 0 || theCenterY != 0)
        return true;
    for (int m = 1; m <= m_show.fixtureCount; ++m) {
        // Fixtures that are not selected take no steps, so a missing centre on one of them does
        // not stop the shape.
        if (m_selection.isSelected(m) && (!m_generator.getLocalX(m) || !m_generator.getLocalY(m))) {
            reason = QStringLiteral("Subscript out of range: no centre was captured for fixture %1").arg(m);
            return false;
        }
    }
    return true;
}

// The channel totals and the undo point are taken first, while the playback is still untouched.
// Reading and parsing the file and checking the centres follow, each able to end the call, and
// only then are steps written. The undo signal is therefore sent even when the shape is refused
// afterwards.
bool ShapeFileCommands::ShapeGenerator(bool append, bool askForFile, const QString &fileNameToOpen, int32_t theXSize,
                                       int32_t theYSize, int32_t theCenterX, int32_t theCenterY, bool)
{
    std::vector<int32_t> totals;
    // These must be the sums from before the shape: once the first new step is written a channel's
    // total may no longer be 0, and the following steps would not receive its live level.
    m_generator.getChannelTotals(totals);
    emit undoPointTaken(m_commands.addUndo(m_show.currentPlayback));
    if (m_selection.returnSelectCount() == 0) {
        m_prompter.message(NoFixturesSelected);
        return false;
    }
    QString path = fileNameToOpen;
    if (askForFile) {
        const std::optional<QString> chosen = m_prompter.openFileName(OpenTitle, m_library.shapesFolder(), Filter);
        if (!chosen || chosen->trimmed().isEmpty())
            return false;
        path = *chosen;
    }

    QString reason;
    const std::optional<QByteArray> bytes = MovementShapeFile::readFile(path, &reason);
    if (!bytes)
        return failApply(reason);
    const std::optional<MovementShape> shape = MovementShapeFile::fromBytes(*bytes, &reason);
    if (!shape)
        return failApply(reason);
    // Applied from step 1 a shape of no steps would leave the playback with none: its steps lost.
    if (shape->steps.empty())
        return failApply(QStringLiteral("the shape file holds no steps"));
    // One positive size is enough to scale. With 100 for X and 0 for Y, tilt is multiplied by 0
    // and rests on its centre while pan moves.
    const bool scaled = theXSize > 0 || theYSize > 0;
    if (scaled && !centresCaptured(theCenterX, theCenterY, reason))
        return failApply(reason);
    m_show.setCurrentFilePath(path);
    m_show.setSequenceChanged(false);

    // Appending 30 steps to a playback of 20 gives offset 20, so the shape fills steps 21 to 50.
    const int offset = append ? m_queries.getMaxSteps(m_show.currentPlayback) : 0;
    applySteps(*shape, offset, theXSize, theYSize, theCenterX, theCenterY, totals);
    for (int f = 1; f <= m_show.fixtureCount; ++f)
        m_generator.fillInOtherActiveFixturesOnCurrentPlayback(f);
    // The trailer values are taken over only from a file that was applied; a refused one leaves
    // the panel's values alone.
    dmxPilotOffset = shape->dmxPilotOffset;
    dmxPilotShiftStep = shape->dmxPilotShiftStep;

    // The count follows the shape, not the old playback: 30 steps applied from step 1 to a
    // playback of 50 leave it with 30.
    m_generator.setStepCount(offset + int(shape->steps.size()));
    m_commands.SendMefadeTimeFromMain(m_show.currentPlayback, true);
    return true;
}

void ShapeFileCommands::applySteps(const MovementShape &shape, int offset, int32_t theXSize, int32_t theYSize,
                                   int32_t theCenterX, int32_t theCenterY, const std::vector<int32_t> &totals)
{
    for (size_t i = 0; i < shape.steps.size(); ++i) {
        const int step = offset + int(i) + 1;
        const bool running = m_queries.getChaserFlag(m_show.currentPlayback);
        for (int m = 1; m <= m_show.fixtureCount; ++m) {
            if (!m_selection.isSelected(m))
                continue;
            // The fallback to 0 has no effect on the levels: for a scaled shape centresCaptured()
            // has already made sure the values exist, and an unscaled one does not use the centre.
            const Centre centre = theCenterX != 0 || theCenterY != 0
                                      ? Centre{theCenterX, theCenterY}
                                      : Centre{m_generator.getLocalX(m).value_or(0), m_generator.getLocalY(m).value_or(0)};
            applyToFixture(m, step, shape.steps[i].pan, shape.steps[i].tilt, theXSize, theYSize, centre, running, totals);
        }
    }
}

// Writes one step for one fixture. Pan and tilt are worked out first, as recorded, around the live
// levels or scaled, and are then written independently, so a fixture with only one of the two
// channels still takes that half. The fixture's remaining channels follow.
void ShapeFileCommands::applyToFixture(int fixture, int step, int recordedPan, int recordedTilt, int32_t theXSize,
                                       int32_t theYSize, Centre centre, bool running,
                                       const std::vector<int32_t> &totals)
{
    ShowModel &s = m_show;
    const int pan = s.fixturePanChannel[size_t(fixture)];
    const int tilt = s.fixtureTiltChannel[size_t(fixture)];
    const int p = recordedPan - RecordedCentre;
    const int t = recordedTilt - RecordedCentre;
    int panLevel = recordedPan, tiltLevel = recordedTilt;
    if (theXSize <= 0 && theYSize <= 0) {
        // As recorded while the playback runs; stopped, around where each fixture stands now.
        if (!running && pan > 0)
            panLevel = s.channelValues[size_t(pan)] + p;
        if (!running && tilt > 0)
            tiltLevel = s.channelValues[size_t(tilt)] + t;
    } else {
        // Size 255 keeps the recorded movement at full extent. With size 128, a recorded 227 and
        // centre 100, the distance is 100, scaled to about 50.2, and the level becomes 150.
        panLevel = level(double(theXSize) / 255.0 * p + centre.x);
        tiltLevel = level(double(theYSize) / 255.0 * t + centre.y);
    }
    // Needed for the unscaled case, where a live level of 200 plus a distance of 100 gives 300 and
    // is held at 255.
    panLevel = std::clamp(panLevel, 0, 255);
    tiltLevel = std::clamp(tiltLevel, 0, 255);
    if (pan > 0) {
        m_edits.mayTake(pan); // asked only for its switch of the current playback
        m_commands.recieveChaserValueData(pan, step, panLevel, s.currentPlayback);
    }
    if (tilt > 0) {
        m_edits.mayTake(tilt);
        m_commands.recieveChaserValueData(tilt, step, tiltLevel, s.currentPlayback);
    }
    // The fixture's other channels that the playback holds without a level anywhere get what they
    // show now, so the new steps keep the fixture's look.
    const FixtureSpan span = FixtureSpan::of(s, fixture);
    for (int c = span.first; c <= span.last; ++c) {
        // A channel is passed over when it belongs to the movement, is owned by another playback
        // or had levels before the shape came. Unlike drawCircle(), a live level of 0 is written
        // too.
        if (isMovementFunction(s.channelFunction[size_t(c)]) || s.channelOwner[size_t(c)] != s.currentPlayback ||
            totals[size_t(c)] != 0)
            continue;
        m_commands.recieveChaserValueData(c, step, s.channelValues[size_t(c)], s.currentPlayback);
    }
}
