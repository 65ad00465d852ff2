#pragma once
// The show automation: the schedule and its run, the Scheduler window (Advanced › Advanced Tools ›
// "TimeLine Button Scheduler") with its timeline view, and the scheduler's answers to other windows.
#include "platform/AudioCapture.h"
#include "platform/MediaDurationReader.h"
#include <memory>

class Console;
class Main;

// media: how long media files play (default: Qt's player on GStreamer).
// capture: the sound input (default: the sound card through Qt Multimedia).
void installAutomation(Console &console, Main &main, std::unique_ptr<MediaDurationReader> media = {},
                       std::unique_ptr<AudioCapture> capture = {});
