#pragma once
// The scheduler (show automation): a timeline button of a page starts its schedule file (.ASC), and
// a second press stops it.
#include <QString>
#include <string_view>

class TimelinePort
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~TimelinePort() = default;
    virtual void startTimeline(const QString & /*file*/) {}
    virtual void stopTimeline() {}
};
