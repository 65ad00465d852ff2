#pragma once
// Moves a show between the live model (ShowModel, the visualiser's objects in MainState) and the
// decoded file contents. Capturing may fail (a value the file cannot hold); applying cannot, which
// is why the reader parses the whole file first and applies only a file that read cleanly.
#include "core/ShowFileContents.h"
#include <QString>
#include <functional>

class ShowModel;
class MainState;

class ShowFileMapping
{
public:
    // The show as the file will hold it. Empty fixture-type slots receive an empty type first, as
    // the console always did. False with the reason when a value does not fit its field.
    static bool capture(ShowModel &model, const MainState &state, const ShowFileReserved &reserved,
                        ShowFileContents &out, QString *reason);

    // The stored tables and counters (the model is already sized to contents.channelCount).
    static void applyTables(const ShowFileContents &contents, ShowModel &model, ShowFileReserved &reserved);
    // The 3D objects, and the wall textures when the ceiling's picture is in wallTextureFolder.
    static void applyRoom(const ShowFileContents &contents, MainState &state,
                          const QString &wallTextureFolder);
    // Fixture types 26 and up: fixtureProfiles grows to hold them.
    static void applyExtension(const ShowFileContents &contents, ShowModel &model);
    // Fixture types 1 to 25; progress receives the text of each range name applied.
    static void applyFirstTypes(const ShowFileContents &contents, ShowModel &model,
                                const std::function<void(const QString &)> &progress);
};
