#pragma once
// Media lengths for tests: by path, nothing for a path not listed; every path asked is kept.
#include "platform/MediaDurationReader.h"
#include <QStringList>
#include <map>

class FakeMediaDurationReader : public MediaDurationReader
{
public:
    std::map<QString, double> lengths;
    QStringList asked;

    std::optional<double> seconds(const QString &path) override
    {
        asked << path;
        const auto it = lengths.find(path);
        return it == lengths.end() ? std::nullopt : std::optional<double>(it->second);
    }
};
