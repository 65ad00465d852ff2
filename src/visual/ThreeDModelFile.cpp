/*
 * Loads a model through Assimp and flattens its meshes into one triangle list. read() checks the
 * file's size and passes the bytes to fromMemory(), which parses them, checks the corner count,
 * appends mesh after mesh and normalises last, since the box must span all of them. The error text
 * is written only on failure, so callers should test the mesh with empty().
 */
#include "visual/ThreeDModelFile.h"
#include "platform/EngineLock.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <cmath>
#include <limits>

namespace ThreeDModelFile {
namespace {

// Counted before any copying, so the limit is applied first and the total can size the reserve.
std::size_t cornerCount(const aiScene &scene)
{
    std::size_t n = 0;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        if (scene.mMeshes[m])
            n += scene.mMeshes[m]->mNumVertices;
    return n;
}

void append(const aiMesh &mesh, ThreeDMesh &out)
{
    // Indices count from zero within each mesh, so they are shifted by the corners already stored:
    // after a first mesh of 4 corners (12 floats), index 2 of the next becomes 6.
    const auto base = uint32_t(out.positions.size() / 3);
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        const aiVector3D &p = mesh.mVertices[v];
        out.positions.insert(out.positions.end(), {p.x, p.y, p.z});
        // A mesh without normals gets an upward one per corner, keeping normals and positions the
        // same length.
        const aiVector3D n = mesh.mNormals ? mesh.mNormals[v] : aiVector3D(0, 1, 0);
        out.normals.insert(out.normals.end(), {n.x, n.y, n.z});
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace &face = mesh.mFaces[f];
        if (face.mNumIndices != 3)
            continue; // points and lines left over after triangulation
        // One index out of range drops the whole face; shifted by base, it could point into
        // another mesh or past the end.
        bool inside = true;
        for (unsigned k = 0; k < 3; ++k)
            inside = inside && face.mIndices[k] < mesh.mNumVertices;
        if (inside)
            out.indices.insert(out.indices.end(),
                               {base + face.mIndices[0], base + face.mIndices[1], base + face.mIndices[2]});
    }
}

// Centred on the box, largest side 1: every prop is placed and scaled the same way whatever units
// its author drew in.
void normalise(ThreeDMesh &mesh)
{
    float lo[3], hi[3];
    std::fill(lo, lo + 3, std::numeric_limits<float>::max());
    // lowest() and not min(), which for floats is the smallest positive value and would spoil a
    // box lying wholly below zero.
    std::fill(hi, hi + 3, std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        lo[i % 3] = std::min(lo[i % 3], mesh.positions[i]);
        hi[i % 3] = std::max(hi[i % 3], mesh.positions[i]);
    }
    float side = 0.0f;
    for (int k = 0; k < 3; ++k)
        side = std::max(side, hi[k] - lo[k]);
    // When all corners coincide the side is 0, and the model is only centred, not divided by zero.
    const float scale = side > 0.0f && std::isfinite(side) ? 1.0f / side : 1.0f;
    float r2 = 0.0f;
    for (std::size_t i = 0; i < mesh.positions.size(); i += 3) {
        float d2 = 0.0f;
        for (int k = 0; k < 3; ++k) {
            float &p = mesh.positions[i + size_t(k)];
            // With x from 2 to 6 as the longest side, scale is 0.25 and the middle 4, so x = 6
            // becomes 0.5 and x = 2 becomes -0.5.
            p = (p - (lo[k] + hi[k]) / 2) * scale;
            d2 += p * p;
        }
        r2 = std::max(r2, d2);
    }
    mesh.radius = std::sqrt(r2);
}

} // namespace

ThreeDMesh fromMemory(const QByteArray &bytes, const char *formatHint, QString &error)
{
    ThreeDMesh mesh;
    if (bytes.isEmpty() || std::size_t(bytes.size()) > MaxFileBytes) {
        error = QStringLiteral("The model file is empty or too large.");
        return mesh;
    }
    Assimp::Importer importer;
    // PreTransformVertices bakes the node placements into the corners, which is why the flat mesh
    // list can be read without walking the node tree. The importer owns the scene, so everything
    // needed is copied out before it goes.
    const aiScene *scene =
        importer.ReadFileFromMemory(bytes.constData(), std::size_t(bytes.size()),
                                    aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_PreTransformVertices,
                                    formatHint);
    if (!scene || !scene->mMeshes || scene->mNumMeshes == 0) {
        error = QStringLiteral("The model could not be read: ") + QString::fromLocal8Bit(importer.GetErrorString());
        return mesh;
    }
    const std::size_t corners = cornerCount(*scene);
    if (corners == 0 || corners > MaxCorners) {
        error = QStringLiteral("The model has %1 corners.").arg(corners);
        return mesh;
    }
    mesh.positions.reserve(corners * 3);
    mesh.normals.reserve(corners * 3);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        if (scene->mMeshes[m] && scene->mMeshes[m]->mVertices)
            append(*scene->mMeshes[m], mesh);
    if (mesh.indices.empty()) {
        error = QStringLiteral("The model holds no surfaces.");
        // Corners were already appended by now, so a fresh mesh is returned to keep the failed
        // result empty.
        return ThreeDMesh{};
    }
    normalise(mesh);
    return mesh;
}

ThreeDMesh read(const QString &path, QString &error)
{
    // Read and parsed with the engine let go: a model is large and touches nothing of the engine.
    const EngineLock::SlowWork readAndParse;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("File not found: ") + path;
        return {};
    }
    // Checked before readAll(), so an oversized file is never loaded into memory.
    if (std::size_t(file.size()) > MaxFileBytes) {
        error = QStringLiteral("The model file is too large: ") + path;
        return {};
    }
    // "Prop.3DS" gives the hint "3ds", as does a name without a suffix. The array is a named local
    // because its constData() must outlive the call.
    const QByteArray hint = QFileInfo(path).suffix().toLower().toLatin1();
    return fromMemory(file.readAll(), hint.isEmpty() ? "3ds" : hint.constData(), error);
}

} // namespace ThreeDModelFile
