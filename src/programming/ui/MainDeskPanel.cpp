#include "programming/ui/MainDeskPanel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/HSlider.h"
#include "core/ui/ProgressSlider.h"
#include "core/ui/SteadyLabel.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

MainDeskPanel::MainDeskPanel(QWidget *parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("MainDeskPanel"));
    // Its controls are the main window's, scaled with it.
    setProperty("isContainer", true);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(2);
    // The main window's controls keep their proportions as it is sized: the desk never holds it wider.
    m_grid->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The desk is dark, as the white captions and the transparent BlackOut label expect.
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    dark.setColor(QPalette::WindowText, Qt::white);
    setPalette(dark);
    buildTransport();
    buildModes();
    buildBlackoutLabel();
    buildSliders();
    m_lockable = {m_off,     m_createNew[1], m_pause,     m_autoFollow, m_saveChanges,    m_forward, m_previous,
                  m_store,   m_recordAdd,    m_sceneList, m_edit,       m_showProperties, m_go};
    m_locked = new QLabel(QStringLiteral("LOCKED"), this);
    m_locked->setObjectName(QStringLiteral("LOCKED"));
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(40);
    m_locked->setFont(big);
    m_locked->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    m_locked->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_locked->adjustSize();
    m_locked->hide();
}

ButtonPlus *MainDeskPanel::button(const char *name, const QString &caption, const QString &toolTip)
{
    auto *b = new ButtonPlus(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(toolTip);
    b->setBackColor(DarkGrey);
    b->setFaceColor(DarkGrey);
    b->setForeColor(White);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(7);
    small.setBold(true);
    b->setFont(small);
    fitCaption(b, caption);
    return b;
}

// The desk is designed with every caption on one line, a line high, and scaled with the main
// window from there (DeskDesign): a button takes its longest caption's width and a line's height.
void MainDeskPanel::fitCaption(ButtonPlus *b, const QString &longestCaption)
{
    const QFontMetrics metrics(b->font());
    b->setMinimumSize(metrics.horizontalAdvance(longestCaption) + 12, metrics.lineSpacing() + 6);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The picture buttons show a short caption in place of their pictures.
void MainDeskPanel::buildTransport()
{
    m_go = button("BTON", QStringLiteral("GO"), QStringLiteral("Play Loaded Sequence On Current Playback"));
    m_off = button("BT_OFf", QStringLiteral("OFF"), QStringLiteral("Stop Current Playback"));
    m_pause = button("cmdPause", QStringLiteral("||"), QStringLiteral("Pause current Playback"));
    m_previous = button("StepPrevious", QStringLiteral("<<"), QStringLiteral("goto Previous Scene "));
    m_forward = button("StepFoward", QStringLiteral(">>"), QStringLiteral("goto Next Scene "));
    // Named for what it does: it replaces the current scene, where "Rec +" and the Playback menu's
    // "Record And Add Scene" add one.
    m_store = button("bt_store", QStringLiteral("Rec Over"), QStringLiteral("Record Over current scene"));
    m_recordAdd = button("cmdRecordAndAddScene", QStringLiteral("Rec +"), QStringLiteral("Record scene and add new scene"));
    m_saveChanges = button("cmdSaveChanges", QStringLiteral("Save Sequence As Button"),
                           QStringLiteral("Save the current look or sequence as a button to the playback screen."));
    m_update = button("cmdUpdateCurrentSequence", QStringLiteral("Update"),
                      QStringLiteral("Update sequence on current playback saving any changes without a dialog box"));
    // It changes on every step of a running chase: a new number of the same width repaints it alone.
    auto *steady = new SteadyLabel(this);
    m_stepNumber = steady->label();
    m_stepNumber->setText(QStringLiteral("0"));
    m_stepNumber->setObjectName(QStringLiteral("stepNumber"));
    m_stepNumber->setAlignment(Qt::AlignCenter);
    m_stepNumber->setAutoFillBackground(true);
    QPalette look = m_stepNumber->palette();
    look.setColor(QPalette::Window, BgrColour::toColor(0x000080));
    look.setColor(QPalette::WindowText, Qt::white);
    m_stepNumber->setPalette(look);
    QFont font = m_stepNumber->font();
    font.setPointSize(12);
    m_stepNumber->setFont(font);
    // The desk is laid out once and scaled from there (DeskDesign): the room for the longest step
    // text is part of its design.
    steady->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QStringLiteral("888:888")) + 8);

    auto *row = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_go, m_off, m_pause, m_previous, m_forward, steady, m_store,
                                                       m_recordAdd, m_update, m_saveChanges})
        row->addWidget(w);
    m_grid->addLayout(row, 0, 0, 1, 12);
}

void MainDeskPanel::buildModes()
{
    m_allPlaybacks = button("cmdAllPlaybacks", QStringLiteral("Empty Playback"), QStringLiteral("Place this playback in Lock Mode"));
    // Its caption names the current playback ("Programmer - 1").
    fitCaption(m_allPlaybacks, QStringLiteral("Programmer - 10"));
    m_createNew[0] = button("cmdCreateNew_0", QStringLiteral("NEW Playback"), QStringLiteral("Load new playback to record a new sequence"));
    m_createNew[1] = button("cmdCreateNew_1", QStringLiteral("Clear Current PB"), QStringLiteral("Clear /  Release current playback"));
    m_createNew[2] = button("cmdCreateNew_2", QStringLiteral("CLEAR ALL"),
                            QStringLiteral("Clear and stop all playbacks running ( The SHIFT+Escape key on your Keyboard)"));
    m_sceneList = button("cmdSceneList", QStringLiteral("Scene List"), QStringLiteral("List of all scene on Playback"));
    m_edit = button("cmdEdit", QStringLiteral("Edit Scene"), QStringLiteral("Copy and Paste Scenes on Current Playback"));
    m_showProperties = button("cmdShowProperties", QStringLiteral("CMD"), QStringLiteral("Commands embeded into the scene"));
    // A loaded step without a command of its own names it "Command".
    fitCaption(m_showProperties, QStringLiteral("Command"));
    m_saveMulti = button("cmdSaveMulti", QStringLiteral("Save Multi"),
                         QStringLiteral("This will save all the playbacks running, automatically creating a multi button."));
    m_autoFollow = button("cmdAutoFollow", QStringLiteral("Auto GO"), QStringLiteral("Commands embeded into the scene"));
    m_autoFollow->setFaceColor(Red);
    m_blackOut = button("cmdBlackOut", QStringLiteral("Blackout"), QStringLiteral("Blackout current playback"));
    m_blackOut->setFaceColor(White);
    m_blind = button("cmdBlind", QStringLiteral("Blind Off:"), QStringLiteral("Toggle Blind Mode for current playback"));
    m_blind->setFaceColor(White);
    m_bpm = button("cmdBPM", QStringLiteral("BPM"), QStringLiteral("BPM for Playback"));

    auto *row = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_allPlaybacks, m_createNew[0], m_createNew[1], m_createNew[2],
                                                       m_sceneList, m_edit, m_showProperties, m_saveMulti, m_autoFollow,
                                                       m_blackOut, m_blind, m_bpm})
        row->addWidget(w);
    m_grid->addLayout(row, 1, 0, 1, 12);
}

void MainDeskPanel::buildSliders()
{
    m_fade = new QCheckBox(QStringLiteral("  Fade Scenes"), this);
    m_fade->setObjectName(QStringLiteral("chkFade"));
    m_fade->setToolTip(QStringLiteral("Fade from scene to scene"));
    m_useFadetime = new QCheckBox(QStringLiteral("FADETIME Overide"), this);
    m_useFadetime->setObjectName(QStringLiteral("chkUseFadetime"));
    m_useFadetime->setToolTip(QStringLiteral("Override fadetime programmed into this sequence"));
    m_dimmerLabel = new QLabel(QStringLiteral("Playback Dimmer"), this);
    m_dimmerLabel->setObjectName(QStringLiteral("lblPlaybackDimmer"));
    m_dimmer = new HSlider(this);
    m_dimmer->setObjectName(QStringLiteral("sldrDimmer"));
    m_dimmer->setRange(0, 100);
    m_dimmer->setValue(100);
    m_dimmer->setToolTip(QStringLiteral(
        "Playback dimmer controls intesity level of all fixtures controlled on this playback."));
    m_dimmer->setMinimumSize(60, 20);
    m_fadetime = new HSlider(this);
    m_fadetime->setObjectName(QStringLiteral("sldrFadetime"));
    m_fadetime->setRange(5000, 10);
    m_fadetime->setValue(1000);
    m_fadetime->setToolTip(QStringLiteral("Fadetime for current playback"));
    m_fadetime->setMinimumSize(60, 20);

    auto *bars = new QHBoxLayout;
    for (int i = 0; i < ProgressBars; ++i) {
        auto *bar = new ProgressSlider(Qt::Horizontal, ProgressSlider::Look::FilledShare, this);
        bar->setObjectName(QStringLiteral("pBar_%1").arg(i));
        bar->setMaximumHeight(5);
        bar->setRange(0, 100);
        bar->setValue(0);
        m_bars[size_t(i)] = bar;
        bars->addWidget(bar);
    }
    // One row, each control at least as wide as its text, so the labels never run into each other;
    // the sliders take what is left.
    auto *row = new QHBoxLayout;
    row->addWidget(m_fade);
    row->addWidget(m_useFadetime);
    m_dimmerLabel->setMinimumWidth(m_dimmerLabel->fontMetrics().horizontalAdvance(QStringLiteral("Playback Dimmer: 100%")));
    row->addWidget(m_dimmerLabel);
    row->addWidget(m_dimmer, 1);
    row->addWidget(m_fadetime, 1);
    row->addWidget(m_blackoutLabel);
    m_grid->addLayout(row, 2, 0, 1, 12);
    m_grid->addLayout(bars, 3, 0, 1, 12);
}

void MainDeskPanel::buildBlackoutLabel()
{
    m_blackoutLabel = new QLabel(QStringLiteral("BlackOut"), this);
    m_blackoutLabel->setObjectName(QStringLiteral("lblBlackout"));
    m_blackoutLabel->setToolTip(QStringLiteral("Click here to Close all the Shutters on all Fixtures"));
    m_blackoutLabel->setFont(QFont(QStringLiteral("Arial")));
    m_blackoutLabel->setAlignment(Qt::AlignCenter);
    m_blackoutLabel->setMouseTracking(true);
    m_blackoutLabel->installEventFilter(this);
    m_blackoutLabel->setMinimumWidth(m_blackoutLabel->fontMetrics().horizontalAdvance(QStringLiteral("BlackOut")) + 24);
}

bool MainDeskPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_blackoutLabel) {
        if (event->type() == QEvent::MouseMove)
            emit lblBlackout_MouseMove();
        else if (event->type() == QEvent::MouseButtonRelease)
            emit lblBlackout_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void MainDeskPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLockedText();
}

// Half the inner width less 300 twips, half the inner height less 25; the desk is a low strip, so
// the text moves up as far as it must to show whole rather than run past the desk's foot.
void MainDeskPanel::placeLockedText()
{
    const int x = width() / 2 - Twips::toPixels(300, logicalDpiX());
    const int y = height() / 2 - Twips::toPixels(25, logicalDpiY());
    m_locked->move(x, std::max(0, std::min(y, height() - m_locked->height())));
}
