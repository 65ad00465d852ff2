#pragma once
// What the main window asks of the playback windows: their numbers, captions and visibility in
// window order, the scene name of the current scene, the step display, and the sequence file a
// playback holds. Answered by the playback engine; the default knows no playback.
#include <QString>
#include <vector>
#include <string_view>

class MainPlaybackLink
{
public:
    static constexpr std::string_view answeredBy = "engine";
    struct Window {
        int number = 0;
        QString caption;
        bool visible = false;
    };
    virtual ~MainPlaybackLink() = default;
    // Windows 1 .. DocumentCount, in that order.
    virtual std::vector<Window> playbackWindows() const { return {}; }
    virtual void setSceneName(int /*playback*/, int /*step*/, const QString & /*name*/) {}
    virtual void updateDisplayData(int /*playback*/) {}
    // The path of the sequence file the playback holds ("" when none).
    virtual QString sequenceFile(int /*playback*/) const { return {}; }
};
