#include "automation/ui/frmTimeLine.h"
#include "platform/DialogFilter.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
constexpr int TrackMargin = 300; // twips after the last box's end
// The boxes' face: white text on a dark blue, with a light edge so that overlapping boxes part.
QLabel *makeBox(QWidget *parent, const QString &text)
{
    auto *box = new QLabel(text, parent);
    box->setObjectName(QStringLiteral("cmdTrack"));
    box->setToolTip(text);
    box->setAutoFillBackground(true);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setWordWrap(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    box->setPalette(palette);
    QFont font = box->font();
    font.setPointSize(8);
    box->setFont(font);
    return box;
}
} // namespace

frmTimeLine::frmTimeLine(Prompter &prompter, QString programFolder, QWidget *parent)
    : QWidget(parent, Qt::Window), m_prompter(prompter), m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmTimeLine"));
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    scrollArea = new QScrollArea(this);
    // The content takes the view's size, and at least what its track needs: the bars scroll the rest.
    scrollArea->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    lblSecong = new QLabel(QStringLiteral("1"), content);
    lblSecong->setObjectName(QStringLiteral("lblSecong"));
    Frame1 = new QGroupBox(QStringLiteral("Media"), content);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    m_track = new QWidget(Frame1);
    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(m_track);
    media = new QGroupBox(QStringLiteral("Media"), content);
    media->setObjectName(QStringLiteral("media"));
    auto *mediaLayout = new QVBoxLayout(media);
    auto *mediaTrack = new QWidget(media);
    mediaTrack->setObjectName(QStringLiteral("cmdMediaTrack"));
    mediaTrack->setFixedHeight(Twips::toPixels(BoxTop + BoxHeight + BoxTop));
    mediaLayout->addWidget(mediaTrack);
    contentLayout->addWidget(lblSecong);
    contentLayout->addWidget(Frame1);
    contentLayout->addWidget(media);
    contentLayout->addStretch(1);
    scrollArea->setWidget(content);
    layout->addWidget(scrollArea);
    showBoxes();
    resize(900, 320);
}

void frmTimeLine::loadschedule(const QString &fileName)
{
    QString path = fileName;
    if (path.isEmpty()) {
        const std::optional<QString> chosen = m_prompter.openFileName(
            QStringLiteral("Open Schedule File"), m_programFolder, DialogFilter::toQt(QStringLiteral("(*.ASC)|*.ASC")));
        if (!chosen || chosen->isEmpty())
            return;
        path = *chosen;
    }
    m_boxes = TimelineBoxes::load(Paths::resolve(path));
    showBoxes();
}

// One box per row on the track; the track is as wide as its last box reaches (a widget can be no
// wider than Qt allows: a start beyond a day lies past its end).
void frmTimeLine::showBoxes()
{
    for (QLabel *box : m_trackBoxes)
        delete box;
    m_trackBoxes.clear();
    const double dpi = logicalDpiX();
    qint64 reach = 0;
    for (const TimelineBox &b : m_boxes) {
        QLabel *box = makeBox(m_track, b.text);
        box->setGeometry(Twips::toPixels(b.left, dpi), Twips::toPixels(BoxTop, dpi),
                         Twips::toPixels(TimelineBox::Width, dpi), Twips::toPixels(BoxHeight, dpi));
        m_trackBoxes.push_back(box);
        reach = std::max<qint64>(reach, qint64(b.left) + TimelineBox::Width);
    }
    const qint64 width = std::min<qint64>(Twips::toPixels(double(reach + TrackMargin), dpi), QWIDGETSIZE_MAX / 2);
    m_track->setFixedSize(int(std::max<qint64>(width, 600)), Twips::toPixels(BoxTop + BoxHeight + BoxTop, dpi));
}
