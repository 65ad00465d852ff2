#pragma once
// The fade-time slider, the tempo and the trigger of one playback: the slider sets one fade time for the
// steps without touching the stored step times, a tempo (tapped, or from the beat detector) moves the
// slider so that one fade lasts one beat, the manual crossfade moves the running fade by hand, and the
// trigger chosen (Auto, Play, Audio) decides whether the steps run on their stored times or the tempo.
// Owned by its Playback (Playback::tempo()).
#include <QString>
#include <memory>

class Playback;
class clsBpmTimer;

class PlaybackTempo
{
public:
    explicit PlaybackTempo(Playback &playback);
    ~PlaybackTempo();

    void setAutoTrigger(int triggerNumber, bool Save);
    void setManualCrossfade(bool theStatus);
    void setCrossFadeStatus(float position);
    void setFadeTimeSliderValue(int theValue);
    void increaseFadeTimeSliderValue();
    void decreaseFadeTimeSliderValue();
    void recieveTheBeat(bool fromMain);
    int getTriggerType() const;
    // The trigger text a save writes for the chosen option: "1" Auto, "0" Play, "2" Audio.
    QString triggerText() const;
    void setTriggerType(int theType);
    void setUseSequenceFadetime(bool theValue);
    void vsliderFadeTime_Scroll();
    void setFadeTimeSlider(int bpm);
    // One tap on the playback's tempo (the BPM button); the fade-time slider follows the tempo.
    void cmbBeatSync_Click();
    // The playback's tap tempo, made on first use.
    clsBpmTimer &bpmTimer();
    // The fade-time slider's position as seconds (3 s at 5000) and the tempo shown for a fade time.
    static float fadeTimeOfSlider(int position);
    static int tempoOfFadeTime(float seconds);

private:
    friend class Playback;
    void writeSliderFadeTime(float seconds);
    std::unique_ptr<clsBpmTimer> m_bpmTimer;
    Playback &m_playback;
};
