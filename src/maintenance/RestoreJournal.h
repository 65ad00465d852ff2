#pragma once
// The journal of a restore: what tells, after a crash or a power cut at any moment of a restore,
// what the data folder held before and what it is to hold, so that the next start finishes the
// restore or takes it back and never leaves a mix of the two.
//
// A restore copies the whole backup into a staging folder "Restore-XXXXXX" of the data folder (on
// its disk, so that every later step is a rename) and checks it there; nothing of the show is
// touched meanwhile. The journal names that folder before it is made (phase "staging": a crash now
// leaves only the staging folder, which the next start removes). Once the staging folder is whole
// and synced, the journal lists every step of the swap (phase "swapping") and only then does the
// first one run: the folders it makes, each file or show folder moved aside into the staging
// folder's kept/ part, each staged one moved into its place. After the last rename the journal says
// "done", the staging folder goes with the kept copies, and the journal goes last.
//
// Each step's own rename tells whether it ran: a move aside ran when its kept copy is there, a move
// into place ran when its staged file is gone, a folder was made when it is there (each is the only
// step that makes or takes that name). So the journal is written three times, not once a step, and
// a swap interrupted at any point, also while it was being taken back, is finished from the journal.
//
// Every path a journal names is checked on reading: relative, inside the data folder, without "..",
// and every staged or kept one inside the journal's own staging folder. A journal that fails the
// check is left where it is, with everything it names, and the operator is told.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What a restore's step hook makes of a step: nothing, a failure there (the restore takes itself
// back), or a stop on the spot with nothing more done (as a console killed there would leave it).
enum class RestoreFault { None, Fail, Stop };
// Asked after each step of a restore (before each folder of the backup is listed: "list"), with
// the step's name and the path it worked on.
using RestoreStepHook = std::function<RestoreFault(const QString &step, const QString &path)>;

class RestoreJournal
{
public:
    static inline const QString FileName = QStringLiteral("Restore.journal");
    static inline const QByteArray Heading = "calvero restore journal 1";
    // The staging folder's parts: the backup's copy and what the swap moved aside.
    static inline const QString StagedPart = QStringLiteral("new");
    static inline const QString KeptPart = QStringLiteral("kept");

    enum class Phase { Staging, Swapping, Done };
    enum class Outcome { Done, Failed, Stopped };
    struct Step {
        enum class Kind { MakeFolder, MoveAside, PutInPlace };
        Kind kind;
        QString from; // MakeFolder: the folder; MoveAside: the data folder's path; PutInPlace: the staged path
        QString to;   // MoveAside: the kept path; PutInPlace: the data folder's path
        bool operator==(const Step &) const = default;
    };

    // A new journal for a restore of show, with a staging folder whose name no folder has yet.
    static RestoreJournal begin(const QString &dataRoot, const QString &show);
    // The journal of bytes (as the file holds it) for a restore into dataRoot; nothing, with the
    // reason, when it is no journal or names a path it may not.
    static std::optional<RestoreJournal> parse(const QString &dataRoot, const QByteArray &bytes, QString *error);
    // True for a name a staging folder is given ("Restore-" and six letters or digits).
    static bool isStageName(const QString &name);
    // A folder synced, so that the renames in it last a power cut.
    static void syncFolder(const QString &folder);

    QByteArray bytes() const;
    // Written whole through the save routine (the old journal stays until the new one is complete).
    bool save(QString *error) const;
    // The journal removed and its folder synced: the restore it told of is over.
    bool remove(QString *error) const;

    const QString &show() const { return m_show; }
    QString stagePath() const { return path(m_stage); }
    QString stagedPath() const { return path(m_stage + QLatin1Char('/') + StagedPart); }
    QString keptPath() const { return path(m_stage + QLatin1Char('/') + KeptPart); }
    // A path below the data folder, as the journal names it.
    QString relative(const QString &absolute) const;
    void setPhase(Phase phase) { m_phase = phase; }
    void setSteps(std::vector<Step> steps) { m_steps = std::move(steps); }

    // Runs every step that has not run, in order, asking hook (when given) after each; on a failure
    // error names the step's path and the system's reason. The folders renamed in are synced.
    Outcome swap(const RestoreStepHook &hook, QString *error) const;
    // Takes back every step that ran, last first; what could not be put back.
    QStringList undo() const;
    // The staging folder removed with all it holds.
    bool removeStage(QString *error) const;

    // At start-up, before anything reads the data folder: a restore a crash interrupted is finished
    // (its swap had begun: the staged copy is whole) or taken back (it was still staging), its
    // folders removed and the journal last; leftovers of restores without a journal (staging folders,
    // the show folders an older console moved aside as "<show>.restoring") are removed, a folder
    // moved aside whose place is empty put back. What the operator is to be told; empty for nothing.
    static QString repairAtStart(const QString &dataRoot);

private:
    RestoreJournal(QString dataRoot, QString show, QString stage);
    QString path(const QString &relative) const;
    bool ran(const Step &step) const;
    bool run(const Step &step, QString *error) const;
    bool takeBack(const Step &step, QString *error) const;
    bool checkPaths(QString *error) const;
    QString finish();
    static QStringList removeLeftovers(const QString &dataRoot);

    QString m_root;
    QString m_show;
    QString m_stage; // the staging folder's name, directly in the data folder
    Phase m_phase = Phase::Staging;
    std::vector<Step> m_steps;
};
