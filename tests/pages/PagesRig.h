/*
 * Builds the pages model on a temporary data folder, with playbacks answered from a map, prompts
 * from a script and lamp messages kept in a list. A test writes button files and ini keys under
 * the show folder, enters running sequences with run(), and then calls open(), which loads the
 * page row and clicks the page by name. Later changes to the playback map reach the model when the
 * test refreshes it. Results are read back from the model, from the files on disk and from the
 * recorded calls and messages.
 */
#pragma once
// A show folder in a scratch data root, the pages model on it, fake playbacks and a recording MIDI out.
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "pages/SequencePages.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "common/TestFiles.h"
#include <QTemporaryDir>
#include <array>
#include <map>
#include <memory>
#include <vector>

// Playbacks by sequence file (without extension): number, priority, trigger type, fading out.
struct FakePlaybacks : PagePlaybackView {
    // The defaults describe an ordinary run. A number of 0 means not running, the same answer as
    // for a file that has no entry.
    struct Run {
        int number = 0, priority = 5, chaseType = 0;
        bool fading = false;
    };
    // The key is the page's folder from the store, a slash and the button's name, as run() and
    // stop() build it.
    std::map<QString, Run> runs;
    std::vector<int> refreshed;

    // Playbacks are looked up by number although the map is keyed by file, so if two entries share
    // a number the first in key order answers.
    const Run *byNumber(int pb) const
    {
        for (const auto &[file, run] : runs)
            if (run.number == pb)
                return &run;
        return nullptr;
    }
    int runningPlayback(const QString &file) const override
    {
        const auto it = runs.find(file);
        return it == runs.end() ? 0 : it->second.number;
    }
    // The fake makes no difference between loaded and running: one entry in the map counts as
    // both.
    int loadedPlayback(const QString &file) const override { return runningPlayback(file); }
    int priority(int pb) const override { return byNumber(pb) ? byNumber(pb)->priority : 0; }
    int chaseType(int pb) const override { return byNumber(pb) ? byNumber(pb)->chaseType : 0; }
    bool fadingOut(int pb) const override { return byNumber(pb) && byNumber(pb)->fading; }
    void refreshPlaybackChannels(int pb) override { refreshed.push_back(pb); }

    // What the group faders and GO hand to the playbacks, one line each.
    QStringList calls;
    // A playback without an entry reports 0 steps. The getters are const, so they ask count()
    // before at() instead of using operator[], which would insert.
    std::map<int, int> maxSteps, nextStep;
    void log(const QString &text) { calls << text; }
    // The line puts the level before the playback, as the arguments come, while the other calls
    // log the playback first. A bool is printed as 1 or 0, so level 40 on playback 7 without midi
    // reads "dimmer 40 7 0".
    void setDimmerValue(int level, int pb, bool midi) override { log(QStringLiteral("dimmer %1 %2 %3").arg(level).arg(pb).arg(midi)); }
    void setUseSequenceFadetime(int pb, bool use) override { log(QStringLiteral("useSequenceFadetime %1 %2").arg(pb).arg(use)); }
    void setFadeTimeSliderValue(int pb, int v) override { log(QStringLiteral("fadeTimeSlider %1 %2").arg(pb).arg(v)); }
    int getMaxSteps(int pb) const override { return maxSteps.count(pb) ? maxSteps.at(pb) : 0; }
    int theNextStep(int pb) const override { return nextStep.count(pb) ? nextStep.at(pb) : 0; }
    void fadeFromCurrentOverride(int pb, int step, float t) override { log(QStringLiteral("fadeFromCurrentOverride %1 %2 %3").arg(pb).arg(step).arg(t)); }
    void setoverRideCrossFadeTimes(int pb, bool on) override { log(QStringLiteral("override %1 %2").arg(pb).arg(on)); }
    void setCurrentCrossfadeTime(int pb, float t) override { log(QStringLiteral("currentCrossfade %1 %2").arg(pb).arg(t)); }
};

struct RecordingMidi : MidiOutPort {
    std::vector<std::array<uint8_t, 3>> sent;
    void send(const std::array<uint8_t, 3> &message) override { sent.push_back(message); }
};

struct PagesRig {
    // Declaration order matters here: pages comes last, so it is destroyed first, while the
    // objects handed to its constructor still exist.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    MainState state;
    MidiLamps lamps;
    RecordingMidi midi;
    FakePlaybacks playbacks;
    HookRegistry hooks;
    HookRegistration playbacksRegistration = hooks.install<PagePlaybackView>(playbacks);
    std::unique_ptr<SequencePages> pages;

    explicit PagesRig(const QString &show = QStringLiteral("Show"))
    {
        pages = std::make_unique<SequencePages>(dir.path(), prompter, state, lamps, hooks);
        pages->setShowName(show);
        // A fixed measure: 90 twips a character at size 8.
        pages->setTextWidth([](const QString &text, int size) { return text.size() * 90.0 * size / 8; });
        lamps.setPort(&midi);
    }

    QString showFolder() const { return dir.filePath(QStringLiteral("Sequences/") + pages->store().showName()); }
    QString pageFolder(const QString &page) const { return showFolder() + QLatin1Char('/') + page; }
    void touch(const QString &page, const QString &file) { writeAll(pageFolder(page) + QLatin1Char('/') + file, "x"); }
    QString statusIni() const { return showFolder() + QStringLiteral("/shortcutsStatus.ini"); }
    QString status(const QString &name, const QString &page) const { return IniFile::read(statusIni(), name, page); }

    // Loads the page row and shows the page of that name.
    void open(const QString &page)
    {
        // Page buttons count from 1, because index 0 is the one that adds a page. If no page has
        // the name, nothing is clicked and the page shown before stays.
        pages->loadPageButtons();
        for (int i = 1; i <= pages->pageCount(); ++i)
            if (pages->pageButtons()[size_t(i)].name == page)
                pages->cmdPages_Click(i);
    }
    // A sequence button of the page running on playback `number`.
    FakePlaybacks::Run &run(const QString &page, const QString &name, int number)
    {
        // operator[] creates the entry on first use and finds it again later, so a second call
        // changes the number but keeps the priority and chaseType already set. The reference stays
        // valid while other runs are added, until stop() erases this one.
        FakePlaybacks::Run &r = playbacks.runs[pages->store().pageFolder(page) + QLatin1Char('/') + name];
        r.number = number;
        return r;
    }
    void stop(const QString &page, const QString &name)
    {
        // This changes the map alone; the button keeps its drawn state until the page is
        // refreshed.
        playbacks.runs.erase(pages->store().pageFolder(page) + QLatin1Char('/') + name);
    }
    QStringList names() const
    {
        QStringList out;
        for (int i = 1; i <= pages->currentPageButtonCount; ++i)
            out << pages->button(i).name;
        return out;
    }
    QStringList tags() const
    {
        QStringList out;
        for (int i = 1; i <= pages->currentPageButtonCount; ++i)
            out << pages->button(i).tag;
        return out;
    }
};
