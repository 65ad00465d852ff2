/*
 * Edits the strobe rate and strobe intensity channels of one fixture, with a low and a high value.
 * All state is kept in m_settings: input handlers pass the operator's action to it, and
 * showSettings() then refills the widgets from it. That refill fires the same signals as the
 * operator does, so m_showing is set meanwhile and the signal handlers do nothing. Keys in the
 * lists and boxes come in through eventFilter() instead.
 */
#include "live/ui/frmEditStrobeChannels.h"
#include "core/ui/ButtonPlus.h"
#include "core/VirtualKeys.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

frmEditStrobeChannels::frmEditStrobeChannels(ShowModel &show, int fixture, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_settings(show, fixture)
{
    setObjectName(QStringLiteral("frmEditStrobeChannels"));
    setWindowTitle(Caption);
    // Closing destroys the window and the settings object in it, so a pointer kept elsewhere is no
    // longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    makeControls();
    connectControls();
    showSettings();
}

void frmEditStrobeChannels::makeControls()
{
    auto *grid = new QGridLayout(this);
    auto *explain = new QLabel(Explanation, this);
    explain->setObjectName(QStringLiteral("lblExplain"));
    explain->setWordWrap(true);
    grid->addWidget(explain, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Strobe Rate Channels"), this), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Strobe Intensity Channels"), this), 1, 2, 1, 2);
    m_rateList = new QListWidget(this);
    m_rateList->setObjectName(QStringLiteral("lstStrobeRate"));
    m_intensityList = new QListWidget(this);
    m_intensityList->setObjectName(QStringLiteral("lstStrobeIntensity"));
    grid->addWidget(m_rateList, 2, 0, 1, 2);
    grid->addWidget(m_intensityList, 2, 2, 1, 2);
    m_addRate = new ButtonPlus(this);
    m_addRate->setObjectName(QStringLiteral("cmdAddRate"));
    m_addRate->setText(QStringLiteral("Add Rate Channel"));
    m_addIntensity = new ButtonPlus(this);
    m_addIntensity->setObjectName(QStringLiteral("cmdAddIntensity"));
    m_addIntensity->setText(QStringLiteral("Add Intensity Chan."));
    grid->addWidget(m_addRate, 3, 0, 1, 2);
    grid->addWidget(m_addIntensity, 3, 2, 1, 2);
    // Builds one labelled box with its up-down and stores both through the reference parameters.
    // The members are therefore set only after the two calls below, and the event filters can be
    // installed only then.
    const auto rangeBox = [this, grid](const char *boxName, const char *upDownName, const QString &caption, int column,
                                       QLineEdit *&box, QScrollBar *&upDown) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(caption, this));
        box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(QString::fromLatin1(boxName));
        row->addWidget(box);
        // An up-down: a short vertical bar whose upper arrow counts up.
        upDown = new QScrollBar(Qt::Vertical, this);
        upDown->setObjectName(QString::fromLatin1(upDownName));
        upDown->setRange(0, 255);
        // A vertical scroll bar has its minimum at the top by default, so without the inversion
        // the upper arrow would count down.
        upDown->setInvertedAppearance(true);
        upDown->setInvertedControls(true);
        upDown->setFixedHeight(box->sizeHint().height());
        row->addWidget(upDown);
        grid->addLayout(row, 4, column, 1, 2);
    };
    rangeBox("txtLow", "UpDown1", QStringLiteral("Min."), 0, m_low, m_lowUpDown);
    rangeBox("txtHigh", "UpDown2", QStringLiteral("Max."), 2, m_high, m_highUpDown);
    m_rateList->installEventFilter(this);
    m_intensityList->installEventFilter(this);
    m_low->installEventFilter(this);
    m_high->installEventFilter(this);
}

void frmEditStrobeChannels::connectControls()
{
    connect(m_addRate, &ButtonPlus::ItemClick, this, [this](const ButtonPlus::Item &item) {
        m_settings.addRateChannel({item.caption, item.value});
        showSettings();
    });
    connect(m_addIntensity, &ButtonPlus::ItemClick, this, [this](const ButtonPlus::Item &item) {
        m_settings.addIntensityChannel({item.caption, item.value});
        showSettings();
    });
    // A newly selected rate entry refreshes the whole window, the range boxes included, while a
    // selected intensity entry is only noted in the settings.
    connect(m_rateList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_showing)
            return;
        m_settings.selectRateEntry(row);
        showSettings();
    });
    connect(m_intensityList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing)
            m_settings.selectIntensityEntry(row);
    });
    // The up-down's value goes to the settings first, and the text box then takes its text from
    // there, so the two are not linked directly.
    connect(m_lowUpDown, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_showing)
            return;
        m_settings.UpDown1_Change(value);
        showSettings();
    });
    connect(m_highUpDown, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_showing)
            return;
        m_settings.UpDown2_Change(value);
        showSettings();
    });
}

void frmEditStrobeChannels::showSettings()
{
    // Must be set before the first list is touched: clearing a list changes its current row, which
    // would otherwise reach the settings as a selection by the operator.
    m_showing = true;
    m_addRate->clearItems();
    m_addIntensity->clearItems();
    for (const StrobeChannelSettings::Item &item : m_settings.channelItems()) {
        m_addRate->addItem(item.caption, item.channel);
        m_addIntensity->addItem(item.caption, item.channel);
    }
    const auto fill = [](QListWidget *list, const std::vector<StrobeChannelSettings::Item> &entries, int selected) {
        list->clear();
        for (const StrobeChannelSettings::Item &entry : entries)
            list->addItem(entry.caption);
        // Clearing lost the selection, so it is set again from the settings; a row of -1 selects
        // nothing.
        list->setCurrentRow(selected);
    };
    fill(m_rateList, m_settings.rateEntries(), m_settings.rateSelection());
    fill(m_intensityList, m_settings.intensityEntries(), m_settings.intensitySelection());
    // setText() moves the cursor to the end, and this runs after each key released in the box.
    // Text that already agrees is left alone, so that typing in the middle of a number keeps its
    // place.
    if (m_low->text() != m_settings.lowText())
        m_low->setText(m_settings.lowText());
    if (m_high->text() != m_settings.highText())
        m_high->setText(m_settings.highText());
    m_lowUpDown->setValue(m_settings.lowUpDown());
    m_highUpDown->setValue(m_settings.highUpDown());
    m_showing = false;
}

bool frmEditStrobeChannels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_rateList || watched == m_intensityList)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys other than Delete are passed on as 0, so the settings' key handler and the refresh
        // run for every key pressed in a list.
        const int code = key->key() == Qt::Key_Delete ? VirtualKeys::Delete : 0;
        if (watched == m_rateList)
            m_settings.lstStrobeRate_KeyDown(code);
        else
            m_settings.lstStrobeIntensity_KeyDown(code);
        showSettings();
        // Arrow keys still move through the list.
        return code == VirtualKeys::Delete;
    }
    // The release is used rather than the press because the filter sees a press before the box
    // does, when text() would still lack the typed character.
    if (event->type() == QEvent::KeyRelease && (watched == m_low || watched == m_high)) {
        if (watched == m_low)
            m_settings.txtLow_KeyUp(m_low->text());
        else
            m_settings.txtHigh_KeyUp(m_high->text());
        showSettings();
    }
    // A key release goes on to the box as usual; the filter only reads the text.
    return QWidget::eventFilter(watched, event);
}
