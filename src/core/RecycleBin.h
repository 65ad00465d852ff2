#pragma once
// Where deleted files go: the desktop's trash, so that they can be brought back, or the data root's
// own Trash folder where the system has no usable trash. The models that delete files hold one;
// tests give them their own to see what went.
#include <QString>
#include <utility>

class RecycleBin
{
public:
    // dataRoot: the data root whose Trash folder stands in for a missing system trash (empty: none).
    explicit RecycleBin(QString dataRoot = {}) : m_dataRoot(std::move(dataRoot)) {}
    virtual ~RecycleBin() = default;
    // False with the reason when the file or folder could not be moved there.
    virtual bool sendToRecycleBin(const QString &path, QString *error);

private:
    QString m_dataRoot;
};
