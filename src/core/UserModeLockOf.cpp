// UserModeLock::of: the console makes the piece right after the show model and holds it; the piece's
// own file need not know the console.
#include "core/Console.h"
#include "core/UserModeLock.h"

UserModeLock &UserModeLock::of(Console &console)
{
    return console.userModeLock();
}
