#pragma once
// Moving a whole show between its file and the running console: loading (with the re-analysis of
// the loaded fixtures), saving (with the copying of the show's folders on a rename), clearing, and
// starting a new show. A show's file lives in Configurations under the data root; its sequences and
// palettes in Sequences/<show> and Palettes/<show>.
//
// A show file is read whole into a scratch object first; the running show is replaced only when the
// file read cleanly, and a save goes through a temporary file, so a damaged file or a failed write
// never costs the operator the show they have.
#include "core/ShowFileContents.h"
#include "core/ShowHooks.h"
#include "platform/SafeFileWriter.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class Console;
class FrameClockPause;
class ShowModel;
class MainState;

class ShowFileFlows : public QObject
{
    Q_OBJECT
public:
    static inline const QString NewShowFile = QStringLiteral("newConfiguration.ACF");
    static inline const QString ReplaceQuestion = QStringLiteral("%1 already exists.\nDo you want to replace it?");

    // Created as a child of the console, which later subsystems find it by.
    explicit ShowFileFlows(Console &console);

    // The top bar's load button.
    void LOADCONFIG_Click();
    // ask: the open dialog (answered while the frames go on; a cancel changes nothing); otherwise
    // filename. Runs the load and everything around it; the frame clock pauses only for the load.
    void loadTheConfiguration(bool ask, const QString &filename);
    // The show reader. Action 1: ask with the open dialog; Action 0: the file named by File. The
    // frame clock is paused from the reading to the end, whichever way it ends.
    void loadConfiguration(const QString &File, int Action);
    // The show writer; true when the show was written.
    bool saveConfiguration(bool askForOverwrite, bool askForFilename, bool renaming);
    // Stages copies of the current show's Sequences and Palettes folders into folders named
    // newConfigName (files of the same name are replaced at the batch's commit, others stay); the
    // folders it had to make are added to made. False with the reason.
    bool resaveShow(const QString &newConfigName, SafeFileWriter::Batch &batch, QStringList &made, QString *error);
    // Empties fixtures and channels fromhowmany .. tohowmany; reDimMe also goes back to one universe.
    // Starting over (reDimMe) is refused while the current playback runs: false, nothing changed.
    bool clear(int32_t fromhowmany, int32_t tohowmany, bool reDimMe);
    void applyBackgroundPictures();
    // A new show. dontAsk (the last fixture was removed): the emptied show is saved over its own
    // file; otherwise a show called newConfiguration is started and the operator names its file.
    // False when it was refused because a playback runs.
    bool clearConfig(bool dontAsk);

    QString configurationsFolder() const;
    // The file lies directly in Configurations, where start-up looks for its show.
    bool inConfigurations(const QString &path) const;
    // The status line's text: the product, the version and the show's name.
    QString showTitle(const QString &showFile) const;
    const QString &statusText() const { return m_statusText; }
    // True after a show was loaded from outside Configurations (or the start-up show did not load):
    // the next save asks for a name.
    bool saveNeedsName() const { return !m_foreignPreset.isEmpty(); }
    // The show named by showFilePath is not what the console holds (its file did not load at
    // start-up): the next save asks for a name, offering that one, instead of writing over it.
    void showFileNotHeld();
    ShowFileReserved &reserved() { return m_reserved; }

signals:
    // A line for the splash window's load-status label; loadFinished closes the splash.
    void loadStatus(const QString &text);
    void loadFinished();
    void statusTextChanged(const QString &text);
    // The show's file (its name) is another one now: loaded, named by a save, or a new show.
    void showFileChanged();

private:
    // What a later subsystem answers (the default when none is installed).
    template <class T> T &hook();
    void failLoad(const QString &reason);
    bool failSave(const QString &reason);
    bool confirmReplacing(const QString &chosen, const QString &path);
    void applyLoadedShow(const ShowFileContents &contents);
    void takeLoadedName(const QString &path);
    void setShowFile(const QString &fileName);
    void analyseLoadedShow();
    void clearFixtures(int32_t from);
    void clearChannels(int32_t from, int32_t to);
    void forgetStoredLeftovers();
    FrameClockPause pauseFrameClock();
    std::optional<QString> askForShow();
    void showStatusText(const QString &text);
    void writeStartupShow();
    QString resolveShowPath(const QString &path) const;

    Console &m_console;
    ShowModel &m_model;
    MainState &m_state;
    ShowFileReserved m_reserved;
    QString m_foreignPreset;
    QString m_statusText;
};
