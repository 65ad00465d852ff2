#pragma once
// Props and wall pictures must lie in the data root's 3dObjects folders: the show keeps a model as
// "\3dObjects\name.3ds" and a wall picture by its bare name, found again only in
// "3dObjects/Wall Textures/". A file chosen elsewhere is copied in first, asking before replacing a
// different file of the same name.
#include <QString>
#include <optional>

class Prompter;

namespace ThreeDFolderCopy {
// The file's place inside folder: the file itself when it lies there already, else its copy. Empty
// when the operator refused to replace a different file, or the copy failed (both told).
std::optional<QString> intoFolder(const QString &file, const QString &folder, Prompter &prompter);
} // namespace ThreeDFolderCopy
