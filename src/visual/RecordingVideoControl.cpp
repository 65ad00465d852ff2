/*
 * Turns each command into one line of text in calls and answers from plain public fields that a
 * test sets beforehand. The commands go through add(), which joins the name and its arguments with
 * blanks, and n(), which writes the numbers. Reading sizes, position or pictures leaves no line.
 */
#include "visual/RecordingVideoControl.h"

namespace {
// Six significant digits at most: 2.0 gives "2", 0.5 gives "0.5", and 1234567 gives "1.23457e+06",
// which expected lines must match.
QString n(double v)
{
    return QString::number(v);
}
} // namespace

// Without arguments the line is the bare name, as for Start.
void RecordingVideoControl::add(const QString &name, std::initializer_list<QString> args)
{
    QStringList line{name};
    line.append(QStringList(args));
    calls << line.join(QLatin1Char(' '));
}

int RecordingVideoControl::OpenFile(const QString &fileName, double startTime, double endTime, int audio)
{
    // The quotes keep a name with blanks in one piece and make an empty one visible as "".
    add(QStringLiteral("OpenFile"), {QLatin1Char('"') + fileName + QLatin1Char('"'), n(startTime), n(endTime), n(audio)});
    return openResult;
}

void RecordingVideoControl::Start()
{
    add(QStringLiteral("Start"), {});
}

void RecordingVideoControl::SetVideoOverlay(int index, const QString &videoFile, int x, int y, int w, int h,
                                            int transparentColor, int alpha, int loop)
{
    add(QStringLiteral("SetVideoOverlay"), {n(index), QLatin1Char('"') + videoFile + QLatin1Char('"'), n(x), n(y), n(w),
                                            n(h), n(transparentColor), n(alpha), n(loop)});
}

void RecordingVideoControl::SetBitmapOverlay(int index, const QImage &picture, int x, int y, int transparentColor,
                                             int alpha, int scrollX, int scrollY)
{
    // Only the picture's size is noted, such as "64x48"; a null picture reads "0x0".
    add(QStringLiteral("SetBitmapOverlay"), {n(index), QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()),
                                             n(x), n(y), n(transparentColor), n(alpha), n(scrollX), n(scrollY)});
}

void RecordingVideoControl::MoveOverlay(int index, int newX, int newY, int newW, int newH, int scrollX, int scrollY,
                                        int alpha, int transparentColor)
{
    add(QStringLiteral("MoveOverlay"),
        {n(index), n(newX), n(newY), n(newW), n(newH), n(scrollX), n(scrollY), n(alpha), n(transparentColor)});
}

void RecordingVideoControl::SetOverlayAlpha(int index, int alpha)
{
    add(QStringLiteral("SetOverlayAlpha"), {n(index), n(alpha)});
}

void RecordingVideoControl::SetOverlayVolume(int index, int volume)
{
    add(QStringLiteral("SetOverlayVolume"), {n(index), n(volume)});
}

void RecordingVideoControl::VideoProcAmp(int index, int setting, int value)
{
    add(QStringLiteral("VideoProcAmp"), {n(index), n(setting), n(value)});
}

void RecordingVideoControl::SetRate(int index, double rate)
{
    add(QStringLiteral("SetRate"), {n(index), n(rate)});
}

void RecordingVideoControl::setPosition(double seconds)
{
    // Stored so that Position() answers the new place; the line is named "Position", not after the
    // method.
    position = seconds;
    add(QStringLiteral("Position"), {n(seconds)});
}

QImage RecordingVideoControl::GetOutputBitmap()
{
    if (!output.isNull())
        return output;
    QImage black(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill is what makes the result repeatable.
    black.fill(Qt::black);
    return black;
}
