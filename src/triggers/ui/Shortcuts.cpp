/*
 * Draws the shortcut window's model as a grid of push buttons and passes presses, keys, menu
 * choices and dropped files on to it. The model's signals bring changes back: one button, all of
 * them, the font size or the caption is read again and shown. Layout is done by hand: Form_Resize
 * decides between the grid and the single column, and Slider1_Change places the buttons of the
 * latter. Both need the menu bar, the area, the slider and the buttons, so the constructor makes
 * these before any event or signal can arrive.
 */
#include "triggers/ui/Shortcuts.h"
#include "core/Rounding.h"
#include "platform/BgrColour.h"
#include "platform/FolderOpener.h"
#include "platform/Twips.h"
#include "triggers/ShortcutWindow.h"
#include "core/VirtualKeys.h"
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

namespace {
// A twip is 1/1440 inch, so a pixel at 96 dpi is 15 twips; the divisions cut off, giving margins
// of 6 and 8 pixels.
constexpr int PerPixel = Twips::PerPixelAt96Dpi;
constexpr int TopMargin = 100 / PerPixel;
constexpr int LeftMargin = 120 / PerPixel;
constexpr int MaxColumns = 16;
constexpr int SliderWidth = 24;
// Set on each button by buildButtons and read by indexAt, which needs the same name.
const char *const IndexProperty = "shortcutIndex";

// The style names no font, so the size applyFont sets stays in force. RemovedColour is swapped for
// a fixed light grey before the conversion.
QString faceStyle(int colour)
{
    return QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #606060; }")
        .arg(BgrColour::toColor(colour == ShortcutWindow::RemovedColour ? 0xC8D0D4 : colour).name());
}
} // namespace

Shortcuts::Shortcuts(ShortcutWindow &model, int buttonWidthTwips, int buttonHeightTwips, QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(model)
{
    setObjectName(QStringLiteral("Shortcuts"));
    setWindowTitle(ShortcutWindow::Caption);
    setAcceptDrops(true);
    // Both sizes must be above zero, else the default 120 by 31 pixels stays for both. A size
    // below one pixel becomes 1, since the layout divides by the height.
    if (buttonWidthTwips > 0 && buttonHeightTwips > 0) {
        m_buttonWidth = std::max(1, buttonWidthTwips / PerPixel);
        m_buttonHeight = std::max(1, buttonHeightTwips / PerPixel);
    }
    m_folderOpener = new FolderOpener(this);
    connect(m_folderOpener, &FolderOpener::failed, &m_model, &ShortcutWindow::sequenceFolderNotShown);
    buildMenu();
    m_area = new QWidget(this);
    // Made after m_area, which covers the whole width below the menu: a later sibling lies on top,
    // so the slider can be seen and grasped.
    Slider1 = new QSlider(Qt::Vertical, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(1, ShortcutWindow::ButtonCount);
    Slider1->hide();
    connect(Slider1, &QSlider::valueChanged, this, &Shortcuts::Slider1_Change);
    buildButtons();
    connect(&m_model, &ShortcutWindow::reloaded, this, &Shortcuts::showAll);
    connect(&m_model, &ShortcutWindow::buttonChanged, this, &Shortcuts::showButton);
    connect(&m_model, &ShortcutWindow::fontSizeChanged, this, &Shortcuts::applyFont);
    connect(&m_model, &ShortcutWindow::captionChanged, this, [this](const QString &caption) { setWindowTitle(caption); });
    // Room for eight default columns: 8 * 124 + 40 = 1032 pixels, and (1032 - 8) / 124 gives 8 in
    // Form_Resize.
    resize(8 * (m_buttonWidth + 4) + 40, 16 * m_buttonHeight + 60);
}

void Shortcuts::buildMenu()
{
    menuBar = new QMenuBar(this);
    QMenu *menu = menuBar->addMenu(QStringLiteral("Menu"));
    menu->setObjectName(QStringLiteral("MenuClick"));
    auto add = [menu](QMenu *to, const QString &text, const char *name) {
        QAction *a = (to ? to : menu)->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(add(nullptr, QStringLiteral("Arrange Buttons Alphabetically"), "arrangeAlpha"), &QAction::triggered,
            &m_model, &ShortcutWindow::arrangeAlpha_Click);
    connect(add(nullptr, QStringLiteral("Arrange buttons by Chaser"), "arrangeChaser"), &QAction::triggered, &m_model,
            &ShortcutWindow::arrangeChaser_Click);
    QMenu *font = menu->addMenu(QStringLiteral("Change Font Size"));
    connect(add(font, QStringLiteral("Increase Font Size"), "increseFont"), &QAction::triggered, &m_model,
            &ShortcutWindow::increseFont_Click);
    connect(add(font, QStringLiteral("Decrease Font Size"), "reduceFont"), &QAction::triggered, &m_model,
            &ShortcutWindow::reduceFont_Click);
    showNumbersAction = add(nullptr, QStringLiteral("Show Seqeunce Numbers"), "showSeqeuenceNumberClick");
    showNumbersAction->setCheckable(true);
    // Uses triggered, not toggled: setChecked in showAll then only moves the tick and does not
    // call the model back.
    connect(showNumbersAction, &QAction::triggered, &m_model, &ShortcutWindow::showSeqeuenceNumberClick_Click);
    // "&&" shows one ampersand: a single one would underline the blank after it instead.
    connect(add(nullptr, QStringLiteral("View Sequence Folder (Drag && Drop)"), "clkDragDrop"), &QAction::triggered, this,
            &Shortcuts::clkDragDrop_Click);
    // The fade modes have never had an effect; they stay for the operator who knows them.
    QMenu *fade = menu->addMenu(QStringLiteral("FadeMode"));
    for (const char *mode : {"Sequence Fade", "Sequence Force Fade", "Sequence Snap", "Sequence Force Snap"}) {
        QAction *a = fade->addAction(QLatin1String(mode));
        a->setCheckable(true);
        a->setChecked(QLatin1String(mode) == QLatin1String("Sequence Snap"));
    }
}

void Shortcuts::buildButtons()
{
    // Starts at 0 so that a button's place in m_buttons is its number in the model; number 0 gets
    // no connections and is never shown.
    for (int i = 0; i <= ShortcutWindow::ButtonCount; ++i) {
        auto *b = new QPushButton(m_area);
        b->setObjectName(QStringLiteral("ShortcutCommand_%1").arg(i));
        b->setProperty(IndexProperty, i);
        b->resize(m_buttonWidth, m_buttonHeight);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        b->setAcceptDrops(false);
        b->hide();
        if (i > 0) {
            // Acts as the button goes down, not on release. The second argument tells the model
            // which mouse button it was: 1 left, 2 right.
            connect(b, &QPushButton::pressed, this, [this, i] { m_model.ShortcutCommand_MouseDown(i, 1, 0, 0, 0); });
            connect(b, &QWidget::customContextMenuRequested, this,
                    [this, i] { m_model.ShortcutCommand_MouseDown(i, 2, 0, 0, 0); });
        }
        m_buttons.push_back(b);
    }
}

// The index is not checked here; it must lie between 0 and ButtonCount.
void Shortcuts::showButton(int index)
{
    QPushButton *b = m_buttons[size_t(index)];
    const ShortcutWindow::Button &state = m_model.button(index);
    b->setText(state.caption);
    b->setToolTip(state.toolTip);
    b->setStyleSheet(faceStyle(state.colour));
}

void Shortcuts::showAll()
{
    for (int i = 1; i <= ShortcutWindow::ButtonCount; ++i)
        showButton(i);
    showNumbersAction->setChecked(m_model.showNumbers());
    applyFont(m_model.fontSize());
    Form_Resize();
}

void Shortcuts::applyFont(int size)
{
    for (size_t i = 1; i < m_buttons.size(); ++i) {
        QFont f = m_buttons[i]->font();
        f.setPointSize(size);
        m_buttons[i]->setFont(f);
    }
}

void Shortcuts::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Column by column, as many rows as the height takes; at most 16 columns and as many as the width
// takes; a window narrower than one column and the slider shows one scrolled column.
void Shortcuts::Form_Resize()
{
    const int top = menuBar->sizeHint().height();
    m_area->setGeometry(0, top, width(), height() - top);
    const int h = m_area->height(), w = m_area->width();
    // At 534 pixels and 31 a button, 17.23 - 1.5 = 15.73 rounds to 16 rows. A very low window
    // still gets one row, which keeps the divisions by rows below valid.
    const int rows = std::max(1, int(roundHalfEven(double(h) / m_buttonHeight - 1.5)));
    // With the default width, (120 + 1.67) * 1.02 = 124.1, so columns start 124 pixels apart.
    const int pitch = int(roundHalfEven((m_buttonWidth + 25.0 / PerPixel) * 1.02));
    // For default buttons this holds up to a width of 24 + 120 + 20 = 164 pixels. It must be set
    // before Slider1_Change, which returns at once in the grid layout.
    m_singleColumn = SliderWidth + m_buttonWidth + 20 >= w;
    Slider1->setGeometry(m_buttonWidth + 200 / PerPixel, top + TopMargin, SliderWidth, std::max(1, h - 2 * TopMargin));
    Slider1->setVisible(m_singleColumn);
    if (m_singleColumn) {
        Slider1->setPageStep(rows);
        // Called directly because the slider signals only a changed value, while a resize needs
        // the column laid out again at the same value.
        Slider1_Change();
        return;
    }
    const int columns = std::clamp((w - LeftMargin) / std::max(1, pitch), 1, MaxColumns);
    for (int i = 1; i <= ShortcutWindow::ButtonCount; ++i) {
        // Button 20 with 16 rows: 19 / 16 is column 1 and 19 % 16 is row 3, so it stands fourth in
        // the second column.
        const int c = (i - 1) / rows;
        QPushButton *b = m_buttons[size_t(i)];
        b->setVisible(c < columns);
        b->move(LeftMargin + pitch * c, TopMargin + m_buttonHeight * ((i - 1) % rows));
    }
}

void Shortcuts::Slider1_Change()
{
    if (!m_singleColumn)
        return;
    const int first = Slider1->value();
    // Rows here are one pixel further apart than in the grid: 534 / 32 gives 16. From value 500
    // only 500 to 511 are shown, as the loop ends at the last button.
    const int rows = std::max(1, m_area->height() / (m_buttonHeight + 20 / PerPixel));
    for (int i = 1; i <= ShortcutWindow::ButtonCount; ++i) {
        QPushButton *b = m_buttons[size_t(i)];
        const bool shown = i >= first && i < first + rows;
        b->setVisible(shown);
        if (shown)
            b->move(LeftMargin, TopMargin + (i - first) * (m_buttonHeight + 20 / PerPixel));
    }
}

void Shortcuts::clkDragDrop_Click()
{
    m_folderOpener->open(m_model.sequencesFolder());
}

// The caption is the keypad's entry field; the key router hands the other keys to the commands.
void Shortcuts::keyPressEvent(QKeyEvent *event)
{
    // A held key counts once; its repeats do not reach the model.
    if (!event->isAutoRepeat())
        m_model.Form_KeyDown(VirtualKeys::fromQtKey(event->key(), event->modifiers()),
                             VirtualKeys::shiftMask(event->modifiers()));
    event->accept();
}

int Shortcuts::indexAt(const QPoint &pos) const
{
    QWidget *child = childAt(pos);
    // The area and the menu bar lack the property, and an unset property reads as 0, so 0 means no
    // button.
    return child ? child->property(IndexProperty).toInt() : 0;
}

void Shortcuts::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Shortcuts::dropEvent(QDropEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    // A drop beside the buttons is left unaccepted and changes nothing.
    if (index < 1 || !event->mimeData()->hasUrls())
        return;
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    m_model.ShortcutCommand_OLEDragDrop(index, paths);
}
