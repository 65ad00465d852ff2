#pragma once
// Small pictures a window shows (the layout's icons, the profile editor's fixture and maker
// pictures) read and fitted beside the user-interface thread (BesideWork), never on it: a picture
// file on a slow disk or a costly decode would otherwise stop the window, and a handler holding the
// engine, the light. The window asks for a path and goes on showing what it showed; arrived() tells
// it once the picture is read (a null image when the file is no picture, or beyond the bounds).
//
// One reading at a time: paths asked for while one runs wait for it and are read next, each once;
// forget() drops what was asked and not yet come (a newer pick), its reading stopping at the
// decoder's next read. The reader is PictureFile's, fitted into the size given; a test may slow it.
#include "core/PictureFile.h"
#include "platform/BesideWork.h"
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class PicturesBeside : public QObject
{
    Q_OBJECT
public:
    // Reads path fitted into fitIn; stop, asked as it reads, ends it with no picture. Any thread.
    using Reader = std::function<QImage(const QString &path, QSize fitIn, const std::function<bool()> &stop)>;

    PicturesBeside(QSize fitIn, QObject *parent);

    // The picture of path is read beside, unless it is being read or waits to be.
    void want(const QString &path);
    // Everything asked for and not yet come goes nowhere.
    void forget();
    // One picture shown at a time (a window's picture of what it shows): the newer pick wins, what was
    // asked before goes nowhere.
    void pick(const QString &path)
    {
        forget();
        want(path);
    }
    bool reading() const { return m_work.isRunning(); }
    void setReaderForTest(Reader reader) { m_reader = std::move(reader); }

signals:
    // On the user-interface thread, once per path asked for.
    void arrived(const QString &path, const QImage &picture);

private:
    void readWanted();

    QSize m_fitIn;
    Reader m_reader = &PictureFile::fitted;
    BesideWork m_work;
    QStringList m_wanted;  // asked for, not yet handed to a reading
    QStringList m_reading; // handed to the reading under way
};
