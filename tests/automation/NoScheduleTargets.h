/*
 * Supplies the smallest set of targets a ScheduleRun can be built on: actions do nothing, and
 * queries give fixed answers, so a test can have a run without any playbacks behind it.
 */
#pragma once
#include "automation/ScheduleRunTargets.h"
#include <QString>

// A run whose rows act on nothing.
class NoScheduleTargets : public ScheduleRunTargets
{
public:
    int currentPlayback() const override { return 1; }
    void setCurrentPlayback(int) override {}
    // No documents and no running chase, although currentPlayback still names playback 1.
    int DocumentCount() const override { return 0; }
    bool getChaserFlag(int) const override { return false; }
    void setPause(int) override {}
    void setTimerStatus(int) override {}
    void stopLoadedSequence(int) override {}
    void blackOutPlaybacks(int, bool, bool) override {}
    void playSequence(int, const QString &) override {}
    void stopchase(int, bool) override {}
    void offWithRightButton() override {}
    void clearMultiCollection() override {}
    void startMulti(const QString &) override {}
    void refreshPageOnly() override {}
    QString sequencesFolder() const override { return {}; }
    void tell(const QString &) override {}
};
