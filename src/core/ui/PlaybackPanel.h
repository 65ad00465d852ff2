#pragma once
// The main desk's playback panel: the strip of controls across the main window. It carries the
// main window's own controls (the fade and delay times txtfadeTime(0..5), the scene-name box
// txtSequenceDetails, the playback chooser cmdOveride); the playback programming adds its
// transport, recording and sliders to the same panel.
#include <QWidget>
#include <array>

class QHBoxLayout;
class QLineEdit;
class QMenu;
class QToolButton;

class PlaybackPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FadeTimeBoxes = 6;

    explicit PlaybackPanel(QWidget *parent = nullptr);

    QLineEdit *txtfadeTime(int index) const { return m_fadeTimes.at(size_t(index)); }
    QLineEdit *txtSequenceDetails() const { return m_sequenceDetails; }
    QToolButton *cmdOveride() const { return m_override; }
    // Where the playback programming puts its controls.
    QHBoxLayout *controlRow() const { return m_row; }

    // The chooser's list: entries are only ever added, each once by its text, and carry the
    // playback number.
    bool addPlaybackChoice(const QString &text, int playbackNumber);
    // Opening the chooser itself lists the playbacks afresh.
    void clearPlaybackChoices();

signals:
    void txtfadeTime_Click(int index);
    void txtSequenceDetails_Change(const QString &text);
    // The scene box got or lost the keyboard (click, focus, key or press; focus out).
    void sequenceDetailsEditingChanged(bool editing);
    void playbackChosen(int playbackNumber);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QLineEdit *, FadeTimeBoxes> m_fadeTimes{};
    QLineEdit *m_sequenceDetails;
    QToolButton *m_override;
    QMenu *m_overrideMenu;
    QHBoxLayout *m_row;
};
