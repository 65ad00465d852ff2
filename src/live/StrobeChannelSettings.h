#pragma once
// The strobe settings of one fixture's channels, as the strobe settings window edits them: which
// channels are strobe-rate channels (each with the DMX range in which the fixture strobes) and which
// are strobe-intensity channels. Every change goes straight into the show's tables and marks the
// show changed; the strobe engine and chase use it from their next action or tick.
//
// The lists show the channels' function names in channel order; the drop-downs offer every channel
// of the fixture. The range boxes act on the rate entry selected last (none until one is).
//
// One fixture's strobe-rate and strobe-intensity channels as the settings window edits them.
#include <QString>
#include <cstdint>
#include <vector>

class ShowModel;

class StrobeChannelSettings
{
public:
    struct Item {
        QString caption;
        int32_t channel = 0;
    };

    // fixture: the fixture whose channels are edited (0 or one without a type: no channels).
    StrobeChannelSettings(ShowModel &show, int fixture);

    int fixture() const { return m_fixture; }
    int32_t lastChannel() const { return m_last; }

    // Builds the drop-downs and both lists again from the show; the last rate entry is selected.
    void refreshStrobeChannelLists();

    const std::vector<Item> &channelItems() const { return m_items; }
    const std::vector<Item> &rateEntries() const { return m_rate; }
    const std::vector<Item> &intensityEntries() const { return m_intensity; }
    int rateSelection() const { return m_rateSelection; }
    int intensitySelection() const { return m_intensitySelection; }
    int32_t selectedRateChannel() const { return m_selectedRateChannel; }
    // The range boxes' texts.
    const QString &lowText() const { return m_lowText; }
    const QString &highText() const { return m_highText; }
    int lowUpDown() const { return m_lowUpDown; }
    int highUpDown() const { return m_highUpDown; }

    // A drop-down item picked: the channel joins the list (a second entry until the next rebuild if
    // it was there already) and is selected; its range stays.
    void addRateChannel(const Item &item);
    void addIntensityChannel(const Item &item);
    // Entry p of a list selected; a rate entry becomes the edited channel and shows its range.
    void selectRateEntry(int p);
    void selectIntensityEntry(int p);

    // An up-down moved (0 .. 255): the edited channel's low or high end.
    void UpDown1_Change(int value);
    void UpDown2_Change(int value);
    // A key let go in a range box: a value above 0 and below 256 is taken (rounded half to even);
    // anything else leaves the stored value and the text as they are.
    void txtLow_KeyUp(const QString &text);
    void txtHigh_KeyUp(const QString &text);

    // The Delete key in a list: the selected entry's role goes (a rate channel's range becomes 0 to
    // 0) and the lists are rebuilt. Any other key only rebuilds them.
    void lstStrobeRate_KeyDown(int keyCode);
    void lstStrobeIntensity_KeyDown(int keyCode);

private:
    bool validChannel(int32_t ch) const;
    void showRange(int32_t ch);
    static bool typedLevel(const QString &text, int &level);
    void changed();

    ShowModel &m_show;
    int m_fixture = 0;
    int32_t m_first = 0, m_last = -1;
    std::vector<Item> m_items;
    std::vector<Item> m_rate;
    std::vector<Item> m_intensity;
    int m_rateSelection = -1;
    int m_intensitySelection = -1;
    int32_t m_selectedRateChannel = 0;
    QString m_lowText = QStringLiteral("0");
    QString m_highText = QStringLiteral("0");
    int m_lowUpDown = 0;
    int m_highUpDown = 0;
};
