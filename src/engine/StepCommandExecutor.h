#pragma once
// The step-command executor (clsEventEngine): runs the command text a step carries when a playback
// reaches it. Playback programming registers its executor on the console's hooks; until then a
// step command is read and nothing happens.
#include <QString>
#include <string_view>

class StepCommandExecutor
{
public:
    static constexpr std::string_view answeredBy = "programming";
    virtual ~StepCommandExecutor() = default;
    // theString is the step's command as stored (not trimmed). Returns what went wrong, empty when
    // the command ran: the playback that reached the step reports it and stops.
    virtual QString readAndExecuteEventString(const QString & /*theString*/, int /*playbackNumber*/,
                                              const QString & /*sequenceFile*/)
    {
        return {};
    }
};
