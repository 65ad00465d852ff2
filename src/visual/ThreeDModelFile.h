#pragma once
// Reads a prop's 3D model (".3ds", or any format the model library knows by the file's suffix) into
// a ThreeDMesh. The file is read whole and handed over from memory, after its size was checked; the
// result is refused past MaxCorners corners, so a damaged file cannot make the view allocate without
// bound.
#include "visual/ThreeDMesh.h"
#include <QByteArray>
#include <QString>
#include <cstddef>

namespace ThreeDModelFile {

constexpr std::size_t MaxFileBytes = 64u << 20;
constexpr std::size_t MaxCorners = 4u << 20;

// error is set and the mesh left empty when the model cannot be used.
ThreeDMesh read(const QString &path, QString &error);
ThreeDMesh fromMemory(const QByteArray &bytes, const char *formatHint, QString &error);

} // namespace ThreeDModelFile
