#include "core/ui/FormPosition.h"

#include "core/NumberText.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/WindowPlacement.h"
#include "platform/Twips.h"
#include "platform/WindowPositionStore.h"

#include <QWidget>
#include <charconv>
#include <optional>

namespace {

// The shortest text that reads back as the same single-precision number.
QString singleText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, float(value));
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<double> number(const QString &field)
{
    return NumberText::wholeNumber(field);
}

void savePosition(QWidget *window, const QString &section, WindowPositionStore &store)
{
    const double left = Twips::fromPixels(window->x(), window->logicalDpiX());
    const double top = Twips::fromPixels(window->y(), window->logicalDpiY());
    const double width = Twips::fromPixels(window->width(), window->logicalDpiX());
    const double height = Twips::fromPixels(window->height(), window->logicalDpiY());
    // A minimised window or one pushed off the top or left keeps its last good entry.
    if (!(left > -47 && top > -150 && width > 0 && height > 0))
        return;
    const QString comma = QStringLiteral(",");
    store.setValue(section, window->objectName(),
                   singleText(left) + comma + singleText(top) + comma + singleText(width) + comma
                       + singleText(height));
}

// False when a field is missing or no number: the window has no kept place.
bool restorePosition(QWidget *window, const QString &text)
{
    miscGlobalFunctions::TokenState fields;
    const QString comma = QStringLiteral(",");
    const auto left = number(fields.getToken(text, 1, comma));
    const auto top = number(fields.getToken(text, 2, comma));
    if (!left || !top)
        return false;
    if (!(*left > -46 && *top > -46 && !text.isEmpty()))
        return true;
    const int dpiX = window->logicalDpiX();
    const int dpiY = window->logicalDpiY();
    window->move(Twips::toPixels(float(*left), dpiX), Twips::toPixels(float(*top), dpiY));
    const auto width = number(fields.getToken(text, 3, comma));
    if (!width)
        return false;
    window->resize(Twips::toPixels(float(*width), dpiX), window->height());
    const auto height = number(fields.getToken(text, 4, comma));
    if (!height)
        return false;
    window->resize(window->width(), Twips::toPixels(float(*height), dpiY));
    // The size kept is the contents' (savePosition): a window manager's frame goes around it.
    WindowPlacement::markContentsSize(window);
    return true;
}

} // namespace

QString saveOrRestoreFormPosition(QWidget *window, const QString &mode, const QString &section,
                                  WindowPositionStore *store)
{
    if (!window || !store)
        return {};
    const QString where = section.isEmpty() ? QStringLiteral("Startup") : section;
    WindowPositionStore &positions = *store;
    if (mode.toUpper() != QLatin1String("GET")) {
        savePosition(window, where, positions);
        return {};
    }
    const QString text = positions.value(where, window->objectName());
    if (!restorePosition(window, text)) {
        // No place kept: 100, 100 twips meanwhile, over the top bar and the palette; the console's
        // window placement gives it a place of its own when it is shown.
        window->move(Twips::toPixels(100, window->logicalDpiX()), Twips::toPixels(100, window->logicalDpiY()));
        WindowPlacement::markNoKeptPlace(window, window->pos());
    }
    return text;
}
