#pragma once
// The schedule run's targets in the running console: the playback manager, the current playback, the
// main desk's stop and OFF (MainDeskTransport), the button pages' multi buttons and faces, and the
// status line. Each is looked up when a row asks for it, never on the frame tick.
#include "automation/ScheduleRunTargets.h"

class Console;
class PlaybackCommands;
class PlaybackQueries;

class ConsoleScheduleTargets : public ScheduleRunTargets
{
public:
    explicit ConsoleScheduleTargets(Console &console) : m_console(console) {}

    int currentPlayback() const override;
    void setCurrentPlayback(int playback) override;
    int DocumentCount() const override;
    bool getChaserFlag(int playback) const override;
    void setPause(int playback) override;
    void setTimerStatus(int playback) override;
    void stopLoadedSequence(int playback) override;
    void blackOutPlaybacks(int playback, bool state, bool allPlaybacks) override;
    void playSequence(int playback, const QString &path) override;
    void stopchase(int button, bool fromChase) override;
    void offWithRightButton() override;
    void clearMultiCollection() override;
    void startMulti(const QString &path) override;
    void refreshPageOnly() override;
    QString sequencesFolder() const override;
    void tell(const QString &text) override;

private:
    PlaybackCommands *manager() const;
    const PlaybackQueries *queries() const;
    Console &m_console;
};
