// Shared main of every test executable: the console's application object (with the engine lock the
// frame clock's thread shares with this one) on the offscreen platform, then GoogleTest.
#include "SourcePaths.h"
#include "common/SourceData.h"
#include "platform/EngineLock.h"
#include "platform/ui/ConsoleApplication.h"
#include <QString>
#include <gmock/gmock.h>
#include <cstdio>

namespace {
QtMessageHandler g_qtHandler = nullptr;

// Qt's own word that something touched an object of another thread (a timer started, an event sent or
// a pixmap made on the frame clock's thread): a fault, whatever the test checks.
bool crossesThreads(const QString &message)
{
    return message.contains(QLatin1String("from another thread")) ||
           message.contains(QLatin1String("owned by a different thread")) ||
           message.contains(QLatin1String("parent is in a different thread")) ||
           message.contains(QLatin1String("outside the GUI thread"));
}

// The engine lock's check (debug builds): an entry point of the engine reached by a thread holding no
// engine lock. Tests hold it as the user-interface thread does (the application took it when it was made).
bool reachedWithoutTheLock(const QMessageLogContext &context, const QString &message)
{
    return context.category && qstrcmp(context.category, "calvero.enginelock") == 0 &&
           message.startsWith(QLatin1String("engine state reached without the engine lock"));
}

// The engine lock's guard: a picture, movie or media file opened where a handler holds the engine.
bool opensHoldingTheEngine(const QString &message)
{
    return message.contains(QLatin1String(EngineLock::OpenedHolding));
}

void failOnCrossThreadMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && (crossesThreads(message) || opensHoldingTheEngine(message)))
        ADD_FAILURE() << "Qt: " << message.toStdString();
    if (type == QtCriticalMsg && reachedWithoutTheLock(context, message))
        ADD_FAILURE() << message.toStdString();
    if (g_qtHandler)
        g_qtHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

QString TestPaths::sourceData() { return QStringLiteral(CALVERO_SOURCE_DATA_DIR); }

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's media backend (src/app/main.cpp): GStreamer, never ffmpeg.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    g_qtHandler = qInstallMessageHandler(failOnCrossThreadMessages);
    ConsoleApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("calvero-test"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
