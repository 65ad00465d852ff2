/*
 * Builds a closed box as an assimp scene in memory and exports it to .3ds bytes, which a second
 * function can write to a path. The sizes are half extents, so the default box measures 2 on each
 * side. A failed export gives empty bytes, and the file writer then answers false.
 */
#pragma once
// A small prop for the tests: a box (optionally stretched), written as a .3ds file by the model
// library's own exporter.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <assimp/Exporter.hpp>
#include <assimp/scene.h>

inline QByteArray threeDsBox(float sx = 1, float sy = 1, float sz = 1)
{
    aiScene scene;
    scene.mRootNode = new aiNode();
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial *[1]{new aiMaterial()};
    auto *mesh = new aiMesh();
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mMaterialIndex = 0;
    mesh->mNumVertices = 8;
    mesh->mVertices = new aiVector3D[8];
    // The three low bits of v pick the signs of x, y and z: v = 5 gives (sx, -sy, sz).
    for (unsigned v = 0; v < 8; ++v)
        mesh->mVertices[v] = aiVector3D(v & 1 ? sx : -sx, v & 2 ? sy : -sy, v & 4 ? sz : -sz);
    const unsigned faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                   {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    mesh->mNumFaces = 12;
    mesh->mFaces = new aiFace[12];
    for (unsigned f = 0; f < 12; ++f) {
        mesh->mFaces[f].mNumIndices = 3;
        mesh->mFaces[f].mIndices = new unsigned[3]{faces[f][0], faces[f][1], faces[f][2]};
    }
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh *[1]{mesh};
    scene.mRootNode->mNumMeshes = 1;
    scene.mRootNode->mMeshes = new unsigned[1]{0};
    Assimp::Exporter exporter;
    const aiExportDataBlob *blob = exporter.ExportToBlob(&scene, "3ds");
    // The exporter owns the blob, so the bytes are copied before it goes out of scope.
    return blob ? QByteArray(static_cast<const char *>(blob->data), qsizetype(blob->size)) : QByteArray();
}

inline bool writeThreeDsBox(const QString &path, float sx = 1, float sy = 1, float sz = 1)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(threeDsBox(sx, sy, sz)) > 0;
}
