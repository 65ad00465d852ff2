// The preset events of a sequence in the events file beside it (.UQF, PresetEventFile): read into the
// engine object's collection, written back from it.
#include "core/Console.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "presets/clsPalettePreset.h"
#include "programming/MainEventCollection.h"
#include "programming/PresetEventFile.h"

namespace
{
const QString ReadError = QStringLiteral("Sequence Not Recognized ");
const QString SaveError = QStringLiteral("Error Saving File ");
// renumberFixtureList reads no more of a list.
constexpr int RenumberedEntries = 200;
} // namespace

void clsPalettePreset::loadEventsIntoCollection(QString &filename, bool makeEdited)
{
    myEventCollection = std::make_shared<EventCollection>();
    filename = PresetEventFile::companionPath(filename);
    QString error;
    const bool read = PresetEventFile::read(Paths::resolve(filename), *myEventCollection, &error);
    if (!error.isEmpty()) {
        // A sequence may be loaded by a step command on the frame clock: no box there.
        if (PlaybackCommands *manager = PlaybackCommands::of(m_console))
            manager->reportFailure(ReadError + error);
        else
            m_console.prompter().message(ReadError + error);
    }
    if (!read || !makeEdited)
        return;
    if (auto *edited = m_console.find<MainEventCollection>())
        edited->setEventCollection(myEventCollection);
}

bool clsPalettePreset::saveMyEventCollection(const QString &filaname)
{
    m_show.setCurrentFilePath(filaname);
    const PlaybackQueries *manager = PlaybackQueries::of(m_console);
    const int steps = manager ? manager->getMaxSteps(myPlayback) : 0;
    QString error;
    if (PresetEventFile::write(filaname, myEventCollection ? *myEventCollection : EventCollection(), steps,
                               &error))
        return true;
    m_console.prompter().message(SaveError + error);
    return false;
}

QString clsPalettePreset::renumberFixtureList(int n, const QString &list)
{
    QString out;
    const QStringList entries = list.split(QLatin1Char(','));
    for (int i = 0; i < entries.size() && i < RenumberedEntries; ++i) {
        bool ok = false;
        const int fixture = entries[i].trimmed().toInt(&ok);
        if (!ok || fixture == n)
            continue;
        out += QString::number(fixture > n ? fixture - 1 : fixture) + QLatin1Char(',');
    }
    return out;
}
