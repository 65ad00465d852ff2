/*
 * Lists the value ranges of a fader's channel as clickable entries and turns a click into fader
 * limits and a written level. Opening rebuilds the entries from the selected fixture profile. Each
 * keeps its range in a "from,too" tag that the click handler reads back, so what an entry displays
 * can change without altering the choice. The entry vector is shared by building, placing and
 * clicking: range r must sit at index r, above the hidden template at 0. The channel and fader
 * numbers must be set before opening.
 */
#include "attributes/ui/frmProperties.h"
#include "attributes/AttributeHooks.h"
#include "attributes/FaderChannels.h"
#include "attributes/ui/PropertyFace.h"
#include "attributes/ui/Wheel.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "palette/ui/frmPalettes.h"
#include "platform/BgrColour.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace
{
int px(double twips)
{
    return Twips::toPixels(twips);
}

double twips(int pixels)
{
    return Twips::fromPixels(pixels);
}

// In twips. Neighbours start 720 + 150 = 870 apart; RowStep is both the drop to the next row and
// the room an entry needs before the right edge.
constexpr double EntrySize = 720;
constexpr double EntryGap = 150;
constexpr double RowStep = 1050;
constexpr double NextRowLeft = 200;

// An entry's label or picture: a click chooses it.
class EntryLabel : public QLabel
{
public:
    EntryLabel(QWidget *parent, std::function<void()> chosen) : QLabel(parent), m_chosen(std::move(chosen)) {}

protected:
    // Acts on release and only inside the label, so dragging off before letting go cancels the
    // choice.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()))
            m_chosen();
    }

private:
    std::function<void()> m_chosen;
};
} // namespace

frmProperties::frmProperties(Console &console, Faders &faders, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_console(console), m_faders(faders),
      m_edits(LiveEdits::of(console.showModel()))
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Properties"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BgrColour::toColor(0x404040));
    setPalette(pal);
    resize(px(DesignWidth), px(DesignHeight));
    // The template takes index 0 so that ranges count from 1. It is placed although hidden: with
    // no ranges to list, the height fit measures it and gives 195 + 720 + 650 = 1565 twips.
    m_entries.push_back(makeEntry(0));
    m_entries[0].caption->setGeometry(px(135), px(195), px(EntrySize), px(EntrySize));
    m_entries[0].caption->hide();
    m_entries[0].picture->hide();
    m_entries[0].frame->hide();
}

// The window owns the widgets as their parent; the entry only points at them. The lambdas carry
// the index, so they stay valid when the vector grows.
frmProperties::Entry frmProperties::makeEntry(int r)
{
    Entry e;
    e.frame = new QWidget(this);
    e.frame->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(BgrColour::toColor(0x0080FF).name()));
    e.frame->resize(px(825), px(825));
    auto *caption = new EntryLabel(this, [this, r] { imgProperty_Click(r); });
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    caption->setFont(font);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    caption->resize(px(EntrySize), px(EntrySize));
    PropertyFace::setColours(*caption, 0, 0xFFFFFF);
    e.caption = caption;
    auto *picture = new EntryLabel(this, [this, r] { imgProperty_Click(r); });
    picture->setScaledContents(true);
    picture->resize(px(EntrySize), px(EntrySize));
    picture->hide();
    e.picture = picture;
    return e;
}

QLabel *frmProperties::imgProperty(int r) const
{
    return r >= 0 && r < int(m_entries.size()) ? m_entries[size_t(r)].caption : nullptr;
}

QLabel *frmProperties::Image1(int r) const
{
    return r >= 0 && r < int(m_entries.size()) ? m_entries[size_t(r)].picture : nullptr;
}

QString frmProperties::entryTag(int r) const
{
    const QLabel *l = imgProperty(r);
    return l ? l->property("Tag").toString() : QString();
}

double frmProperties::heightTwips() const
{
    return twips(height());
}

void frmProperties::open()
{
    if (!m_loaded)
        Form_Load();
    show();
    // Needed on the first opening too: the load has already filled the entries, and adding to them
    // would break the match of range and index.
    unLoadControls();
    loadControls();
    raise();
}

void frmProperties::Form_Load()
{
    m_loaded = true;
    loadControls();
    // The height fits the channel that loaded the window; later channels keep it.
    const QLabel *last = m_entries.back().caption;
    setFixedHeight(last->y() + last->height() + px(650));
}

void frmProperties::unLoadControls()
{
    for (size_t i = 1; i < m_entries.size(); ++i) {
        delete m_entries[i].frame;
        delete m_entries[i].caption;
        delete m_entries[i].picture;
    }
    m_entries.resize(1);
}

void frmProperties::loadControls()
{
    const ShowModel &show = m_console.showModel();
    const int k = m_console.fixtureSelection().selectedFixtureProfile;
    // Every channel the range table holds (numbers 1 to 36, table columns up to 37) lists its ranges.
    if (k < 1 || size_t(k) >= show.fixtureProfiles.size() || myRealChannelNumber <= 0 ||
        !ClsFixture::isChannelIndex(myRealChannelNumber + 1))
        return;
    const ClsFixture *type = FaderChannels::typeAt(show, k);
    for (int r = 1; r <= ClsFixture::MaxRanges; ++r) {
        // The table column is one above the channel number. A missing type reads as a blank name,
        // so only the effect creator is listed and `type` is not dereferenced below.
        const QString name = type ? type->properties(r, myRealChannelNumber + 1) : QString();
        m_entries.push_back(makeEntry(r));
        placeEntry(r);
        QLabel &caption = *m_entries[size_t(r)].caption;
        // The first blank name ends the list as the effect creator; a channel with every range
        // named gets none.
        const bool creator = name.trimmed().isEmpty();
        const QString text = creator ? EffectCreator : name;
        const QString tag = creator ? EffectCreator
                                    : QStringLiteral("%1,%2").arg(type->from(r, myRealChannelNumber + 1))
                                          .arg(type->too(r, myRealChannelNumber + 1));
        caption.setText(text);
        caption.setToolTip(text);
        m_entries[size_t(r)].picture->setToolTip(text);
        caption.setProperty("Tag", tag);
        showEntry(r);
        if (creator)
            return;
    }
}

void frmProperties::placeEntry(int r)
{
    Entry &e = m_entries[size_t(r)];
    double left = 135, top = 195;
    if (r > 1) {
        const QLabel *prev = m_entries[size_t(r - 1)].caption;
        left = twips(prev->x()) + twips(prev->width()) + EntryGap;
        top = twips(prev->y());
    }
    // At the design width the limit is 7590 - 1050 = 6540: the eighth entry starts at 6225 and
    // stays, the ninth would start at 7095 and wraps.
    if (left > twips(width()) - RowStep) {
        top += RowStep;
        left = NextRowLeft;
    }
    e.caption->move(px(left), px(top));
    e.caption->show();
    e.picture->move(e.caption->pos());
    e.frame->move(px(left - 50), px(top - 50));
    e.frame->show();
    e.frame->lower();
}

void frmProperties::showEntry(int r)
{
    Entry &e = m_entries[size_t(r)];
    const QString imagesFolder = Paths::resolveIn(m_console.dataRoot().path(), QStringLiteral("images"));
    const auto outcome = PropertyFace::show(*e.caption, *e.picture, e.caption->text(), imagesFolder,
                                            PropertyFace::ColourRead::LeadingNumber);
    // Only the face changes; the tag keeps the range, so a click here still chooses it.
    if (outcome == PropertyFace::Outcome::Failed) {
        e.caption->setText(QStringLiteral("Check Profile, Bad Image"));
        e.picture->clear();
        e.caption->show();
        e.picture->hide();
    }
}

// A tag of "10,19" gives from 10 and too 19. Both exits set `refreshTimerActive` back to 0 and
// hide the window.
void frmProperties::imgProperty_Click(int r)
{
    PaletteState &palette = m_faders.paletteState();
    palette.refreshTimerActive = myChannelIndexNumber;
    const QString tag = entryTag(r);
    if (tag == EffectCreator) {
        Wheel *w = m_faders.fader(myChannelIndexNumber);
        m_console.hooks().get<EffectCreatorHooks>().openEffectCreator(w ? w->state().channelName : QString());
        palette.refreshTimerActive = 0;
        unloadPicker();
        return;
    }
    const QStringList fields = tag.split(QLatin1Char(','));
    const int from = roundToIntClamped<int>(NumberText::leadingNumber(fields.value(0)));
    const int too = roundToIntClamped<int>(NumberText::leadingNumber(fields.value(1)));
    chooseRange(from, too);
    palette.refreshTimerActive = 0;
    m_edits.endGesture();
    unloadPicker();
}

void frmProperties::chooseRange(int from, int too)
{
    Wheel *w = myChannelIndexNumber > 0 ? m_faders.fader(myChannelIndexNumber) : nullptr;
    if (!w)
        return;
    const int ch = w->state().myChannelNumber;
    // Ownership is asked before the limits move, so a refused channel leaves the fader as it was.
    // Choosing 10 to 19 limits the fader to that span and sets it to 10.
    if (ch > 0 && m_edits.mayTake(ch)) {
        w->updateMinMax(from, too);
        w->setMyValue(from);
        // Asked again; marked while the current playback runs, live mode or not; the fader's change
        // handling below tells the playback.
        if (m_edits.set(ch, from, {.tell = false, .mark = LiveEdit::Mark::IfRunningEvenLive}))
            m_faders.wheelChange(myChannelIndexNumber);
    }
    // Runs even when the channel was refused or has no number; only a missing fader skips it.
    m_faders.storeIntoRunningPlayback(w->state().channelName);
}

// Hides rather than deletes, because the clicked label is still inside its mouse handler. The
// entries go at the next opening.
void frmProperties::unloadPicker()
{
    hide();
}
