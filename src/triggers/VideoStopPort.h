#pragma once
// The video output: a released sequence button stops the media player windows that sequence started.
#include <QString>
#include <string_view>

class VideoStopPort
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~VideoStopPort() = default;
    virtual void checkIfINeedToStopVideo(const QString & /*sequenceName*/) {}
};
