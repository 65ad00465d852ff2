#pragma once
// A larger share of the processor for the thread that runs the frame clock, where the system grants
// it. On a busy machine (a video, a browser, a copy) the clock's ticks then come on time, so that
// every frame the Art-Net and USB senders repeat carries new levels. On Linux a thread has a nice
// value of its own: the call changes the calling thread's, and the threads it starts later begin
// with it. Without the grant (an ordinary user whose nice limit is 0) nothing changes.
namespace ThreadPriority
{
// What the frame clock's thread asks for: well above ordinary programs, below nothing the system runs.
constexpr int FrameClockNice = -10;

// Whether the calling thread runs at nice or a higher priority now (lowered, or already there).
bool raiseCallingThread(int nice);
// The calling thread's nice value.
int callingThreadNice();
// Sets the calling thread's nice value; whether the system let it. A program started from a raised
// thread is started with the thread set back to an ordinary priority for that moment (it inherits the
// starting thread's), so that what the console starts does not run at the clock's priority.
bool setCallingThreadNice(int nice);
} // namespace ThreadPriority
