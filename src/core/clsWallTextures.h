#pragma once
// The six texture pictures of the visualiser's room, as file paths. The show file keeps only the
// file names and the reader puts them back in the program's wall-texture folder.
#include <QString>

class clsWallTextures
{
public:
    QString ceiling;
    QString leftWall;
    QString rightWall;
    QString frontWall;
    QString backWall;
    QString floor;

    bool operator==(const clsWallTextures &) const = default;
};
