#pragma once
// Regenerating the assigned sequences backs the show up first and rewrites each sequence from its
// stored preset events. The backup belongs to the show backup (maintenance), the rewrite to the
// preset library; each answers its own interface.
#include <QString>
#include <string_view>

class ShowBackupCommand
{
public:
    static constexpr std::string_view answeredBy = "maintenance";
    virtual ~ShowBackupCommand() = default;
    // quiet false: the success message is shown.
    virtual void backUpConfiguration(bool /*quiet*/) {}
};

class PresetSequenceRewriter
{
public:
    static constexpr std::string_view answeredBy = "presets";
    virtual ~PresetSequenceRewriter() = default;
    // Writes the preset events kept in uqfPath back into the steps of its sequence and saves it.
    virtual bool alterSequenceFileUsingPresetData(const QString & /*uqfPath*/) { return false; }
};
