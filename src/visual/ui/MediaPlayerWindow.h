#pragma once
// One of the two media player windows the schedule plays its sound and video files in
// (frmMediaPlayer1, frmMediaPlayer2): a player with its video widget and sound output, configured by
// the window's design settings. A play-state change tells the video output whether a sound or a
// video plays (the video output then minimises and takes the sound's name, or comes back); a
// double-click on the video ends what plays.
#include <QString>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

class MediaPlayerWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Playing = 3;

    struct Design {
        QString name;  // the window's object name
        QString title; // its design title
        int playCount = 1;
        bool autoStart = false;
        bool stretchToFit = false;
        int volume = 50;
    };
    static Design window1();
    static Design window2();

    explicit MediaPlayerWindow(const Design &design, QWidget *parent = nullptr);
    ~MediaPlayerWindow() override;

    // The control's file (URL): a new one starts at once when the design says autoStart.
    void setURL(const QString &file);
    QString URL() const { return m_url; }
    void setPlayCount(int count);
    int playCount() const { return m_playCount; }
    void play();
    void pause();
    void stop();
    // 3 while playing, as the schedule reads it; 2 paused, 1 stopped, 8 at the end of the file.
    int playState() const;
    bool ended() const;
    double currentPosition() const;
    void setCurrentPosition(double seconds);
    // Stopped from outside: stopped, its video hidden, no file; the window stays.
    void stopFromOutside();
    QVideoWidget *video() const { return m_video; }
    QMediaPlayer *player() const { return m_player; }

    // The rule of a play-state change (s the new state): sound or video, and the window's showing.
    void PlayStateChange(int s);
    // The window's design settings back, as a freshly loaded window has them.
    void reload();

signals:
    // A sound file plays: the video output minimises and takes its name (with extension) as title.
    void soundPlaying(const QString &name);
    // A video file is in the player: the video output comes back without a title.
    void videoPlaying();
    // The file cannot be played, or there is no sound card: told once per file.
    void failed(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Design m_design;
    QString m_url;
    int m_playCount;
    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QVideoWidget *m_video;
};
