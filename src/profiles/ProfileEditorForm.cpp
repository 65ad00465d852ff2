#include "profiles/ProfileEditorForm.h"
#include <QFileInfo>
#include <QImageReader>

bool ProfileEditorForm::isPicture(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    return reader.canRead();
}
