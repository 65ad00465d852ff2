#pragma once
// The current playback and its modes on the main desk: the playback chooser, the name of the current
// playback with the lock, blackout and blind buttons brought in line with it, lock, new, clear and
// clear-all, the scene list, auto GO, blackout, blind, tap tempo, fade scenes, the fade-time
// override, the playback dimmer and the fade time, the selection of the playback's fixtures and
// solo mode. Every setting goes to the current playback through the playbacks' by-number commands.
#include <QObject>
#include <QString>

class Console;
class Main;
class MainDeskPanel;
class PlaybackCommandRouter;
class PlaybackQueryRouter;
class QAction;

class MainDeskModes : public QObject
{
    Q_OBJECT
public:
    static inline const QString NoPlaybacksActive = QStringLiteral("No Playbacks Active:");
    static inline const QString SelectingError = QStringLiteral("error Selecting Fixtures from Sequence File:");
    static inline const QString SceneListError = QStringLiteral("Error in sceneList:");
    static inline const QString SaveMultiRefused =
        QStringLiteral("More Than 1 Playback must be active to Save Multi button");

    // commands, queries: the playbacks' by-number commands and reads, many beyond their interfaces
    // (priority, blind, alias, scene names, the fade-time slider).
    MainDeskModes(Console &console, Main &main, PlaybackCommandRouter &commands,
                  const PlaybackQueryRouter &queries, MainDeskPanel &panel, QObject *parent = nullptr);

    // "3 - Intro", the alias, or "Programmer - 4"; sets the lock, blackout and blind buttons.
    QString returnSequenceNameForCurrentChaser();
    void setAllPlaybacksCaption(const QString &caption);

    // The chooser: opening it lists the visible playbacks afresh; a choice carries its number.
    void cmdOveride_Dropdown();
    void cmdOveride_Choose(int playbackNumber);
    void selectCurrentChaserActiveFixtures();

    void cmdAllPlaybacks_Click();
    void cmdCreateNew_Click(int Index);
    void cmdSceneList_Dropdown();
    // The k-th entry of the scene list (from 1).
    void cmdSceneList_Choose(int k);
    void cmdEdit_Click();
    void cmdShowProperties_Click();
    void cmdSaveMulti_Click();
    void cmdAutoFollow_MouseUp();
    void cmdBlackOut_MouseUp();
    void cmdBlind_MouseDown(int button);
    void cmdBPM_MouseDown(int button);
    void cmdBPM_MouseUp();
    void chkFade_Click();
    void chkUseFadetime_Click();
    void sldrDimmer_Change(int value);
    void sldrDimmer_Scroll(int value);
    void sldrFadetime_Change(int value);
    void sldrFadetime_Scroll();
    void sldrFadetime_MouseDown();
    void sldrFadetime_MouseUp();
    // Sets the fade-time slider as if moved by hand (the submaster page, the matrix editor).
    void setFadeTimeSlider(int theValue);
    void spotlightModeClick_Click();

private:
    int current() const;
    void connectControls();
    void connectModeButtons();
    void clearAll();
    void report(const QString &text, const std::exception &error);

    Console &m_console;
    Main &m_main;
    PlaybackCommandRouter &m_commands;
    const PlaybackQueryRouter &m_queries;
    MainDeskPanel &m_panel;
};
