#pragma once
// The program's version as the status lines spell it where the minor and revision numbers run
// together behind the point: 4.1.9 reads "4.19" (a new show's title, the interface search's).
#include <QString>

namespace VersionText {

QString runTogether();

} // namespace VersionText
