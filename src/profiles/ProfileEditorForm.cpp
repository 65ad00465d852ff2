#include "profiles/ProfileEditorForm.h"
#include "platform/EngineLock.h"
#include <QFileInfo>
#include <QImageReader>

bool ProfileEditorForm::isPicture(const QString &path)
{
    // A file read (its header): with the engine let go, as every reader does.
    const EngineLock::SlowWork reading;
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    return reader.canRead();
}
