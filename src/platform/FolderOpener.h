#pragma once
// Shows a folder in the desktop's file manager (`xdg-open`). The desktop answers in its own time:
// the opener never waits for it, and tells through failed() when no file manager could show the
// folder (xdg-open missing, or finding no program for folders, as on a bare window manager).
// The opener is started by ProgramStart; its end is watched through a pidfd.
#include <QList>
#include <QObject>
#include <QString>
#include <sys/types.h>

class FolderOpener : public QObject
{
    Q_OBJECT
public:
    explicit FolderOpener(QObject *parent = nullptr, QString program = QStringLiteral("xdg-open"));
    ~FolderOpener() override;

    void open(const QString &folder);

signals:
    // The folder was not shown; reason is the system's (xdg-open's own words where it gave some).
    void failed(const QString &folder, const QString &reason);

private:
    void watchEnd(pid_t pid, const QString &folder);
    void ended(pid_t pid, int status, const QString &folder);

    QString m_program;
    // Openers still running when the opener goes: reaped then, without waiting.
    QList<pid_t> m_running;
};
