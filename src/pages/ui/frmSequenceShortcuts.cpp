#include "pages/ui/frmSequenceShortcuts.h"
#include "core/MainState.h"
#include "pages/SequencePages.h"
#include "pages/ui/PageButton.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/StatePictures.h"
#include "platform/Prompter.h"
#include "platform/ScreenTwips.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

namespace {
constexpr double TwipsPerPixel = Twips::PerPixelAt96Dpi;
constexpr double BottomFrameHeight = 795;
constexpr double TapSyncWidth = 6600;
constexpr double DmxPilotWidth = 6000;

int px(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

double tw(int pixels)
{
    return pixels * TwipsPerPixel;
}
} // namespace

frmSequenceShortcuts::frmSequenceShortcuts(SequencePages &model, MainState &state, Prompter &prompter,
                                           const QString &dataRoot, QWidget *parent)
    : QWidget(parent), m_model(model), m_state(state), m_prompter(prompter), m_dataRoot(dataRoot),
      m_settings(dataRoot + QStringLiteral("/ruz.ini")), m_pictures(std::make_unique<StatePictures>())
{
    setObjectName(QStringLiteral("frmSequenceShortcuts"));
    setWindowTitle(Caption);
    setWindowFlag(Qt::Window);
    frmPages = new QWidget(this);
    frmPages->setObjectName(QStringLiteral("frmPages"));
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setStyleSheet(QStringLiteral("color: #808080"));
    buildBottomTools();
    buttonTimer.setInterval(100);
    connect(&buttonTimer, &QTimer::timeout, this, [this] { m_model.ports().triggers().buttonTimer_Timer(); });
    connect(&m_model, &SequencePages::pagesChanged, this, &frmSequenceShortcuts::rebuildPageRow);
    connect(&m_model, &SequencePages::layoutChanged, this, &frmSequenceShortcuts::syncButtons);
    connect(&m_model, &SequencePages::buttonChanged, this, [this](int index) {
        if (SequenceButtonFace *face = cmdSequence(index))
            face->update();
    });
    rebuildPageRow();
}

frmSequenceShortcuts::~frmSequenceShortcuts() = default;

void frmSequenceShortcuts::buildBottomTools()
{
    frmTapSync = new QFrame(this);
    frmTapSync->setObjectName(QStringLiteral("frmTapSync"));
    frmTapSync->setFrameShape(QFrame::StyledPanel);
    frmTapSync->resize(px(TapSyncWidth), px(BottomFrameHeight));
    auto *tap = new QHBoxLayout(frmTapSync);
    tap->setContentsMargins(4, 4, 4, 4);
    cmdSettings = new PageButton(QStringLiteral("Trigger Settings"), frmTapSync);
    cmdSettings->setThemeColour(16512);
    cmdTap = new PageButton(QStringLiteral("Tap"), frmTapSync);
    optAll[0] = new QRadioButton(QStringLiteral("Global"), frmTapSync);
    optAll[1] = new QRadioButton(QStringLiteral("Audio Only"), frmTapSync);
    optAll[m_model.optAll == 0 ? 0 : 1]->setChecked(true);
    for (QRadioButton *option : optAll) {
        QPalette light = option->palette();
        light.setColor(QPalette::WindowText, Qt::white);
        option->setPalette(light);
    }
    for (QWidget *w : {static_cast<QWidget *>(cmdSettings), static_cast<QWidget *>(cmdTap),
                       static_cast<QWidget *>(optAll[0]), static_cast<QWidget *>(optAll[1])})
        tap->addWidget(w);
    connect(cmdSettings, &QPushButton::clicked, this, &frmSequenceShortcuts::cmdSettings_Click);
    connect(cmdTap, &QPushButton::clicked, this, &frmSequenceShortcuts::cmdTap_Click);
    for (int i = 0; i < 2; ++i)
        connect(optAll[i], &QRadioButton::clicked, this, [this, i] { optAll_Click(i); });

    // The AutoPilot panel's frame; its controls belong to the AutoPilot.
    frmDmxPilot = new QFrame(this);
    frmDmxPilot->setObjectName(QStringLiteral("frmDmxPilot"));
    frmDmxPilot->setFrameShape(QFrame::StyledPanel);
    frmDmxPilot->resize(px(DmxPilotWidth), px(BottomFrameHeight));
    auto *pilot = new QHBoxLayout(frmDmxPilot);
    pilot->setContentsMargins(4, 4, 4, 4);
    auto *pilotTitle = new QLabel(QStringLiteral("DMX Auto Pilot"), frmDmxPilot);
    pilotTitle->setStyleSheet(QStringLiteral("color: white"));
    pilot->addWidget(pilotTitle);

    cmdShowHideBottom = new QToolButton(this);
    cmdShowHideBottom->setObjectName(QStringLiteral("cmdShowHideBottom"));
    cmdShowHideBottom->setArrowType(Qt::LeftArrow);
    cmdShowHideBottom->setToolTip(QStringLiteral("Show or hide the bottom tools"));
    connect(cmdShowHideBottom, &QToolButton::clicked, this, &frmSequenceShortcuts::cmdShowHideBottom_Click);
    cmdSizeUpDown = new QToolButton(this);
    cmdSizeUpDown->setObjectName(QStringLiteral("cmdSizeUpDown"));
    cmdSizeUpDown->setArrowType(Qt::DownArrow);
    cmdSizeUpDown->setToolTip(QStringLiteral("Normal or expanded window height"));
    connect(cmdSizeUpDown, &QToolButton::clicked, this, &frmSequenceShortcuts::cmdSizeUpDown_Click);
    lblNewButton = new QLabel(QStringLiteral("New Button Area"), this);
    lblNewButton->setAlignment(Qt::AlignCenter);
    lblNewButton->setStyleSheet(QStringLiteral("background: #404040; color: white; border: 1px solid #808080"));
    lblNewButton->resize(110, 40);
}

// --- load ---------------------------------------------------------------------------------------------

void frmSequenceShortcuts::createButtonSlots()
{
    if (!m_faces.empty())
        return;
    // Element 0 is the template and stands out of sight; 1 .. 300 are reused by every page.
    for (int i = 0; i <= SequencePages::ButtonSlots; ++i)
        m_faces.push_back(new SequenceButtonFace(m_model, *m_pictures, i, this));
    for (QWidget *w : {static_cast<QWidget *>(frmTapSync), static_cast<QWidget *>(frmDmxPilot),
                       static_cast<QWidget *>(cmdShowHideBottom), static_cast<QWidget *>(cmdSizeUpDown),
                       static_cast<QWidget *>(lblNewButton)})
        w->raise();
}

void frmSequenceShortcuts::createGroupControls()
{
    if (!shpGroup.empty())
        return;
    for (int g = 0; g <= 10; ++g) {
        auto *group = new QFrame(this);
        auto *slider = new QSlider(Qt::Vertical, this);
        slider->setRange(0, 100);
        auto *highlight = new QFrame(this);
        auto *master = new QLabel(this);
        auto *mode = new PageButton(QStringLiteral("Dimmer"), this);
        for (QWidget *w : {static_cast<QWidget *>(group), static_cast<QWidget *>(slider), static_cast<QWidget *>(highlight),
                           static_cast<QWidget *>(master), static_cast<QWidget *>(mode)})
            w->hide();
        shpGroup.push_back(group);
        sldrDimmer.push_back(slider);
        shpHighLightSequence.push_back(highlight);
        lblMaster.push_back(master);
        cmdFaderMode.push_back(mode);
    }
}

void frmSequenceShortcuts::Form_Load()
{
    try {
        createButtonSlots();
        createGroupControls();
        sizeForm();
        m_model.loadPageButtons();
        if (m_model.pageCount() >= 1)
            m_model.cmdPages_Click(1);
        m_model.ports().web().StartServer(0);
        m_model.ports().triggers().windowLoaded();
        buttonTimer.start();
        loadBackImage();
        m_loaded = true;
    } catch (const std::exception &e) {
        m_prompter.message(QStringLiteral("Error loading Sequence Shortcuts: ") + QString::fromStdString(e.what()));
    }
}

void frmSequenceShortcuts::unloadForm()
{
    m_reopen = m_reopen || isVisible();
    hide();
    buttonTimer.stop();
    m_model.ports().web().StopServer();
}

void frmSequenceShortcuts::reopenAfterLoad()
{
    Form_Load();
    if (m_reopen)
        show();
    m_reopen = false;
}

// --- size and place ----------------------------------------------------------------------------------

QSizeF frmSequenceShortcuts::screenSize() const
{
    if (screenTwips)
        return screenTwips();
    const QScreen *s = screen();
    const QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
    return {g.width() * Twips::perPixelX(s), g.height() * Twips::perPixelY(s)};
}

double frmSequenceShortcuts::outerWidthTwips() const
{
    return tw(frameGeometry().width());
}

double frmSequenceShortcuts::outerHeightTwips() const
{
    return tw(frameGeometry().height());
}

void frmSequenceShortcuts::setOuterSizeTwips(double width, double height)
{
    m_outerTwips = QSizeF(width, height);
    const int frameW = frameGeometry().width() - geometry().width();
    const int frameH = frameGeometry().height() - geometry().height();
    resize(std::max(1, px(width) - frameW), std::max(1, px(height) - frameH));
}

bool frmSequenceShortcuts::operatorLocked() const
{
    return m_state.userMode == MainState::ModePlaybackOnly || m_state.userMode == MainState::ModeUserOnly;
}

void frmSequenceShortcuts::sizeForm()
{
    const bool expanded = m_settings.expandShortcutWindow();
    const bool dual = dualMode && dualMode();
    const QSizeF screen = screenSize();
    const double width = dual ? outerWidthTwips() : 0.995 * screen.width();
    setOuterSizeTwips(width, PageFrameSettings::height(expanded, screen.height()));
    placeBelowTopBar();
    m_model.windowWidth = width;
    frmPages->setGeometry(0, px(10), std::max(1, px(width - 900)), 32);
    Shape1->setGeometry(0, px(10) + 33, std::max(1, px(width - 800)), 2);
    showExpandIcons();
    layoutBottomTools();
}

void frmSequenceShortcuts::placeBelowTopBar()
{
    // In dual view the top bar gives the window its width and place.
    if (dualMode && dualMode())
        return;
    move(x(), px(topBarBottom ? topBarBottom() : 0));
}

void frmSequenceShortcuts::showExpandIcons()
{
    lblNewButton->move(width() - lblNewButton->width(), height() - lblNewButton->height());
    cmdSizeUpDown->move(width() / 2 - cmdSizeUpDown->width() / 2, height() - cmdSizeUpDown->height());
}

void frmSequenceShortcuts::layoutBottomTools()
{
    const int top = height() - px(850);
    frmTapSync->move(px(10), top);
    frmDmxPilot->move(frmTapSync->x() + frmTapSync->width(), top);
    const bool hidden = m_settings.hideBottomTools();
    frmTapSync->setVisible(!hidden);
    frmDmxPilot->setVisible(!hidden);
    cmdShowHideBottom->move(hidden ? 0 : frmDmxPilot->x() + frmDmxPilot->width(), frmDmxPilot->y() - px(10));
}

void frmSequenceShortcuts::cmdSizeUpDown_Click()
{
    if (operatorLocked())
        return;
    const double screenHeight = screenSize().height();
    const bool expand = PageFrameSettings::expandAfterClick(outerHeightTwips(), screenHeight);
    setOuterSizeTwips(outerWidthTwips(), PageFrameSettings::height(expand, screenHeight));
    m_settings.setExpandShortcutWindow(expand);
    sizeForm();
}

void frmSequenceShortcuts::cmdShowHideBottom_Click()
{
    if (operatorLocked())
        return;
    const bool show = !frmTapSync->isVisibleTo(this);
    frmTapSync->setVisible(show);
    if (show)
        frmDmxPilot->move(frmTapSync->x() + frmTapSync->width(), height() - frmDmxPilot->height() - px(50));
    frmDmxPilot->setVisible(show);
    cmdShowHideBottom->move(show ? frmDmxPilot->x() + frmDmxPilot->width() : 0, cmdShowHideBottom->y());
    m_settings.setHideBottomTools(!show);
}

// --- the tap panel --------------------------------------------------------------------------------------

void frmSequenceShortcuts::cmdSettings_Click()
{
    SoundTriggerPort &sound = m_model.ports().soundTrigger();
    if (sound.isVisible()) {
        sound.hide();
        cmdSettings->setThemeColour(16512);
        cmdSettings->setText(QStringLiteral("Trigger Settings"));
        return;
    }
    sound.show(int(tw(frmTapSync->mapToGlobal(QPoint(0, 0)).x())));
    cmdSettings->setText(QStringLiteral("Press to Hide"));
    cmdSettings->setThemeColour(255);
}

void frmSequenceShortcuts::cmdTap_Click()
{
    m_model.ports().soundTrigger().cmdBPM_Click();
}

void frmSequenceShortcuts::optAll_Click(int index)
{
    m_model.optAll = index;
    optAll[index]->setChecked(true);
}

// --- background -------------------------------------------------------------------------------------------

void frmSequenceShortcuts::loadBackImage()
{
    const QString file = PageFrameSettings::backgroundFile(m_dataRoot);
    if (file.isEmpty())
        return;
    QPixmap picture(file);
    if (picture.isNull())
        return;
    m_operatorPicture = picture;
    m_showOperatorPicture = true;
    backgroundOverride = true;
    update();
}

void frmSequenceShortcuts::setBackgroundPicture(bool operatorPicture)
{
    m_showOperatorPicture = operatorPicture && !m_operatorPicture.isNull();
    update();
}

void frmSequenceShortcuts::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_showOperatorPicture)
        p.drawPixmap(rect(), m_operatorPicture);
    else
        p.fillRect(rect(), QColor(0x30, 0x30, 0x30));
}

// --- showing the model ------------------------------------------------------------------------------------

PageButton *frmSequenceShortcuts::cmdPages(int index) const
{
    return index >= 0 && index < int(m_pageButtons.size()) ? m_pageButtons[size_t(index)] : nullptr;
}

SequenceButtonFace *frmSequenceShortcuts::cmdSequence(int index) const
{
    return index >= 0 && index < int(m_faces.size()) ? m_faces[size_t(index)] : nullptr;
}

void frmSequenceShortcuts::rebuildPageRow()
{
    const std::vector<PageTabState> &pages = m_model.pageButtons();
    while (m_pageButtons.size() > pages.size()) {
        // Later: the button may be the one whose click is being handled.
        m_pageButtons.back()->hide();
        m_pageButtons.back()->deleteLater();
        m_pageButtons.pop_back();
    }
    while (m_pageButtons.size() < pages.size()) {
        const int index = int(m_pageButtons.size());
        auto *button = new PageButton(QString(), frmPages);
        button->setObjectName(QStringLiteral("cmdPages_%1").arg(index));
        connect(button, &QPushButton::clicked, this, [this, index] { m_model.cmdPages_Click(index); });
        m_pageButtons.push_back(button);
    }
    int left = 0;
    for (size_t j = 0; j < pages.size(); ++j) {
        PageButton *button = m_pageButtons[j];
        button->setText(pages[j].caption);
        button->setToolTip(pages[j].name);
        button->setThemeColour(pages[j].themeColour);
        button->setBackColour(pages[j].backColour);
        button->setGeometry(left, 0, button->sizeHint().width(), 30);
        button->show();
        left += button->width();
    }
}

void frmSequenceShortcuts::syncButtons()
{
    for (SequenceButtonFace *face : m_faces)
        face->syncGeometry();
}

void frmSequenceShortcuts::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_model.windowWidth = outerWidthTwips();
    showExpandIcons();
    layoutBottomTools();
}

void frmSequenceShortcuts::showEvent(QShowEvent *event)
{
    m_model.windowVisible = true;
    QWidget::showEvent(event);
    // The frame is known once shown: the outer size is what the rules set.
    if (!m_outerTwips.isEmpty() && QSizeF(outerWidthTwips(), outerHeightTwips()) != m_outerTwips)
        setOuterSizeTwips(m_outerTwips.width(), m_outerTwips.height());
}

void frmSequenceShortcuts::hideEvent(QHideEvent *event)
{
    m_model.windowVisible = false;
    QWidget::hideEvent(event);
}
