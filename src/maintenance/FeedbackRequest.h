#pragma once
// The feedback form's request: one query key, feedBack, whose value is the edition word, the kind
// and the three texts joined by the form's separators. The value is percent-encoded whole, so the
// page decodes exactly what was typed ("&", "#", "%" and line breaks included).
#include "core/Edition.h"
#include <QString>
#include <QUrl>

namespace FeedbackRequest {

// "Calvero", "Brionne", or empty for the other editions.
QString editionWord(Edition edition);
// edition " , " kind " , " report "," email "," phone
QString record(const QString &edition, const QString &kind, const QString &report, const QString &email,
               const QString &phone);
// site + "/feedBack.php?feedBack=" + the encoded record.
QUrl url(const QUrl &site, const QString &record);

} // namespace FeedbackRequest
