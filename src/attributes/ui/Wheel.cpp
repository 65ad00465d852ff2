/*
 * A channel wheel: it shows one channel's level and turns presses, drags, clicks and typed values
 * into level changes. While the fader is held, a timer asks WheelState for steps, and moveLines
 * scrolls the ridges, shows the new level and sends it to LiveEdits. The Off, Full and direct
 * value paths go through writeChannel instead and end with pressTriple, so listeners get the same
 * signals as from a drag. Without a show the wheel still displays values but writes nothing.
 */
#include "attributes/ui/Wheel.h"
#include "platform/ConsoleClock.h"
#include "attributes/ui/PropertyFace.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "engine/LiveEdits.h"
#include "platform/BgrColour.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace
{
int px(double twips)
{
    return Twips::toPixels(twips);
}

QRect twipRect(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QLabel *makeLabel(QWidget *parent, const QString &text, double pt, bool bold, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pt);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    return label;
}

// A label that tells its presses and clicks (the "Off", "Full", value and property labels).
class PressLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void(int button)> pressed;
    std::function<void()> clicked;

protected:
    // Tells the button as 1 for left, 2 for right and 4 for middle. The base class is not called,
    // so the event stays accepted and the press does not go on to the wheel behind the label.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (pressed)
            pressed(event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the label is no click, so the user can press, slide off and let go
        // without effect.
        if (clicked && rect().contains(event->position().toPoint()))
            clicked();
    }
};
} // namespace

// The fader area: its frame lines, the scrolling ridge lines and the centre mark are painted; the
// percentage and the two playback numbers are labels on it.
class Wheel::FaderArea : public QWidget
{
public:
    FaderArea(Wheel &wheel, QWidget *parent) : QWidget(parent), m_wheel(wheel)
    {
        // Without tracking, Qt sends moves only while a button is held, and mouseMoving would not
        // be emitted for a pointer that just passes over.
        setMouseTracking(true);
        setToolTip(QStringLiteral("Use your Mouse Wheel to adjust"));
        lblPercentage = makeLabel(this, QStringLiteral("100%"), 8.25, false, twipRect(90, 540, 390, 225));
        PropertyFace::setColours(*lblPercentage, 0, 0xFFFFFF);
        for (int i = 0; i < 2; ++i) {
            // Element 0 is the number at the bottom of the fader and element 1 the one at the top.
            // They let the mouse through, as the percentage does, so a press on the digits reaches
            // the fader.
            lblPlaybackNumber[i] = makeLabel(this, QStringLiteral("0"), 9, true,
                                             i == 0 ? twipRect(135, 1125, 315, 225) : twipRect(135, -45, 315, 210));
            lblPlaybackNumber[i]->setStyleSheet(QStringLiteral("color: #ffff00;"));
            lblPlaybackNumber[i]->setToolTip(QStringLiteral("Channel Belongs to this Playback"));
            lblPlaybackNumber[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        lblPercentage->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Qt no longer clears the background, so paintEvent has to fill the whole area itself
        // before it draws.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QLabel *lblPercentage = nullptr;
    QLabel *lblPlaybackNumber[2] = {nullptr, nullptr};

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), BgrColour::toColor(m_wheel.m_faderColour));
        p.setPen(BgrColour::toColor(0x404040));
        p.drawRect(QRect(QPoint(px(90), px(90)), QPoint(px(460), px(1215))));
        p.setPen(BgrColour::toColor(0xC0C0C0));
        for (int y : m_wheel.m_state.lines())
            p.drawLine(px(90), px(y), px(435), px(y));
        p.setPen(BgrColour::toColor(0x0000C0));
        // The mark lies at 650 twips, half of the 1300 the fader is high, and runs past both sides
        // so that it crosses the full width.
        p.drawLine(px(-45), px(650), px(765), px(650));
    }
    void mousePressEvent(QMouseEvent *event) override { m_wheel.frmFader_MouseDown(twipsOf(event).y()); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Only the left button counts as held, so a move with another button is reported but does
        // not drag.
        const QPointF t = twipsOf(event);
        m_wheel.frmFader_MouseMove(event->buttons() & Qt::LeftButton, t.x(), t.y());
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_wheel.frmFader_MouseUp(); }

private:
    static QPointF twipsOf(const QMouseEvent *event)
    {
        const QPointF p = event->position();
        return {Twips::fromPixels(int(p.x())), Twips::fromPixels(int(p.y()))};
    }
    Wheel &m_wheel;
};

// m_edits stays null when the context has no show, and each write tests it. The scroll timer gets
// the context's clock, the same one that now() reads when it is there.
Wheel::Wheel(Context context, QWidget *parent)
    : QWidget(parent), m_context(std::move(context)),
      m_edits(m_context.show ? &LiveEdits::of(*m_context.show) : nullptr), m_tmrScroll(m_context.clock)
{
    setProperty("controlKind", QStringLiteral("Wheel"));
    setFixedSize(px(DesignWidth), px(DesignHeight));
    m_tmrScroll.setInterval(WheelState::DesignInterval);
    // Qt's default coarse timer may be off by 5 percent of the interval, which would make the
    // scrolling uneven.
    m_tmrScroll.setTimerType(Qt::PreciseTimer);
    connect(&m_tmrScroll, &QTimer::timeout, this, &Wheel::tmrScroll_Timer);
    build();
}

Wheel::~Wheel() = default;

void Wheel::build()
{
    auto *shape1 = new QLabel(this);
    shape1->setGeometry(twipRect(1, 30, 675, 600));
    PropertyFace::setColours(*shape1, 0x303030, 0x303030);

    auto *channel = new PressLabel(QStringLiteral("Label1"), this);
    channel->setGeometry(twipRect(30, 45, 600, 585));
    channel->setAlignment(Qt::AlignCenter);
    channel->setWordWrap(true);
    channel->clicked = [this] { emit clickChannelProperties(); };
    m_lblChannel = channel;
    PropertyFace::setColours(*m_lblChannel, 0x404040, 0xFFFFFF);

    // The picture lies over the channel label, and PropertyFace::show decides which of them is
    // seen. Both emit clickChannelProperties, so the click works in either case.
    auto *gobo = new PressLabel(this);
    gobo->setGeometry(twipRect(30, 45, 600, 600));
    gobo->setScaledContents(true);
    gobo->clicked = [this] { emit clickChannelProperties(); };
    gobo->hide();
    m_imgGobo = gobo;

    auto *value = new PressLabel(QStringLiteral("0"), this);
    value->setGeometry(twipRect(45, 630, 570, 270));
    value->setToolTip(QStringLiteral("Click here to enter a direct value "));
    value->clicked = [this] { lblValue_Click(); };
    m_lblValue = value;

    auto *full = new PressLabel(QStringLiteral("Full"), this);
    full->setGeometry(twipRect(45, 930, 570, 300));
    full->setToolTip(QStringLiteral("Full DMX value on this channel"));
    full->clicked = [this] { LBL255_Click(); };
    m_lbl255 = full;

    auto *off = new PressLabel(QStringLiteral("Off"), this);
    off->setGeometry(twipRect(45, 2565, 570, 300));
    off->setToolTip(QStringLiteral("Zero DMX value on this channel, right click to remove from playback."));
    // Off listens to the press and not to the click, because it needs to know which button was
    // used.
    off->pressed = [this](int button) { LBL0_MouseDown(button); };
    m_lbl0 = off;

    for (QLabel *l : {m_lblValue, m_lbl255, m_lbl0}) {
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPointSizeF(l == m_lblValue ? 9.75 : 8.25);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        PropertyFace::setColours(*l, 0, 0xFFFFFF);
    }

    m_frmFader = new FaderArea(*this, this);
    m_frmFader->setGeometry(twipRect(45, 1230, 570, 1300));

    m_button = new ButtonPlus(this);
    m_button->setGeometry(twipRect(-30, 2880, 720, 480));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(6.75);
    font.setBold(true);
    m_button->setFont(font);
    connect(m_button, &ButtonPlus::MouseDown, this, [this](int, int, double x, double y) { ButtonPlus1_MouseDown(x, y); });
    connect(m_button, &ButtonPlus::Click, this, &Wheel::ButtonPlus1_Click);
}

// Milliseconds for WheelState's press and tick. Without a clock, a timer started on the spot gives
// its own start time, which is the present moment; its zero point is arbitrary, so only
// differences between two readings mean something.
int64_t Wheel::now() const
{
    if (m_context.clock)
        return m_context.clock->monotonicMs();
    QElapsedTimer t;
    t.start();
    return t.msecsSinceReference();
}

int Wheel::currentPlayback() const
{
    return m_context.show ? m_context.show->currentPlayback : 0;
}

// False without a show. Off, Full and the direct value ask this first, because writeChannel itself
// passes Ask::Nobody.
bool Wheel::mayWrite()
{
    return m_edits && m_edits->mayTake(m_state.myChannelNumber);
}

// Sets the level together with an owner: the current playback, 0 or KeptOwner, as the caller
// chooses. The edit is marked not to tell; the change signal emitted afterwards informs the
// listeners.
void Wheel::writeChannel(int32_t level, int owner)
{
    if (m_edits)
        m_edits->set(
            m_state.myChannelNumber, level,
            {.ask = LiveEdit::Ask::Nobody, .owner = owner, .tell = false, .mark = LiveEdit::Mark::Kept});
}

void Wheel::showValue()
{
    m_lblValue->setText(QString::number(m_state.value()));
    m_frmFader->lblPercentage->setText(WheelState::percentText(m_state.value()));
    m_frmFader->update();
    emit change();
}

// A negative distance raises the level and a positive one lowers it, as increaseValue and
// decreaseValue show. The ridges can scroll without a new level, so the fader is repainted in
// either case, but the channel is written only when the state reports a change.
void Wheel::moveLines(int upOrDown)
{
    if (m_state.moveLines(upOrDown)) {
        showValue();
        // The step goes out where the ownership test allows, to the current playback, marked while
        // it runs out of live mode; the fader panel's change handling tells the playback.
        if (m_edits && m_edits->set(m_state.myChannelNumber, m_state.value(), {.tell = false})) {
            // The owner is read after the write, so the numbers show who holds the channel now.
            // The show is surely there, since m_edits exists only with one.
            updatePlayback(m_context.show->channelOwner[size_t(m_state.myChannelNumber)]);
            emit change();
        }
    }
    m_frmFader->update();
    showValue();
}

// The button takes the name in any case, the channel label only when a channel is assigned, that
// is with a number above 0. The returned string is empty.
QString Wheel::changeChannelName(const QString &theString)
{
    m_state.changeChannelName(theString);
    m_button->setText(theString);
    if (m_state.myChannelNumber > 0)
        m_lblChannel->setText(theString);
    return {};
}

// The yellow text stays until Off or Full resets the limits and turns it white again.
void Wheel::updateMinMax(int32_t min, int32_t MAX)
{
    if (m_state.updateMinMax(min, MAX))
        setChannelTextColour(ChannelLabelYellow);
}

// Changes the wheel's own value and display and emits change, but does not write the channel;
// callers that want it sent follow with writeChannel.
void Wheel::setMyValue(int32_t NewValue)
{
    m_state.setValue(NewValue);
    showValue();
}

void Wheel::changeActiveColor(int theColor)
{
    if (m_faderColour == theColor)
        return;
    m_faderColour = theColor;
    m_frmFader->update();
}

void Wheel::resetColor()
{
    m_button->setFaceColor(ButtonPlus::DarkGrey);
}

// Both numbers get the same playback, and a label is touched only when its text differs.
void Wheel::updatePlayback(int theplayback)
{
    const QString text = QString::number(theplayback);
    for (QLabel *l : m_frmFader->lblPlaybackNumber)
        if (l->text() != text)
            l->setText(text);
}

void Wheel::updateProperty(const QString &theUpdateInfo)
{
    // Both conditions are needed: the same text with no picture up may be a picture that did not
    // load before, and that one is tried again.
    if (m_lblChannel->text() == theUpdateInfo && pictureShown())
        return; // the picture is up already: not read from the disk on every frame tick
    m_lblChannel->setText(theUpdateInfo);
    PropertyFace::show(*m_lblChannel, *m_imgGobo, theUpdateInfo, m_context.imagesFolder,
                       PropertyFace::ColourRead::WholeText);
}

void Wheel::refreshMe()
{
    update();
}

// Back and text colour are set together in one style sheet, so the present back colour is read and
// passed along unchanged.
void Wheel::setChannelTextColour(int colour)
{
    PropertyFace::setColours(*m_lblChannel, PropertyFace::backColour(*m_lblChannel), colour);
}

// Plays a whole press for changes that came without a drag, so that listeners waiting for
// mouseDown or mouseUp around a change are served too.
void Wheel::pressTriple()
{
    emit mouseDown();
    emit change();
    emit mouseUp();
}

void Wheel::updateValue(int32_t theNewValue)
{
    setMyValue(theNewValue);
    writeChannel(theNewValue, currentPlayback());
    updatePlayback(currentPlayback());
    showValue();
    pressTriple();
}

// Writes level 0 with owner 0, the same pair that a right press on Off writes.
void Wheel::releaseValue()
{
    writeChannel(0, 0);
    updatePlayback(currentPlayback());
    showValue();
    pressTriple();
}

// At 255 nothing happens and no signal goes out; at 254 the sum is 255, which is not above the
// limit, so the step is made. decreaseValue does the same at 0.
void Wheel::increaseValue()
{
    if (m_state.value() + 1 > 255)
        return;
    emit mouseDown();
    moveLines(-WheelState::StepTwips);
    emit change();
    emit mouseUp();
}

void Wheel::decreaseValue()
{
    if (m_state.value() - 1 < 0)
        return;
    emit mouseDown();
    moveLines(WheelState::StepTwips);
    emit change();
    emit mouseUp();
}

void Wheel::frmFader_MouseDown(double y)
{
    m_state.press(y, now());
    // A drag runs this on every move: restarting a running timer each time would put the next
    // step off for as long as the pointer keeps moving, so a drag would never change the level.
    if (!m_tmrScroll.isActive())
        m_tmrScroll.start();
    emit mouseDown();
}

// Each move with the left button held counts as a new press at the new height, so the state always
// works from the pointer's latest place. mouseDown is emitted again each time.
void Wheel::frmFader_MouseMove(bool leftHeld, double x, double y)
{
    if (leftHeld)
        frmFader_MouseDown(y);
    emit mouseMoving(x, y);
}

// The timer stops with the release; if it ran on, the level would keep stepping.
void Wheel::frmFader_MouseUp()
{
    m_state.release();
    m_tmrScroll.stop();
    emit mouseUp();
}

void Wheel::tmrScroll_Timer()
{
    const int step = m_state.tick(now());
    // Setting the interval of a running QTimer starts its wait anew, so this is done only when the
    // state asks for a different one.
    if (m_tmrScroll.interval() != m_state.interval())
        m_tmrScroll.setInterval(m_state.interval());
    if (step != 0)
        moveLines(step);
}

void Wheel::LBL0_MouseDown(int button)
{
    // Tested before anything changes, so a refused press leaves the level, the limits and the
    // colour on the wheel as they were.
    if (!mayWrite())
        return;
    setMyValue(0);
    m_state.resetLimits();
    setChannelTextColour(ChannelLabelWhite);
    // A right press writes owner 0, which takes the channel out of the playback. Other buttons
    // pass KeptOwner, so the channel goes to zero but keeps its owner.
    writeChannel(0, button == 2 ? 0 : LiveEdit::KeptOwner);
    updatePlayback(currentPlayback());
    showValue();
    pressTriple();
}

void Wheel::LBL255_Click()
{
    if (!mayWrite())
        return;
    setMyValue(255);
    m_state.resetLimits();
    setChannelTextColour(ChannelLabelWhite);
    writeChannel(255, currentPlayback());
    updatePlayback(currentPlayback());
    showValue();
    pressTriple();
}

// "128" is applied; "300" is a valid number outside 0 to 255 and is dropped without a message;
// "3000000000" does not fit 32 bits and brings the message. A cancelled prompt gives no answer and
// changes nothing.
void Wheel::lblValue_Click()
{
    if (!m_context.prompter)
        return;
    const std::optional<QString> answer =
        m_context.prompter->input(QStringLiteral("Please Enter Value:"), QStringLiteral("Direct DMX Value"));
    if (!answer)
        return;
    const std::optional<double> number = NumberText::wholeNumber(*answer);
    if (!number)
        return; // not a number (an empty answer too): ignored without a word
    const std::optional<int32_t> whole = roundToInt<int32_t>(*number);
    if (!whole) {
        // Too large for a whole number: the overflow's error number follows the text.
        m_context.prompter->message(QStringLiteral("Please Enter a Value from 0 to 255 ") + QString::number(6));
        return;
    }
    if (*whole >= 0 && *whole <= 255)
        applyDirectValue(*whole);
}

void Wheel::applyDirectValue(int32_t value)
{
    // The value goes on the wheel before the ownership test, so it shows even when the write is
    // not allowed. Off and Full test first.
    setMyValue(value);
    if (!mayWrite())
        return;
    writeChannel(value, currentPlayback());
    updatePlayback(currentPlayback());
    showValue();
    pressTriple();
}

void Wheel::ButtonPlus1_MouseDown(double x, double y)
{
    // The signal goes out before the button turns white: a directly connected listener that calls
    // resetColor on the wheels has finished by then, and this button still ends up white.
    emit propertyClicked(x, y);
    m_button->setFaceColor(ButtonPlus::White);
}

// The click brings no point with it, so 1, 1 is sent in its place.
void Wheel::ButtonPlus1_Click()
{
    emit propertyClicked(1, 1);
}

QString Wheel::valueCaption() const
{
    return m_lblValue->text();
}

// Element 0 is the lower number, and any other value gives the upper one.
QString Wheel::playbackCaption(int element) const
{
    return m_frmFader->lblPlaybackNumber[element == 0 ? 0 : 1]->text();
}

QString Wheel::channelCaption() const
{
    return m_lblChannel->text();
}

QString Wheel::buttonCaption() const
{
    return m_button->text();
}

int Wheel::channelTextColour() const
{
    return PropertyFace::foreColour(*m_lblChannel);
}

int Wheel::channelBackColour() const
{
    return PropertyFace::backColour(*m_lblChannel);
}

// Asks isHidden and not isVisible, which would also be false while the window around the wheel is
// not shown. pictureShown does likewise, and updateProperty relies on it.
bool Wheel::channelLabelShown() const
{
    return !m_lblChannel->isHidden();
}

bool Wheel::pictureShown() const
{
    return !m_imgGobo->isHidden();
}
