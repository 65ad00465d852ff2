#include "core/ui/CloseBox.h"
#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVariant>

namespace {
// Set on the window while the operator's close runs through its close handler.
constexpr const char *ClosingByOperator = "calveroClosingByOperator";
constexpr int Side = 18;
constexpr int Margin = 2;
} // namespace

CloseBox *CloseBox::add(QWidget *window)
{
    return new CloseBox(window);
}

CloseBox::CloseBox(QWidget *window) : QToolButton(window)
{
    setObjectName(QStringLiteral("cmdCloseBox"));
    setToolTip(QStringLiteral("Close"));
    setAccessibleName(QStringLiteral("Close"));
    setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    setFocusPolicy(Qt::NoFocus);
    resize(Side, Side);
    connect(this, &QToolButton::clicked, this, &CloseBox::closeWindow);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &CloseBox::closeWindow);
    window->installEventFilter(this);
    keepInCorner();
}

bool CloseBox::byOperator(const QWidget *window, const QCloseEvent *event)
{
    return (event && event->spontaneous()) || (window && window->property(ClosingByOperator).toBool());
}

void CloseBox::closeWindow()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    window->setProperty(ClosingByOperator, true);
    // The window may be deleted by its close (WA_DeleteOnClose): the mark goes with it then.
    const QPointer<QWidget> alive(window);
    window->close();
    if (alive)
        alive->setProperty(ClosingByOperator, QVariant());
}

void CloseBox::keepInCorner()
{
    if (const QWidget *window = parentWidget())
        move(window->width() - width() - Margin, Margin);
    raise();
}

bool CloseBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
        keepInCorner();
        break;
    case QEvent::ChildAdded:
        // A control made later (a new fader column) would lie over the box.
        if (watched == parentWidget())
            QTimer::singleShot(0, this, &QWidget::raise);
        break;
    default:
        break;
    }
    return QToolButton::eventFilter(watched, event);
}
