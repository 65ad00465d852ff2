#pragma once
// The grand master window's model: one fader that scales the dimmer channel of every patched fixture
// between 0 and 100 % of the level last handed to it for that channel (the playbacks hand over every
// step they start), and a timed fade that takes the fader down to 0 and ends in the grand blackout,
// or brings it back up to 100.
//
// A dimmer channel takes its owning playback's dimmer factor (grand master x dimmer, unrounded);
// a channel no playback owns counts as at full. The fade runs on a 50 ms timer; its tick touches
// only the dimmer channels and allocates nothing.
//
// The remembered step levels, the dimmer channels scaled by the fader and their playbacks' dimmer
// factors, the timed fade to the grand blackout and back, the fade time in [MasterTime]; the desk's
// blackout and the fade timer through `GrandMasterHost`.
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackReach.h"
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class LiveEdits;
class PlaybackQueryRouter;
class ShowModel;

// The main desk's grand blackout and the fade's timer, as the window's host answers them.
class GrandMasterHost
{
public:
    virtual ~GrandMasterHost() = default;
    virtual bool grandBlackoutOn() const = 0;
    virtual void switchGrandBlackout() = 0; // the desk's blackout label clicked
    virtual void setFadeTimerEnabled(bool enabled) = 0;
    virtual bool fadeTimerEnabled() const = 0;
};

class GrandMaster : public QObject, public GrandMasterStepLevels
{
    Q_OBJECT
public:
    static inline const QString FadeOutCaption = QStringLiteral("Fade Out");
    static inline const QString CancelCaption = QStringLiteral("Cancel");
    static inline const QString FadeUpCaption = QStringLiteral("Fade Up");
    static constexpr int TickMs = 50;

    // queries: the playbacks' dimmer factors (each channel's owner's fader).
    GrandMaster(ShowModel &show, const PlaybackQueryRouter &queries, QString ruzIni, GrandMasterHost &host,
                QObject *parent = nullptr);

    // The levels of a step just started, channels 1 .. count (only copied: the table follows the
    // show's channel count); blocks, when given, the blocks of 64 channels outside which every level
    // is 0 (GrandMasterStepLevels), so that only they and the blocks remembered other than 0 are copied. One
    // channel's level, ignored outside 1 .. channelCount.
    // On the frame clock's thread (GrandMasterStepLevels) as well as the user-interface thread's.
    void setMyValuemem(const int32_t *levels, int count, const uint64_t *blocks = nullptr) override;
    void setMyValuemem(int value, int32_t channel);
    int32_t rememberedLevel(int32_t ch) const;

    // The function list: only "dimmer" acts.
    QString function = QStringLiteral("dimmer");
    int faderValue() const { return m_fader; }
    float level() const { return m_level; }
    float step() const { return m_step; }
    const QString &buttonCaption() const { return m_caption; }
    int fadeSeconds() const { return m_seconds; }
    int fadeHundredths() const { return m_hundredths; }

    // The fader set (by the operator, a fade or the program): 0 and 100 end a fade; the master is
    // applied.
    void sldrDimmer_Change(int value);
    // The operator holds the fader (the fade stands still) and lets it go (the fade goes on from it).
    void sldrDimmer_MouseDown();
    void sldrDimmer_MouseUp();
    void cmdFadeOut_Click();
    void FadeOutTimer_Timer();
    // The fade time field: seconds 0 .. 59 and hundredths 0 .. 99, kept in ruz.ini [MasterTime].
    void setFadeTime(int seconds, int hundredths);
    void readFadeTime();
    // The window became the active one: unless the fader was last at its bottom, the output frame
    // becomes the remembered levels.
    void Form_Activate();
    // Closing confirmed: the fade stops, the fader is at full and every dimmer channel at 100 % of its
    // remembered level, the blackout off.
    void closeConfirmed();

    // Writes the dimmer channels at the fader's fraction.
    void applyMaster();

signals:
    void changed();

private:
    void resizeLevels(int32_t channelCount);
    void writeDimmers(float fraction);
    static constexpr int BlockShift = PlaybackReach::BlockShift;
    bool blockHeld(int block) const { return (m_heldBlocks[size_t(block) >> 6] >> (block & 63)) & 1; }
    void setBlockHeld(int block, bool held)
    {
        const uint64_t bit = uint64_t(1) << (block & 63);
        uint64_t &word = m_heldBlocks[size_t(block) >> 6];
        word = held ? word | bit : word & ~bit;
    }
    // Levels 1 .. n copied whole, the blocks held worked out again from them.
    void copyLevels(const int32_t *levels, int n);
    void copyLevelBlocks(const int32_t *levels, int n, const uint64_t *blocks);

    ShowModel &m_show;
    LiveEdits &m_edits;
    const PlaybackQueryRouter &m_queries;
    QString m_ruzIni;
    GrandMasterHost &m_host;
    std::vector<int32_t> m_remembered;
    // A bit per block of 64 remembered levels (PlaybackReach's blocks) that may hold one other than
    // 0; a block without its bit holds only 0. A step's levels are copied over these blocks and the
    // step's own: everywhere else both are 0 already.
    std::vector<uint64_t> m_heldBlocks;
    int m_fader = 100;
    float m_level = 100;
    float m_step = 0;
    bool m_fadeUp = false;
    bool m_recalculate = true;
    bool m_held = false;
    bool m_atZero = false;
    QString m_caption = FadeOutCaption;
    int m_seconds = 1;
    int m_hundredths = 1;
};
