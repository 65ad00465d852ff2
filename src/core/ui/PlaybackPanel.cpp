#include "core/ui/PlaybackPanel.h"
#include "core/StepTimeTips.h"
#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

PlaybackPanel::PlaybackPanel(QWidget *parent)
    : QWidget(parent), m_sequenceDetails(new QLineEdit(this)), m_override(new QToolButton(this)),
      m_overrideMenu(new QMenu(m_override)), m_row(new QHBoxLayout)
{
    setObjectName(QStringLiteral("PlaybackPanel"));
    // Its controls are the main window's, scaled with it (DeskDesign).
    setProperty("isContainer", true);
    auto *layout = new QHBoxLayout(this);
    // Little room round the desk: the main window is a low strip.
    layout->setContentsMargins(4, 1, 4, 1);
    m_override->setObjectName(QStringLiteral("cmdOveride"));
    m_override->setText(QStringLiteral("Playback"));
    m_override->setToolTip(QStringLiteral("List of All Playbacks"));
    m_override->setMenu(m_overrideMenu);
    m_override->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(m_override);
    layout->addLayout(m_row, 1);

    // The scene box above the six time boxes, so that the desk beside them keeps its width on a
    // narrow screen.
    auto *boxes = new QGridLayout;
    boxes->setSpacing(3);
    boxes->addWidget(new QLabel(QStringLiteral("Scene"), this), 0, 0);
    m_sequenceDetails->setObjectName(QStringLiteral("txtSequenceDetails"));
    m_sequenceDetails->installEventFilter(this);
    connect(m_sequenceDetails, &QLineEdit::textEdited, this, &PlaybackPanel::txtSequenceDetails_Change);
    boxes->addWidget(m_sequenceDetails, 0, 1, 1, FadeTimeBoxes);

    boxes->addWidget(new QLabel(QStringLiteral("Times"), this), 1, 0);
    for (int i = 0; i < FadeTimeBoxes; ++i) {
        auto *box = new QLineEdit(i < 2 ? QStringLiteral("1.0") : QStringLiteral("0"), this);
        box->setObjectName(QStringLiteral("txtfadeTime_%1").arg(i));
        box->setToolTip(StepTimeTips::boxTips()[size_t(i)]);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 12);
        // Entered with the numeric keypad, which a click opens.
        box->setReadOnly(true);
        box->installEventFilter(this);
        m_fadeTimes[size_t(i)] = box;
        boxes->addWidget(box, 1, 1 + i);
    }
    // As wide as the time boxes under it: the desk takes the width the boxes leave.
    m_sequenceDetails->setFixedWidth(FadeTimeBoxes * m_fadeTimes[0]->width() + (FadeTimeBoxes - 1) * boxes->spacing());
    layout->addLayout(boxes);
}

bool PlaybackPanel::addPlaybackChoice(const QString &text, int playbackNumber)
{
    for (QAction *action : m_overrideMenu->actions())
        if (action->text() == text)
            return false;
    QAction *entry = m_overrideMenu->addAction(text);
    entry->setData(playbackNumber);
    connect(entry, &QAction::triggered, this, [this, playbackNumber] { emit playbackChosen(playbackNumber); });
    return true;
}

void PlaybackPanel::clearPlaybackChoices()
{
    m_overrideMenu->clear();
}

bool PlaybackPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_sequenceDetails) {
        if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::KeyPress)
            emit sequenceDetailsEditingChanged(true);
        else if (type == QEvent::FocusOut)
            emit sequenceDetailsEditingChanged(false);
    }
    for (int i = 0; i < FadeTimeBoxes; ++i)
        if (watched == m_fadeTimes[size_t(i)] && type == QEvent::MouseButtonRelease)
            emit txtfadeTime_Click(i);
    return QWidget::eventFilter(watched, event);
}
