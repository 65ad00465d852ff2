#pragma once
// What the submaster panel's menu bar reaches beyond the panel: the sequences on the shortcut
// buttons ("SequenceList") and the current playback window's own menu ("Menu"). Given to the
// window at construction by SubmasterWindows.
#include <QStringList>

class QMenu;

class SubmasterMenuLinks
{
public:
    virtual ~SubmasterMenuLinks() = default;
    // One entry per shortcut button that holds a sequence, in button order.
    virtual QStringList sequenceList() const = 0;
    // The current playback window's "Menu" (null when there is no such window).
    virtual QMenu *playbackMenu() const = 0;
};
