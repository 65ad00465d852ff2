#pragma once
// Shows a folder in the desktop's file manager (`xdg-open`). The desktop answers in its own time:
// the opener never waits for it, and tells through failed() when no file manager could show the
// folder (xdg-open missing, or finding no program for folders, as on a bare window manager).
#include <QObject>
#include <QString>

class FolderOpener : public QObject
{
    Q_OBJECT
public:
    explicit FolderOpener(QObject *parent = nullptr, QString program = QStringLiteral("xdg-open"));

    void open(const QString &folder);

signals:
    // The folder was not shown; reason is the system's (xdg-open's own words where it gave some).
    void failed(const QString &folder, const QString &reason);

private:
    QString m_program;
};
