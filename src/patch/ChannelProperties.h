#pragma once
// The channel properties window's model (PROPTYPE): one absolute channel's fade, invert, sync,
// ZID-Iziva (DMX pilot) and fade-out settings. Every edit goes straight into the show's per-channel
// tables. The window's caption holds the channel number; the edit handlers take the channel from
// it, as the window always has.
//
// Typed values are checked before they are stored: minimum and maximum 0 .. 255, the step 1 .. the
// largest step count of the open playbacks, a sync partner an existing channel. Anything else keeps
// the stored value.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class HookRegistry;
class ShowModel;

class ChannelProperties
{
public:
    static inline const QString EnterToolTip = QStringLiteral("You must hit enter for changes to take effect.");
    static inline const QString NoFollowers = QStringLiteral("None");

    // largestStepCount: the main window's checkForLargestChaser.
    ChannelProperties(ShowModel &show, HookRegistry &hooks, std::function<int()> largestStepCount);

    // What the window shows for the channel.
    struct View {
        bool fade = false, invert = false, sync = false, fadeOut = false, pilotAuto = false;
        QString syncSource, step, minimum, maximum, caption;
        bool showLimits = false; // the minimum and maximum boxes are filled
        QStringList followers;   // "None" when no channel follows
    };

    int16_t shownChannel = 0;
    QString caption;

    // Opening the window counts as a change of the show; the DMX pilot box's caption.
    QString Form_Load();
    View updatePropWindow(int index);

    void fade_Click(bool ticked);
    void INVALL_Click(bool ticked);
    void sync_Click(bool ticked);
    void synccombo_Click(const QString &text);
    // The press stores the two boxes as they stand (in range only); the click the ticked state.
    void auto_MouseDown(const QString &minimumText, const QString &maximumText);
    void auto_Click(bool ticked);
    void chkIsFadeOutChannel_Click(bool ticked);
    // Enter in the minimum, maximum and step boxes; true when the value was stored.
    bool Text6_Enter(const QString &text);
    bool Text7_Enter(const QString &text);
    bool apsteptext_Enter(const QString &text);

    // Entries of the sync partner box: every channel of the show.
    QStringList syncPartners() const;

private:
    bool channelFromCaption();
    bool storeLimit(std::vector<int16_t> &table, const QString &text);
    void storeFlag(std::vector<uint8_t> &table, bool ticked);

    ShowModel &m_show;
    HookRegistry &m_hooks;
    std::function<int()> m_largest;
};
