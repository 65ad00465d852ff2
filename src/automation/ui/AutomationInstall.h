#pragma once
// The show automation: so far the Scheduler window (Advanced › Advanced Tools › "TimeLine Button
// Scheduler") with its timeline view, and its answers to the button pages.
#include "platform/MediaDurationReader.h"
#include <memory>

class Console;
class Main;

// media: how long media files play (default: Qt's player on GStreamer).
void installAutomation(Console &console, Main &main, std::unique_ptr<MediaDurationReader> media = {});
