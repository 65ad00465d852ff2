/*
 * Builds a show in a temporary folder and runs the real pages and button presses against fakes for
 * what lies behind them. A test writes page files and settings, calls open to load a page, then
 * click to release the mouse on a button. The presses send their requests to the fake playbacks
 * and the recording actions, while the pages look at the same fake playbacks through a hook, so
 * both see one state. Results are read from the recorded lists, the button tags and the ini files.
 * Files and settings belong on disk before the page that uses them is opened.
 */
#pragma once
// The pages model on a scratch show folder, the presses on it, playbacks that record every request
// and a clock the test sets.
#include "platform/ConsoleClock.h"
#include "common/TestFiles.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "core/OutputSettings.h"
#include "pages/SequencePages.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "triggers/AutoPilot.h"
#include "triggers/ButtonPresses.h"
#include "triggers/PressActions.h"
#include "triggers/TriggerPlaybacks.h"
#include "triggers/MultiSequenceFile.h"
#include "pages/clsSequence.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <QDateTime>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

// Playbacks by number. A load marks its playback running with the file; a fade-out stops it running
// (a fading playback reports no file) and keeps the file until the fade "ends" (endFades).
// A multi button's file naming the buttons `names` of `page`.
inline void writeMulti(const QString &path, const QStringList &names, const QString &page)
{
    // The folder is made first, so the target may lie on a page that has no folder yet.
    QDir().mkpath(QFileInfo(path).path());
    MultiSequenceFile::List list;
    for (const QString &n : names) {
        auto e = std::make_shared<clsSequence>();
        e->theName = n;
        e->myPage = page;
        list.push_back(e);
    }
    // ASSERT_TRUE leaves only this helper when it fails; the calling test runs on unless it checks
    // for a fatal failure itself.
    ASSERT_TRUE(MultiSequenceFile::write(path, list, false));
}

// One map serves both interfaces. A playback is empty (no file, not running), running (file and
// running) or fading (file, not running), and the queries below derive their answers from these
// two fields.
struct FakeTriggerPlaybacks : TriggerPlaybacks, PagePlaybackView {
    struct Pb {
        QString file; // without extension
        bool running = false, hidden = false;
        int priority = 5, chaseType = 1, dimmer = -1;
    };
    // doc is the number asked for, 0 for a free one; number is the playback that was used. The
    // path is kept as passed, with its extension.
    struct Load {
        int doc, number, dimmer;
        QString path;
    };
    // The map is sorted, so loops meet the lowest number first and the last entry has the highest.
    std::map<int, Pb> pbs;
    std::vector<Load> loads;
    std::vector<int> fadedOut, refreshed;
    int failLoads = 0; // the next loads that find no playback
    int current = 0;

    static QString withoutExtension(const QString &path)
    {
        const QString p = Paths::normalise(path);
        // Cuts at the last dot, so "Page 1/Strobe.ASQ" becomes "Page 1/Strobe". Without a dot,
        // left(-1) returns the whole path.
        return p.left(p.lastIndexOf(QLatin1Char('.')));
    }
    int loadSequenceInDoc(int doc, const QString &path, bool, bool, int dimmer) override
    {
        // A failed load returns before anything is stored or recorded, so loads lists successful
        // ones only.
        if (failLoads > 0) {
            --failLoads;
            return 0;
        }
        // A nonzero doc is used as it is, even if that playback is running. For 0 the lowest empty
        // playback is taken: with 1 running, 2 fading and 3 empty the answer is 3, because a
        // fading playback still has its file. If none is empty, a new number follows the highest.
        int number = doc;
        for (auto &[n, pb] : pbs)
            if (number == 0 && !pb.running && pb.file.isEmpty())
                number = n;
        if (number == 0)
            number = documentCount() + 1;
        // An existing entry keeps its priority, chase type and hidden mark; a load replaces only
        // the file, the running mark and the dimmer.
        Pb &pb = pbs[number];
        pb.file = withoutExtension(path);
        pb.running = true;
        pb.dimmer = dimmer;
        loads.push_back({doc, number, dimmer, path});
        return number;
    }
    // This is the highest number, not the number of entries: playbacks 1 and 4 give 4.
    int documentCount() const override { return pbs.empty() ? 0 : pbs.rbegin()->first; }
    // Indexing creates a playback with default values if the number is new and leaves an existing
    // one alone.
    void clkAddPlaybackControl(int number) override { pbs[number]; }
    int reportPlayBackPriority(int p) const override { return pbs.count(p) ? pbs.at(p).priority : 5; }
    void setPlaybackPriority(int p, int priority, bool) override
    {
        // The count check matters in this and the similar setters: pbs[p] on an unknown number
        // would create a playback and raise documentCount.
        if (pbs.count(p))
            pbs[p].priority = priority;
    }
    void fadeOutSequence(int p) override
    {
        // The request is recorded even when no such playback exists.
        fadedOut.push_back(p);
        if (pbs.count(p))
            pbs[p].running = false;
    }
    void endFades()
    {
        // Only the file is cleared. The entry stays, now empty, so the next load with doc 0 can
        // take its number again.
        for (auto &[n, pb] : pbs)
            if (!pb.running)
                pb.file.clear();
    }
    void hidePlayback(int p) override
    {
        if (pbs.count(p))
            pbs[p].hidden = true;
    }
    void stopLoadedSequence(int p) override
    {
        // Resets every field to its default, priority included, without a fade; the number itself
        // remains.
        if (pbs.count(p))
            pbs[p] = Pb();
    }
    int returnChaseType(int p) const override { return pbs.count(p) ? pbs.at(p).chaseType : 0; }
    void setChaseMode(int p, int mode, bool) override
    {
        // Mode 0 is stored as chase type 3; other modes are stored unchanged.
        if (pbs.count(p))
            pbs[p].chaseType = mode == 0 ? 3 : mode;
    }
    std::vector<int> pauses;
    void setPause(int p) override { pauses.push_back(p); }
    void fadeFromCurrentOverride(int, int, float) override {}
    std::vector<QString> steps; // "back 3", "forward 3", "go 3"
    void stepBackWards(int p) override { steps.push_back(QStringLiteral("back %1").arg(p)); }
    void StepFoward(int p) override { steps.push_back(QStringLiteral("forward %1").arg(p)); }
    void playLoadedSequence(int p) override { steps.push_back(QStringLiteral("go %1").arg(p)); }
    int getMaxSteps(int) const override { return 0; }
    QString getSceneName(int, int) const override { return {}; }
    int returnCurrentStep(int) const override { return 0; }
    void setCurrentPlayback(int p) override { current = p; }
    void clearUnlockedPlaybacks() override {}
    void increaseFadeTimeSliderValue(int p) override { steps.push_back(QStringLiteral("fade up %1").arg(p)); }
    void decreaseFadeTimeSliderValue(int p) override { steps.push_back(QStringLiteral("fade down %1").arg(p)); }
    void wingGo(int p) override { steps.push_back(QStringLiteral("wing go %1").arg(p)); }

    // --- the pages' view ---
    int runningPlayback(const QString &file) const override
    {
        // The name must come without an extension, as the stored one does. A fading playback is
        // passed over, and 0 means none was found.
        for (const auto &[n, pb] : pbs)
            if (pb.running && pb.file == Paths::normalise(file))
                return n;
        return 0;
    }
    int loadedPlayback(const QString &file) const override
    {
        // Unlike runningPlayback, this also finds a playback that is still fading out. The check
        // for an empty file keeps empty playbacks from matching.
        for (const auto &[n, pb] : pbs)
            if (!pb.file.isEmpty() && pb.file == Paths::normalise(file))
                return n;
        return 0;
    }
    int priority(int p) const override { return reportPlayBackPriority(p); }
    int chaseType(int p) const override { return returnChaseType(p); }
    bool fadingOut(int p) const override { return pbs.count(p) && !pbs.at(p).running && !pbs.at(p).file.isEmpty(); }
    void refreshPlaybackChannels(int p) override { refreshed.push_back(p); }
    std::vector<int> cleared;
    void clearSequenceInChaser(int p) override
    {
        // Resets the playback as stopLoadedSequence does, but also records the number, so a test
        // can tell the two requests apart.
        cleared.push_back(p);
        if (pbs.count(p))
            pbs[p] = Pb();
    }
    struct Dimmer {
        int level, playback;
        bool proportional;
    };
    std::vector<Dimmer> dimmers;
    void setDimmerValue(int level, int playback, bool proportional) override
    {
        dimmers.push_back({level, playback, proportional});
    }
};

// Requests for the AutoPilot are passed on only when a test has set one; otherwise they are
// dropped without a record.
struct RecordingActions : PressActions {
    int moves = 0, artNetStarts = 0;
    bool holdTimer = false, artNetOn = false;
    AutoPilot *autoPilot = nullptr; // the AutoPilot the presses talk to, when a test makes one
    void recordAutoPilotPress(int index, int stack) override
    {
        if (autoPilot)
            autoPilot->recordAutoPilotPress(index, stack);
    }
    void startAutoPilot(int index) override
    {
        if (autoPilot)
            autoPilot->startAutoPilot(index);
    }
    void stopAutoPilot() override
    {
        if (autoPilot)
            autoPilot->stopAutoPilot();
    }
    void setHoldTimer(bool on) override { holdTimer = on; }
    void clkMoveButton_Click() override { ++moves; }
    // Art-Net as the restore sees it: its ruz.ini keys, and each start without a box counted.
    struct ArtNet : OutputSettings {
        RecordingActions &actions;
        explicit ArtNet(RecordingActions &a) : actions(a) {}
        QString name() const override { return QStringLiteral("Art-Net"); }
        IniKeys iniKeys() const override { return {QStringLiteral("ArtNet"), QStringLiteral("Enabled"), {}}; }
        PaneTexts paneTexts() const override { return {}; }
        void start() override {}
        void stop() override {}
        // Only resume turns the output on and counts a start. start does nothing, so artNetStarts
        // stays unchanged if that path is taken.
        void resume() override
        {
            ++actions.artNetStarts;
            actions.artNetOn = true;
        }
        void end() override {}
        bool running() const override { return actions.artNetOn; }
        QString captionText() const override { return {}; }
    };
    // Mutable because outputs() is const but hands out a non-const pointer. The object stays owned
    // by this struct.
    mutable ArtNet artNet{*this};
    std::vector<OutputSettings *> outputs() const override { return {&artNet}; }
};

struct TriggersRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    MainState state;
    MidiLamps lamps;
    FakeTriggerPlaybacks playbacks;
    RecordingActions actions;
    // Declared before the registrations, so it is built before them and destroyed after them.
    HookRegistry hooks;
    HookRegistration playbacksRegistration = hooks.install<PagePlaybackView>(playbacks);
    std::unique_ptr<SequencePages> pages;
    std::unique_ptr<ButtonPresses> presses;
    HookRegistration pressesRegistration;
    ConsoleClock clock; // on manual time from 2026-03-04 20:00

    TriggersRig()
    {
        // The clock is set before the presses receive it, so they start at the fixed time.
        clock.useManualTime(QDateTime(QDate(2026, 3, 4), QTime(20, 0, 0)));
        pages = std::make_unique<SequencePages>(dir.path(), prompter, state, lamps, hooks);
        // The name must stay "Show", because showFolder spells out "Sequences/Show".
        pages->setShowName(QStringLiteral("Show"));
        presses = std::make_unique<ButtonPresses>(*pages, playbacks, actions, prompter, state, ruzIni(), clock);
        pressesRegistration = hooks.install<ButtonTriggerPort>(*presses);
    }

    QString ruzIni() const { return dir.filePath(QStringLiteral("ruz.ini")); }
    QString showFolder() const { return dir.filePath(QStringLiteral("Sequences/Show")); }
    QString pageFolder(const QString &page) const { return showFolder() + QLatin1Char('/') + page; }
    QString settings(const QString &page) const { return pageFolder(page) + QStringLiteral("/pageSetting.ini"); }
    QString statusIni() const { return showFolder() + QStringLiteral("/shortcutsStatus.ini"); }
    QString status(const QString &name, const QString &page) const { return IniFile::read(statusIni(), name, page); }
    void file(const QString &page, const QString &name) { writeAll(pageFolder(page) + QLatin1Char('/') + name, "x"); }
    // A button at a place (twips), in a group.
    void place(const QString &page, const QString &name, double left, double top, int group = 0)
    {
        // Key x holds the top and key y the left: left 1300 and top 600 are written as x=600 and
        // y=1300.
        IniFile::write(settings(page), name, QStringLiteral("x"), QString::number(top));
        IniFile::write(settings(page), name, QStringLiteral("y"), QString::number(left));
        IniFile::write(settings(page), name, QStringLiteral("group"), QString::number(group));
    }
    void group(const QString &page, int k, double left, double top, double width, double height, int subMaster = 100)
    {
        // A group's section is named by its bare number, so group 2 is written to section "2".
        const QString s = QString::number(k);
        IniFile::write(settings(page), s, QStringLiteral("left"), QString::number(left));
        IniFile::write(settings(page), s, QStringLiteral("top"), QString::number(top));
        IniFile::write(settings(page), s, QStringLiteral("width"), QString::number(width));
        IniFile::write(settings(page), s, QStringLiteral("height"), QString::number(height));
        IniFile::write(settings(page), s, QStringLiteral("SubMaster"), QString::number(subMaster));
    }
    void mode(const QString &page, const QString &m)
    {
        IniFile::write(settings(page), QStringLiteral("ReleaseorStack"), QStringLiteral("value"), m);
    }
    // Shows the page as its page button does (the row is loaded once).
    void open(const QString &page)
    {
        if (pages->pageCount() == 0)
            pages->loadPageButtons();
        // Page buttons count from 1. A name that is not in the row clicks nothing, and a page
        // added after the first open is not loaded here.
        for (int i = 1; i <= pages->pageCount(); ++i)
            if (pages->pageButtons()[size_t(i)].name == page)
                pages->cmdPages_Click(i);
    }
    int index(const QString &name) const { return pages->returnButtonIndexByName(name); }
    QString tag(const QString &name) const { return pages->button(index(name)).tag; }
    void click(const QString &name, double x, double y, int button = 1)
    {
        presses->cmdSequence_MouseUp(index(name), button, 0, x, y);
    }
    int playbackOf(const QString &page, const QString &name) const
    {
        // The path has no extension, as runningPlayback expects. A button that is fading out gives
        // 0.
        return playbacks.runningPlayback(pages->store().pageFolder(page) + QLatin1Char('/') + name);
    }
};
