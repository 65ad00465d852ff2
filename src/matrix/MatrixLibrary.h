#pragma once
// One library of source pictures for the matrix editor: a folder below the data root
// (images/MatrixImages for still pictures, images/MatrixGIFs for animated GIF files), shown as a list
// of 50 x 50 icons keyed by file name. A load lists what decodes and passes the size rule and names
// the files it passed over; it never deletes them (they are the operator's files). A dropped file is
// checked by the same rules before it is copied in, so a refused file never lands in the folder.
//
// One library folder below the data root (`images/MatrixImages`, pictures of at most 49,999 bytes;
// `images/MatrixGIFs`), listed as 50 x 50 icons by file name. A load names the files it passes over
// and never deletes them; a drop takes the first file, checked by the same rules before it is
// copied in through `SafeFileWriter`.
// Pictures are read within bounds checked from their headers (PictureFile, AnimatedGif's limits) and
// each is decoded once per load, at the icon's size where the format allows. The GIF library takes
// only files that are GIFs by their first bytes. Listing, checking and dropping read and decode
// files: the editor runs them beside the user-interface thread (everything here is const and
// touches only the files), a file at a time so that its icons come in as they are ready.
#include "core/PictureFile.h"
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class DataRoot;

class MatrixLibrary
{
public:
    enum class Kind { Pictures, Gifs };
    // A picture file of this many bytes or fewer is taken; one byte more is refused.
    static constexpr qint64 MaxPictureBytes = 49999;
    static constexpr int IconSide = 50;
    // Beyond this many pixels a picture is not decoded (a small file may declare a huge image).
    static constexpr qint64 MaxPixels = PictureFile::MaxPixels;
    static inline const QString TooLarge =
        QStringLiteral("  This File Is too large, reduce resolution and then try again.");
    static inline const QString NoPicture = QStringLiteral("  This File Is not a picture the Matrix can read.");
    static inline const QString DeleteError = QStringLiteral("error deleting file");
    static inline const QString DropError = QStringLiteral("Error in file drop: ");

    struct Entry {
        QString name; // the file name, the item's text and key
        QImage icon;  // IconSide x IconSide
    };
    struct Listing {
        std::vector<Entry> entries;
        // One line per file passed over (" FILE: " folder, name and the reason); empty when none was.
        QString refused;
    };

    MatrixLibrary(const DataRoot &root, Kind kind);

    Kind kind() const { return m_kind; }
    // The library folder with a trailing "/", created when missing (an existing folder of another
    // letter case is used as it is).
    QString folder() const;
    QString pathOf(const QString &name) const { return folder() + name; }
    // Every file of the folder in name order that passes the rules.
    Listing load() const;
    // The same a file at a time: listed(entry) as each passes; the refused lines are returned. Stops
    // where stop (asked between files and as each is decoded) says so.
    QString load(const std::function<void(Entry)> &listed, const std::function<bool()> &stop = {}) const;
    // The reason path cannot join the library (shown after " FILE: " and its path), or nothing.
    std::optional<QString> refusal(const QString &path) const;
    // The file of that name removed from the folder; the failure's description otherwise.
    std::optional<QString> remove(const QString &name) const;
    // The first of the dropped local files copied into the folder, replacing a file of the same name.
    // The message to show when it was refused or could not be copied; nothing when it is in.
    std::optional<QString> drop(const QStringList &localFiles) const;
    // The picture in that file, scaled down (while decoding where the format allows) to fit inside
    // fitIn when that is valid: a picture is never kept larger than the matrix it lights. A null
    // image when unreadable or of more than MaxPixels, or when stop (asked as the file is read: a
    // newer pick) said so.
    static QImage readPicture(const QString &path, QSize fitIn = {}, const std::function<bool()> &stop = {});

private:
    // The reason path cannot join the library, or nothing; its icon into icon when asked. stop is
    // the decoder's (see readPicture).
    std::optional<QString> check(const QString &path, QImage *icon, const std::function<bool()> &stop) const;

    const DataRoot &m_root;
    Kind m_kind;
};
