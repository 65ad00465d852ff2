#pragma once
// The console's step-command executor: one clsEventEngine on the running console's targets,
// registered as the playbacks' StepCommandExecutor for as long as this object lives. Windows that
// run trigger events (the DMX-input window) make their own executor on targets().
#include "core/HookRegistry.h"
#include "programming/ConsoleEventTargets.h"
#include "programming/clsEventEngine.h"
#include <QObject>

// Q_OBJECT gives it a meta-object of its own, so that console.find<StepCommandService>() finds this
// object and not the first QObject child of the console.
class StepCommandService : public QObject
{
    Q_OBJECT
public:
    StepCommandService(PlaybackCommandRouter &commands, const PlaybackQueryRouter &queries, ShowModel &show,
                       HookRegistry &hooks, const QString &dataRoot, QObject *parent = nullptr)
        : QObject(parent), m_targets(commands, queries, show, hooks, dataRoot), m_engine(m_targets),
          m_registration(hooks.install<StepCommandExecutor>(m_engine))
    {
    }
    ConsoleEventTargets &targets() { return m_targets; }
    clsEventEngine &engine() { return m_engine; }

private:
    ConsoleEventTargets m_targets;
    clsEventEngine m_engine;
    HookRegistration m_registration;
};
