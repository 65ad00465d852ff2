#pragma once
// Where deleted files go: the desktop's trash, so that they can be brought back. The models that
// delete files hold one; tests give them their own to see what went.
#include <QString>

class RecycleBin
{
public:
    virtual ~RecycleBin() = default;
    // False with the reason when the file or folder could not be moved there.
    virtual bool sendToRecycleBin(const QString &path, QString *error);
};
