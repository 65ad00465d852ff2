#pragma once
// One entry of the list of live playbacks that the palette window offers: the playback's number
// and its alias.
#include <QString>
#include <utility>

class clsLivePlayback
{
public:
    clsLivePlayback() = default;
    clsLivePlayback(int number, QString name) : m_number(number), m_name(std::move(name)) {}

    int myPlaybackNumber() const { return m_number; }
    void setMyPlaybackNumber(int number) { m_number = number; }
    QString myPlaybackName() const { return m_name; }
    void setMyPlaybackName(const QString &name) { m_name = name; }

private:
    int m_number = 0;
    QString m_name;
};
