/*
 * Records the executor's actions as text and answers its questions from members a test sets
 * beforehand. Actions append to one list in call order, so a test can compare the full sequence at
 * once, including what did not happen. Setting the current playback is the exception: it changes
 * current and leaves no line.
 */
#pragma once
// What the step-command executor did, as one line per call ("stop 6", "refresh", …).
#include "programming/EventEngineTargets.h"
#include <QString>
#include <QStringList>
#include <map>

struct RecordingTargets : EventEngineTargets {
    QStringList calls;
    int current = 1;
    int faders = 8;
    std::map<int, QString> shortcuts;  // button index -> tool tip
    std::map<QString, int> running;    // sequence name -> running playback
    std::map<int, double> faderValues;

    void stopLoadedSequence(int p) override { calls << QStringLiteral("stop %1").arg(p); }
    void playLoadedSequence(int p, bool fadeFrom, bool autoMode, bool fromStack) override
    {
        // The three flags are joined without spaces, so playback 6 with fadeFrom and fromStack set
        // reads "go 6 101".
        calls << QStringLiteral("go %1 %2%3%4").arg(p).arg(int(fadeFrom)).arg(int(autoMode)).arg(int(fromStack));
    }
    void setTimerStatus(int p) override { calls << QStringLiteral("pause %1").arg(p); }
    void clkAddPlaybackControl(int n) override { calls << QStringLiteral("window %1").arg(n); }
    void loadSequenceInDoc(int p, const QString &file) override { calls << QStringLiteral("load %1 %2").arg(p).arg(file); }
    void fadeFromCurrent(int p, int step) override { calls << QStringLiteral("fade %1 to %2").arg(p).arg(step); }
    void setChaseMode(int p, int mode, bool save) override
    {
        calls << QStringLiteral("mode %1 %2 %3").arg(p).arg(mode).arg(int(save));
    }
    double getSliderValue(int) const override { return 12.5; }
    void startAudioMatrix(const QString &m, int fg, int bg, int mode, int p) override
    {
        // The line puts the mode first and the playback last, unlike the parameters: matrix
        // "Wall", 1, 2, 0 on playback 3 reads "matrix 0 Wall 1 2 3".
        calls << QStringLiteral("matrix %1 %2 %3 %4 %5").arg(mode).arg(m).arg(fg).arg(bg).arg(p);
    }
    int runningPlaybackOf(const QString &name) const override
    {
        const auto it = running.find(name);
        // Zero stands for a sequence that is not running, so tests should use playback numbers
        // from 1.
        return it == running.end() ? 0 : it->second;
    }
    int currentPlayback() const override { return current; }
    void setCurrentPlayback(int p) override { current = p; }
    void refreshPageOnly() override { calls << QStringLiteral("refresh"); }
    QString shortcutToolTip(int index) const override
    {
        const auto it = shortcuts.find(index);
        return it == shortcuts.end() ? QString() : it->second;
    }
    void pressShortcut(int index) override { calls << QStringLiteral("press %1").arg(index); }
    int submasterFaderCount() const override { return faders; }
    double submasterFaderMaximum(int) const override { return 100; }
    void setSubmasterFader(int f, double v) override
    {
        // Keeps the exact value, since the text below rounds to six significant digits:
        // 33.33333333 is logged as 33.3333.
        faderValues[f] = v;
        calls << QStringLiteral("fader %1 %2").arg(f).arg(v);
    }
    void startSchedule(const QString &file) override { calls << QStringLiteral("schedule %1").arg(file); }
    void showMedia(const QString &file, const QString &seq, int fade, const QString &notes) override
    {
        // Empty texts still leave their spaces, so without notes the line ends in a blank.
        calls << QStringLiteral("media %1 %2 %3 %4").arg(file, seq).arg(fade).arg(notes);
    }
};
