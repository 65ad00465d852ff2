#pragma once
// The root of the running console: owns the show model, the settings and the program-wide state, and
// holds the later subsystems' objects as its children (created by the program at start-up, found
// with find<T>()), so that core never names a later subsystem's type.
#include "platform/DataRoot.h"
#include <QObject>
#include <memory>

class Prompter;

class Console : public QObject
{
    Q_OBJECT
public:
    explicit Console(const QString &dataRoot, Prompter *prompter = nullptr, QObject *parent = nullptr);
    ~Console() override;

    const DataRoot &dataRoot() const { return m_dataRoot; }
    Prompter &prompter() const { return *m_prompter; }

    // A subsystem object parented to the console, by type (nullptr when not built).
    template <class T> T *find() const { return findChild<T *>(QString(), Qt::FindDirectChildrenOnly); }

private:
    DataRoot m_dataRoot;
    Prompter *m_prompter;
};
