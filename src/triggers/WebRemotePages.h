#pragma once
// The remote's pages in a data root seeded by an earlier version: a page file left exactly as an
// earlier version shipped it is replaced by the one shipped now (through the save routine), so the
// phones get the pages that press the way this console asks. A file the operator changed is kept and
// named in the log when it does not press that way (its presses are then refused with a message the
// page shows).
#include <QString>
#include <QStringList>

namespace WebRemotePages
{
// The names of the files replaced (below webRoot); the warnings go to the log.
QStringList refresh(const QString &webRoot, const QString &shippedWebRoot);
} // namespace WebRemotePages
