#pragma once
// The property picker of one channel fader: the named value ranges of the fader's channel in its
// fixture type, one entry each (a picture, a colour swatch or a text), and last the effect creator
// "FX - CREATOR.bmp". Choosing a range limits the fader to it, sets fader and output to its first
// level and lets the running current playback take the levels; the picker then closes.
#include <QWidget>
#include <cstdint>
#include <vector>

class Console;
class LiveEdits;
class PaletteState;
class QLabel;
class Wheel;

class frmProperties : public QWidget
{
    Q_OBJECT
public:
    static inline const QString EffectCreator = QStringLiteral("FX - CREATOR.bmp");
    static constexpr int DesignWidth = 7590; // twips
    static constexpr int DesignHeight = 4830;

    // What the picker asks of the fader panel that opens it.
    class Faders
    {
    public:
        virtual ~Faders() = default;
        virtual PaletteState &paletteState() const = 0;
        virtual Wheel *fader(int index) const = 0;
        virtual void wheelChange(int index) = 0;
        virtual void storeIntoRunningPlayback(const QString &channelName) = 0;
    };

    frmProperties(Console &console, Faders &faders, QWidget *parent = nullptr);

    int32_t myRealChannelNumber = 0;  // the channel's number within its fixture type, from 1
    int32_t myChannelIndexNumber = 0; // the fader's index in the palette's fader array

    // As the fader opens it: the first time the load builds the entries and fits the height; then
    // the entries are built again for the present channel and the window is shown on top.
    void open();
    void Form_Load();
    void unLoadControls();
    void loadControls();
    void imgProperty_Click(int r);

    // Entries 1 .. entryCount(); element 0 is the template.
    int entryCount() const { return int(m_entries.size()) - 1; }
    QLabel *imgProperty(int r) const;
    QLabel *Image1(int r) const;
    QString entryTag(int r) const;
    double heightTwips() const;

private:
    struct Entry {
        QLabel *caption = nullptr; // imgProperty
        QLabel *picture = nullptr; // Image1
        QWidget *frame = nullptr;  // shapeHighLight
    };
    Entry makeEntry(int r);
    void placeEntry(int r);
    void showEntry(int r);
    void chooseRange(int from, int too);
    void unloadPicker();

    Console &m_console;
    Faders &m_faders;
    LiveEdits &m_edits;
    std::vector<Entry> m_entries;
    bool m_loaded = false;
};
