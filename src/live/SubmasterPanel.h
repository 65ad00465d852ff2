#pragma once
// The playback submaster panel's model: one column per playback, added as the playback manager
// opens each playback window, 750 twips right of the column added before it. A column's fader sets
// its playback's dimmer; moved to 0 it stops a running playback, moved above 0 it starts a stopped
// one (once, with a crossfade from the present output) until it has been at 0 again.
//
// A column per playback, 750 twips apart; a fader sets its playback's dimmer and starts or stops
// it, through `SubmasterPlaybacks`.
#include <QObject>
#include <QString>
#include <vector>

// What the panel does to the playbacks (the playback manager's routing by number).
class SubmasterPlaybacks
{
public:
    virtual ~SubmasterPlaybacks() = default;
    virtual void setDimmerValue(int value, int playback) = 0;
    virtual bool running(int playback) const = 0;
    // Started with a crossfade from the present output (fadeFrom) or by GO.
    virtual void play(int playback, bool fadeFrom) = 0;
    virtual void stop(int playback) = 0;
    // Trigger mode 0 (Auto Trigger), not saved.
    virtual void setAutoTrigger(int playback) = 0;
    virtual void showPlaybackMenu(int playback) = 0;
};

class SubmasterPanel : public QObject
{
    Q_OBJECT
public:
    static constexpr int ColumnSpacing = 750; // twips
    static constexpr int TemplateLeft = 120;  // twips: column 1 covers the template
    static constexpr int ActiveColour = 16576;
    static constexpr int FaderMaximum = 100; // every fader runs from 0 to this
    static constexpr int IdleColour = 0x808080;

    struct Column {
        bool loaded = false;
        QString name;
        QString number;
        int left = 0; // twips
        int value = 100;
        bool moved = false;
        bool started = false;
    };

    explicit SubmasterPanel(SubmasterPlaybacks &playbacks, QObject *parent = nullptr);

    // A column for playback n (nothing when it is there already or n is not a playback number).
    void loadAnotherFader(int n, const QString &name, const QString &number);
    // The number of faders, the hidden template included: the highest column + 1.
    int faderCount() const { return int(m_columns.size()); }
    const Column *column(int n) const;
    // "100%" before the fader moved, then the value and " %".
    QString levelText(int n) const;
    int backgroundColour(int n) const { return n == m_active ? ActiveColour : IdleColour; }
    void showActivePlayback(int n);

    // The fader's change (also by the program) and the operator's move.
    void VSlider1_Change(int n, int value);
    void VSlider1_Scroll(int n, int value);
    void cmdGo_Click(int n);
    void cmdPlayPause_Click(int n);

signals:
    void columnAdded(int n);
    void columnChanged(int n);

private:
    Column *editable(int n);

    SubmasterPlaybacks &m_playbacks;
    std::vector<Column> m_columns{1}; // 0: the template
    int m_lastLoaded = 0;
    int m_active = 0;
};
