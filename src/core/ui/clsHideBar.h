#pragma once
// Shows, hides or disables the desktop's task bar and its start button. Desktops here have no common
// way to reach their panel, so every call leaves the desktop as it is; the first one on an object notes
// that in the log (the program keeps one, in WindowHelpers).
class clsHideBar
{
public:
    void ShowStartBar(bool bVisible);
    void EnableStartBar(bool bEnable);
    void StartButton(bool blnValue);
    void ShowTaskbar(int IsLock);

private:
    void noteUnavailable(const char *call);

    bool m_logged = false;
};
