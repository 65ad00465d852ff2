#pragma once
// The video output's part of installVisual: the window (loaded on first use), what it answers on the
// console's hooks, the Media tab's panel and wheels, its keys and its menu entry.
//
// `installVideoOutput`: the video output `frmMediaPlayer` (View › "Video Output"; loaded on first
// use, a click on the video unloads it) on its `VideoCompositor` (one `QMediaPlayer` + `QVideoSink`
// per video layer, painted with opacity and adjustments; the base clip `1.wmv` of the data root,
// else black); `frmMonitor` (the monitor choice); `MediaPlayerWindow` (`frmMediaPlayer1`/`2`, the
// schedule's players); `MediaPanel` (the palette's Media tab, its press and the import with
// thumbnails); `VideoOutputHooks` (the answers). Failures (a clip that cannot play, no sound card)
// go to the status line, never a box on a timer path; a clip the Media tab's press put on the
// preset layer is also told over the palette (the Prompter), each failure once per clip, and an
// import's clip that gives no thumbnail is named in the import's message. A thumbnail is the clip's
// own frame (`GetClipBitmap`), never the composed output. H.264 and MPEG-4 need the parsers of
// `gstreamer1.0-plugins-bad` (an AVI's H.264 comes without framing). The compositor paints with
// QPainter, so its tests run offscreen; clips for them come from `gst-launch-1.0`
// (`tests/common/VideoClips.h`: MJPEG, H.264 in MP4 and AVI, MPEG-4 in AVI); the start-up test of
// the Media tab needs the encoders scripts/install-deps installs and fails without them.
class Console;
class Main;

void installVideoOutput(Console &console, Main &main);
