#pragma once
// The preferences window's rules that need no window: the frame rates, the timing box's numbers,
// the universe text kept in an interface, the web remote's port text and the twips of the video
// window's place.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace OptionsRules {

// "20 Hz", "25 Hz", "27 Hz", "30 Hz", "33 Hz", "40 Hz", in this order.
QStringList rateEntries();
// "20 Hz" -> 50 … "40 Hz" -> 25; nothing for any other text.
std::optional<int> intervalForRateEntry(const QString &entry);
// 1000 / interval rounded, followed by " Hz" (50 -> "20 Hz", 45 -> "22 Hz").
QString rateTextForInterval(int intervalMs);

// The timing box's numbers: 10, 35, 60 … 9985 (400 of them).
QStringList hardwareTimingEntries();

// The number at the start of a text (blanks skipped), 0 when it begins with none: "80abc" -> 80.
double leadingNumber(const QString &text);
// The universe text an interface keeps: a number with at least four digits ("12" -> "0012"); a text
// that is no number is kept as it is.
QString universeText(const QString &text);
// The web remote's port in a port text: its leading number, rounded, when it is a TCP port (1 to
// 65535); nothing otherwise. The port stored and the port started on both come from here, so the
// remote a restart brings back listens where the running one did.
std::optional<int> webPort(const QString &text);
// The port text as it is stored: webPort in plain digits, nothing when the text holds no port.
std::optional<QString> storedPortText(const QString &text);

// Pixels to twips at the given twips per pixel, as a 32-bit whole number (rounded, clamped).
int32_t twipsFromPixels(double pixels, double twipsPerPixel);

} // namespace OptionsRules
