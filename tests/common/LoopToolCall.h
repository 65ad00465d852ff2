#pragma once
// What a loop tool of scripts/ (the save and restore loops) is called with: the word of what to do and
// the folder to do it in (absolute); nothing when it was called otherwise (the tool then exits 64).
#include <QDir>
#include <QString>
#include <optional>

struct LoopToolCall {
    QString mode;
    QString dir;
};

inline std::optional<LoopToolCall> loopToolCall(int argc, char **argv)
{
    if (argc != 3)
        return std::nullopt;
    return LoopToolCall{QString::fromLocal8Bit(argv[1]), QDir(QString::fromLocal8Bit(argv[2])).absolutePath()};
}
