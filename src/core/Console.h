#pragma once
// The root of the running console: owns the show model, the settings and (as they are built)
// the playback manager and the output, and hands them to windows and models.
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

private:
    DataRoot m_dataRoot;
    Prompter *m_prompter;
};
