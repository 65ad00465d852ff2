#pragma once
// The show automation: the schedule and its run, the Scheduler window (Advanced › Advanced Tools ›
// "TimeLine Button Scheduler") with its timeline view, and the scheduler's answers to other windows.
#include "platform/MediaDurationReader.h"
#include <memory>

class Console;
class Main;

// media: how long media files play (default: Qt's player on GStreamer).
void installAutomation(Console &console, Main &main, std::unique_ptr<MediaDurationReader> media = {});
