#pragma once
// A thumbnail asked of the video output (makeThumbnail, returnPreview), waited for with the event
// loop running: the file written, or empty when none came. ended is false when it never ended.
#include "visual/ui/frmMediaPlayer.h"
#include <QTest>
#include <functional>

inline QString thumbnailWaitedFor(frmMediaPlayer &window, const std::function<void()> &ask, bool *ended = nullptr,
                                  int limitMs = 20000)
{
    QString made;
    bool done = false;
    const QMetaObject::Connection told = QObject::connect(
        &window, &frmMediaPlayer::thumbnailMade, [&made, &done](const QString &, const QString &path) {
            made = path;
            done = true;
        });
    ask();
    const bool came = QTest::qWaitFor([&done] { return done; }, limitMs);
    QObject::disconnect(told);
    if (ended)
        *ended = came;
    return made;
}
