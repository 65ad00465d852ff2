/*
 * Passes a deletion on to the shared routine with the data root.
 */
#include "core/RecycleBin.h"
#include "core/miscGlobalFunctions.h"

bool RecycleBin::sendToRecycleBin(const QString &path, QString *error)
{
    return miscGlobalFunctions::sendToRecycleBin(path, m_dataRoot, false, error);
}
