#pragma once
// Shows, hides or disables the desktop's task bar and its start button. Desktops here have no common
// way to reach their panel, so every call leaves the desktop as it is; the first one notes that in
// the log.
class clsHideBar
{
public:
    void ShowStartBar(bool bVisible);
    void EnableStartBar(bool bEnable);
    void StartButton(bool blnValue);
    void ShowTaskbar(int IsLock);

    // Whether the one log line has been written (for the tests).
    static bool logged();

private:
    static void noteUnavailable(const char *call);
};
