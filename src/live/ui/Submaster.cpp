/*
 * Shows a SubmasterPanel as a scrolling row of columns and passes fader moves and button presses
 * back to it. addColumn builds a column, at construction for the playbacks already there and later
 * on columnAdded; showColumn brings its fader, level and colour up to date on columnChanged.
 * m_columns is indexed by playback number, so slot 0 stays empty. While the panel is hidden its
 * columns are not refreshed; showEvent makes up for that.
 */
#include "live/ui/Submaster.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/CloseBox.h"
#include "core/ui/FormPosition.h"
#include "core/ui/VSlider.h"
#include "live/SubmasterPanel.h"
#include "live/ui/SubmasterMenuLinks.h"
#include "platform/Twips.h"
#include "platform/EngineLock.h"
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// A column's parts, in twips from the column's left edge and the panel's top.
constexpr int ColumnWidth = 700;
// Holds the lowest parts of a column: the "Menu" button ends at 3680 + 380 = 4060 twips, and the
// background behind it at 60 + 4080 = 4140.
constexpr int ContentHeight = 4200;

QRect at(int left, int top, int width, int height)
{
    return {Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height)};
}
} // namespace

Submaster::Submaster(SubmasterPanel &panel, WindowPositionStore &positions, SubmasterMenuLinks &links,
                     QWidget *parent)
    : QWidget(parent, Qt::Tool), m_panel(panel), m_positions(positions), m_links(links),
      m_scroll(new QScrollArea(this)), m_content(new QWidget)
{
    setObjectName(QStringLiteral("Submaster"));
    setWindowTitle(Caption);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    back.setColor(QPalette::WindowText, Qt::white);
    setPalette(back);
    setAutoFillBackground(true);
    QFont face = font();
    face.setPixelSize(11);
    setFont(face);
    m_content->setPalette(back);
    m_content->setAutoFillBackground(true);
    m_scroll->setObjectName(QStringLiteral("HScroll1"));
    // The content was made without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_content);
    // The content keeps the size addColumn gives it, and that size decides how far the area
    // scrolls.
    m_scroll->setWidgetResizable(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Has to come before setMenuBar, as m_menuBar is null until the bar is built.
    buildMenuBar();
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_scroll);
    resize(Twips::toPixels(6000), Twips::toPixels(ContentHeight + 400));
    // Playbacks count from 1 and faderCount is not reached: a count of 5 tries playbacks 1 to 4.
    // Numbers without a column are passed over.
    for (int n = 1; n < m_panel.faderCount(); ++n)
        if (m_panel.column(n))
            addColumn(n);
    connect(&m_panel, &SubmasterPanel::columnAdded, this, &Submaster::addColumn);
    CloseBox::add(this);
    connect(&m_panel, &SubmasterPanel::columnChanged, this, &Submaster::showColumn);
    saveOrRestoreFormPosition(this, QStringLiteral("GET"), QString(), &m_positions);
}

void Submaster::buildMenuBar()
{
    m_menuBar = new QMenuBar(this);
    // Light captions on the panel's dark grey: the bar is filled with it too, or the style's light
    // bar would stand behind the white captions.
    m_menuBar->setStyleSheet(QStringLiteral("QMenuBar { color: white; background: #404040; } "
                                            "QMenuBar::item { background: transparent; } "
                                            "QMenuBar::item:selected { background: #606060; }"));
    m_clkMenu = m_menuBar->addAction(QStringLiteral("Menu"));
    m_clkMenu->setObjectName(QStringLiteral("clkMenu"));
    connect(m_clkMenu, &QAction::triggered, this, &Submaster::clkMenu_Click);
    m_clkSequenceList = m_menuBar->addMenu(QStringLiteral("SequenceList"));
    m_clkSequenceList->setObjectName(QStringLiteral("clkSequenceList"));
    // Filled as it opens, so it lists the buttons as they are now.
    connect(m_clkSequenceList, &QMenu::aboutToShow, this, EngineLock::asEnginePart([this] { fillSequenceList(); }));
    // A first filling, so the menu has its entries before it is opened for the first time.
    fillSequenceList();
}

// An entry only names a sequence: choosing it does nothing.
void Submaster::fillSequenceList()
{
    // clear also deletes the actions the menu owns. Without it each opening would add the whole
    // list again.
    m_clkSequenceList->clear();
    for (const QString &sequence : m_links.sequenceList())
        m_clkSequenceList->addAction(sequence)->setObjectName(QStringLiteral("sequenceListSelect"));
}

void Submaster::clkMenu_Click()
{
    QMenu *menu = m_links.playbackMenu();
    if (!menu)
        return;
    // The geometry is in the bar's own coordinates, so it is mapped to the screen; the menu then
    // hangs from the lower left corner of its caption.
    const QRect item = m_menuBar->actionGeometry(m_clkMenu);
    menu->popup(m_menuBar->mapToGlobal(item.bottomLeft()));
}

// With four slots, 1 to 3 are looked up, while 0, 4 or a negative number gives null controls. The
// result is a copy, so it stays usable when addColumn resizes the vector.
Submaster::ColumnControls Submaster::columnControls(int n) const
{
    return n >= 1 && n < int(m_columns.size()) ? m_columns[size_t(n)] : ColumnControls{};
}

void Submaster::addColumn(int n)
{
    const SubmasterPanel::Column *c = m_panel.column(n);
    if (!c)
        return;
    // The vector grows to n + 1 slots so that n is a valid index: adding playback 5 to an empty
    // vector makes slots 0 to 5, with null controls in 0 to 4. It grows before the reference below
    // is taken, since a resize could leave that reference dangling.
    if (n >= int(m_columns.size()))
        m_columns.resize(size_t(n) + 1);
    ColumnControls &k = m_columns[size_t(n)];
    // A fader in the slot means the column is already built; a second call for the same playback
    // must not stack new controls on the old ones.
    if (k.VSlider1)
        return;
    const int left = c->left;
    // Made first because Qt stacks later siblings on top; made after the labels and fader, it
    // would cover them.
    k.shpPlayBackground = new QFrame(m_content);
    k.shpPlayBackground->setGeometry(at(left - 20, 60, ColumnWidth - 20, ContentHeight - 120));
    k.shpPlayBackground->setAutoFillBackground(true);
    k.chasernamelbl = new QLabel(c->name, m_content);
    k.chasernamelbl->setGeometry(at(left, 90, ColumnWidth - 60, 400));
    k.chasernamelbl->setWordWrap(true);
    k.Label1 = new QLabel(c->number, m_content);
    k.Label1->setGeometry(at(left, 500, ColumnWidth - 60, 240));
    k.Chmastelabel = new QLabel(m_content);
    k.Chmastelabel->setGeometry(at(left, 760, ColumnWidth - 60, 240));
    k.VSlider1 = new VSlider(m_content);
    k.VSlider1->setRange(0, SubmasterPanel::FaderMaximum);
    k.VSlider1->setGeometry(at(left + 100, 1020, 440, 2200));
    k.cmdGo = new ButtonPlus(m_content);
    k.cmdGo->setText(QStringLiteral("GO!"));
    k.cmdGo->setGeometry(at(left, 3260, ColumnWidth - 60, 380));
    k.cmdPlayPause = new ButtonPlus(m_content);
    k.cmdPlayPause->setText(QStringLiteral("Menu"));
    k.cmdPlayPause->setGeometry(at(left, 3680, ColumnWidth - 60, 380));
    // Qt keeps a child hidden when it is added to a parent already on the screen, so a column
    // added to an open panel needs these calls.
    for (QWidget *w : {static_cast<QWidget *>(k.shpPlayBackground), static_cast<QWidget *>(k.chasernamelbl),
                       static_cast<QWidget *>(k.Label1), static_cast<QWidget *>(k.Chmastelabel),
                       static_cast<QWidget *>(k.VSlider1), static_cast<QWidget *>(k.cmdGo),
                       static_cast<QWidget *>(k.cmdPlayPause)})
        w->show();
    // The playback number is captured by value, so each column's handlers name their own playback.
    // The flag holds back changes that showColumn makes itself.
    connect(k.VSlider1, &Fader::Change, this, [this, n](int value) {
        if (!m_showing)
            m_panel.VSlider1_Change(n, value);
    });
    connect(k.VSlider1, &Fader::Scroll, this, [this, n](int value) { m_panel.VSlider1_Scroll(n, value); });
    connect(k.cmdGo, &ButtonPlus::Click, this, [this, n] { m_panel.cmdGo_Click(n); });
    connect(k.cmdPlayPause, &ButtonPlus::Click, this, [this, n] {
        m_panel.cmdPlayPause_Click(n);
        activateWindow(); // the panel takes the focus back from the playback's menu
    });
    // The content reaches 120 twips past this column: a left edge of 2100 gives a width of 2100 +
    // 700 + 120 = 2920.
    m_content->resize(Twips::toPixels(left + ColumnWidth + 120), Twips::toPixels(ContentHeight));
    showColumn(n);
}

void Submaster::showColumn(int n)
{
    const SubmasterPanel::Column *c = m_panel.column(n);
    const ColumnControls k = columnControls(n);
    if (!c || !k.VSlider1 || !isVisible())
        return; // a hidden panel catches up when it is shown
    // Setting the fader below must not reach the panel as a move by the operator.
    m_showing = true;
    k.VSlider1->setValue(c->value);
    k.Chmastelabel->setText(m_panel.levelText(n));
    const int colour = m_panel.backgroundColour(n);
    QPalette fill = k.shpPlayBackground->palette();
    // The colour has red in its lowest byte: 0x0080FF gives red 0xFF, green 0x80 and blue 0.
    fill.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    k.shpPlayBackground->setPalette(fill);
    m_showing = false;
}

void Submaster::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before it sends this event, so showColumn's visibility test
    // passes here. Empty slots end in its other tests.
    for (int n = 1; n < int(m_columns.size()); ++n)
        showColumn(n);
}

// Closing only hides the panel: its columns and faders stay.
void Submaster::closeEvent(QCloseEvent *event)
{
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), QString(), &m_positions);
    // Ignoring the event stops Qt's own close; the hide below takes its place.
    event->ignore();
    hide();
}
