/*
 * Builds the attribute wheels, their background and one shared edit box, places them, and carries
 * a typed value into a wheel. The first wheel is the reference for height: standOn moves it alone,
 * and layoutAttributeWheels or alignToFirstWheel then brings the others and the background to it.
 * Tags hold the editing state: a wheel's Tag is its value as text, the edit box's Tag the index of
 * the wheel being edited, or -1 for none. eventFilter turns double-clicks into oneWheel_DblClick
 * and Enter into the commit in txtDirectWheelValue_KeyUp.
 */
#include "palette/ui/PaletteWheelRow.h"
#include "core/HookRegistry.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/ui/FormControls.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommands.h"
#include "palette/DirectWheelValue.h"
#include "palette/PaletteHooks.h"
#include "palette/PaletteLayout.h"
#include "palette/PaletteState.h"
#include "palette/PresetPanel.h"
#include "palette/ui/AttributeWheelBox.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace
{
constexpr double Wheel0Left = 30;
constexpr int WheelBackgroundColour = 0x303030;
} // namespace

PaletteWheelRow::PaletteWheelRow(PaletteWindow &window, HookRegistry &hooks, ShowModel &show,
                                 const Console &console)
    : QObject(&window.widget()), m_window(window), m_hooks(hooks), m_show(show), m_console(console)
{
    setObjectName(QStringLiteral("PaletteWheelRow"));
    // The wheel row belongs to the window's frame: it stands on the bottom row and does not scroll
    // with the panel, and its background hides the panel's content scrolled under it.
    auto *background = new QLabel(&window.widget());
    background->setObjectName(QStringLiteral("shpWheelBackground"));
    // PaletteScrollBars leaves controls with this tag out of the content it measures, so the
    // full-width background does not call up a scroll bar.
    FormControls::setTag(background, QStringLiteral("nomove"));
    background->setAutoFillBackground(true);
    QPalette pal = background->palette();
    pal.setColor(QPalette::Window, BgrColour::toColor(WheelBackgroundColour));
    background->setPalette(pal);
    m_wheelBackground = background;
    for (int i = 0; i < WheelCount; ++i) {
        auto *w = new AttributeWheelBox(&window.widget());
        w->setObjectName(QStringLiteral("oneWheel"));
        // The wheels share one object name; this property tells them apart and is how eventFilter
        // knows a wheel from the edit box.
        w->setProperty("oneWheelIndex", i);
        // Without tracking, moves would arrive only while a button is held, and eventFilter would
        // miss a pointer merely passing over.
        w->setMouseTracking(true);
        w->installEventFilter(this);
        w->resize(Twips::toPixels(PaletteLayout::WheelWidth), Twips::toPixels(PaletteLayout::WheelHeight));
        w->hide();
        m_oneWheel.push_back(w);
    }
    m_txtDirectWheelValue = new QLineEdit(QStringLiteral("000"), &window.widget());
    m_txtDirectWheelValue->setObjectName(QStringLiteral("txtDirectWheelValue"));
    FormControls::setTag(m_txtDirectWheelValue, QStringLiteral("-1"));
    m_txtDirectWheelValue->hide();
    m_txtDirectWheelValue->installEventFilter(this);
}

QWidget *PaletteWheelRow::oneWheel(int index) const
{
    return index >= 0 && index < WheelCount ? m_oneWheel[size_t(index)] : nullptr;
}

// A box that is not an AttributeWheelBox is passed over. The colour follows the box's Tag at this
// moment, so a Tag changed later needs the caption set again.
void PaletteWheelRow::printWrappedCaption(const QString &caption, QWidget *box)
{
    if (auto *wheel = qobject_cast<AttributeWheelBox *>(box))
        wheel->setCaption(PresetPanel::wrappedCaptionLines(caption).join(QLatin1Char('\n')),
                          PresetPanel::wrappedCaptionColour(FormControls::tagOf(box)));
}

// Only the first wheel moves here; the rest of the row stays behind until layoutAttributeWheels or
// alignToFirstWheel runs.
void PaletteWheelRow::standOn(double bottomRowTop)
{
    QWidget *wheel0 = m_oneWheel[0];
    wheel0->move(wheel0->x(), Twips::toPixels(bottomRowTop - PaletteLayout::WheelHeight));
}

// Sets the horizontal places and keeps the first wheel's height, so standOn belongs before it when
// the bottom row has moved.
void PaletteWheelRow::layoutAttributeWheels()
{
    QWidget *wheel0 = m_oneWheel[0];
    wheel0->move(Twips::toPixels(Wheel0Left), wheel0->y());
    const auto lefts = PaletteLayout::wheelLefts(m_window.widthTwips(),
                                                 Twips::fromPixels(m_window.VScroll1()->width()), Wheel0Left);
    for (int i = 1; i < WheelCount; ++i)
        m_oneWheel[size_t(i)]->move(Twips::toPixels(lefts[size_t(i)]), wheel0->y());
    fitBackground();
}

void PaletteWheelRow::alignToFirstWheel()
{
    QWidget *wheel0 = m_oneWheel[0];
    for (int i = 1; i < WheelCount; ++i)
        m_oneWheel[size_t(i)]->move(m_oneWheel[size_t(i)]->x(), wheel0->y());
    fitBackground();
}

// Starts slightly above the wheels and is taller by the same amount, so its lower edge meets
// theirs.
void PaletteWheelRow::fitBackground()
{
    const QWidget *wheel0 = m_oneWheel[0];
    m_wheelBackground->setGeometry(0, wheel0->y() - Twips::toPixels(5),
                                   Twips::toPixels(m_window.widthTwips()),
                                   wheel0->height() + Twips::toPixels(5));
}

void PaletteWheelRow::raiseRow()
{
    // The background goes up before the wheels; the other way round it would cover them.
    m_wheelBackground->raise();
    for (QWidget *w : m_oneWheel)
        w->raise();
}

void PaletteWheelRow::showAttributeWheels(bool show)
{
    m_txtDirectWheelValue->hide();
    // A hidden box holds no pending edit (-1), so a later double-click commits nothing stale.
    FormControls::setTag(m_txtDirectWheelValue, QStringLiteral("-1"));
    auto &wheels = m_hooks.get<PaletteAttributeWheels>();
    for (int i = 0; i < WheelCount; ++i) {
        m_oneWheel[size_t(i)]->setVisible(show);
        if (show)
            wheels.drawAttributeWheel(i);
    }
    m_wheelBackground->setVisible(show);
    // Comes last because the fit takes the first wheel's top as the panel's bottom while that
    // wheel is shown, and the bottom row's top when it is hidden.
    m_window.fitScrollBars();
}

// A wheel whose property name is empty serves nothing and opens no box; an index out of range is
// ignored as well.
void PaletteWheelRow::oneWheel_DblClick(int index)
{
    QWidget *wheel = oneWheel(index);
    if (!wheel || m_window.state().wheelPropertyNames[size_t(index)].isEmpty())
        return;
    m_txtDirectWheelValue->move(wheel->x() + Twips::toPixels(350), wheel->y() + Twips::toPixels(240));
    // Commits an edit still open on another wheel while the box's Tag names that wheel; with the
    // box hidden it does nothing. It must precede the next line, since on the same wheel the
    // commit changes the Tag read there.
    txtDirectWheelValue_KeyUp(13, 0);
    m_txtDirectWheelValue->setText(FormControls::tagOf(wheel));
    FormControls::setTag(m_txtDirectWheelValue, QString::number(index));
    m_txtDirectWheelValue->show();
    m_txtDirectWheelValue->raise();
    m_txtDirectWheelValue->setFocus();
    // The value's three characters are selected, so typing replaces them.
    m_txtDirectWheelValue->setSelection(0, 3);
}

// Commits the typed value on key code 13. The box's Tag picks the wheel: "3" commits to wheel 3,
// while "-1" or an empty Tag ends here with nothing changed.
void PaletteWheelRow::txtDirectWheelValue_KeyUp(int KeyCode, int /*Shift*/)
{
    if (KeyCode != 13 || m_txtDirectWheelValue->isHidden())
        return;
    const QString tag = FormControls::tagOf(m_txtDirectWheelValue);
    const int i = roundToIntClamped<int>(NumberText::leadingNumber(tag));
    if (tag.isEmpty() || i < 0 || i >= WheelCount)
        return;
    auto &wheels = m_hooks.get<PaletteAttributeWheels>();
    wheels.drawAttributeWheel(i);
    m_txtDirectWheelValue->hide();
    // The text is normalised first, so the wheel's Tag receives the committed form and not the raw
    // typing.
    m_txtDirectWheelValue->setText(DirectWheelValue::committedText(m_txtDirectWheelValue->text()));
    FormControls::setTag(m_oneWheel[size_t(i)], m_txtDirectWheelValue->text());
    FormControls::setTag(m_txtDirectWheelValue, QStringLiteral("-1"));
    // Drawn again now that the Tag holds the new value, then applied.
    wheels.drawAttributeWheel(i);
    wheels.applyAttributeWheel(i);
    // The colour mixers are updated only where the console has playback commands; the gesture is
    // ended either way.
    if (PlaybackCommands *manager = PlaybackCommands::of(m_console))
        manager->updatePlaybacksColorMixers(m_show.currentPlayback);
    LiveEdits::of(m_show).endGesture();
}

bool PaletteWheelRow::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && event->type() == QEvent::MouseMove && w->property("oneWheelIndex").isValid()) {
        // The mouse wheel's routing tests a point just inside the control last under the pointer.
        PaletteState &state = m_window.state();
        state.localX = int(Twips::fromPixels(w->x())) + 1;
        state.localY = int(Twips::fromPixels(w->y())) + 1;
    } else if (w && event->type() == QEvent::MouseButtonDblClick && w->property("oneWheelIndex").isValid()) {
        oneWheel_DblClick(w->property("oneWheelIndex").toInt());
        // The double-click is consumed here; moves and key releases go on to their control.
        return true;
    } else if (w == m_txtDirectWheelValue && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and the keypad's Enter both become 13; other keys become 0, which the handler
        // ignores.
        txtDirectWheelValue_KeyUp(key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : 0, 0);
    }
    return QObject::eventFilter(watched, event);
}
