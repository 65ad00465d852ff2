#pragma once
// The preset library and engine. An instance generates the palettes of a show from its fixture types,
// writes and reads preset files (.USF, PresetFile), finds channels and levels by the names the fixture
// profiles give them, and keeps the preset events of one playback's sequence.
//
// Several independent instances exist (the palette window's, one per playback, the preset windows'),
// each kept by its holder; they share only the preset files on disk. `currentTypeName` names the
// palette category whose folder every file routine of the instance uses: a caller sets it (normally
// through setFilenameToLoadPresets) right before such a call.
//
// Palette folders: <data root>/Palettes/<show file's base name>/<category folder>, the category folders
// being Color, Gobo, Shutter, Beam, Function, Rotation, Speed (generated), Position, User and Misc1 to
// Misc5 (the operator's; Misc3 holds the video tab's media).
#include "presets/PresetFile.h"
#include "presets/PropertyNameCollection.h"
#include "presets/clsMinMax.h"
#include "programming/clsEvent.h"
#include "core/ClsFixture.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Console;
class LiveEdits;
class ShowModel;

class clsPalettePreset
{
public:
    // What a value lookup reports when the fixture has no range of that name.
    static constexpr int32_t NotFound = -9999999;
    // The words the console has always used for a missing category folder.
    static inline const QString PathNotFound = QStringLiteral("Path not found");

    // The seven categories generated from the fixture types, in the order of generation.
    enum class Generated { Color, Gobo, Shutter, Beam, Function, Rotation, Speed };

    // How a preset file write ended.
    struct Write {
        enum Outcome {
            Written,        // the file holds at least one record
            NothingToWrite, // no fixture has the channels (or the named range): no file is written
            MissingFolder,  // the category folder is not there (nothing written)
            Failed          // the save failed: the old file is as it was
        };
        Outcome outcome = Written;
        QString reason; // the system's words for MissingFolder and Failed
        int records = 0;
    };

    explicit clsPalettePreset(Console &console);

    // --- the object's public variables, in the console's order ------------------------------------------
    QString currentTypeName;                   // the category the next file routine works in
    std::shared_ptr<clsEvent> myEventCls;      // scratch event while events are loaded; made on first use
    SharedEventCollection myEventCollection;   // the events embedded in one playback's sequence
    int32_t myPlayback = 0;                    // the playback whose events these are

    // --- what the last value-range lookup found (read them right after your own lookup) ---------------
    int32_t lookupChannel = 0;   // absolute channel of the channel looked up
    int32_t lookupValue = 0;     // the level found, NotFound when the range was not found
    QString lookupFixtureList;   // "3,8,": grows with every range found, emptied by makeCustomPresetFile

    // --- colours --------------------------------------------------------------------------------------
    // red + 256 x green + 65,536 x blue.
    static int32_t rgbtocolor(uint8_t red, uint8_t green, uint8_t blue);
    // "255,128,64" for 4227327 (red is the lowest byte); "-1" for a negative number, which is no colour.
    static QString colortorgb(int32_t color);

    // --- categories and folders -----------------------------------------------------------------------
    // Sets currentTypeName to typeName, whatever it is, and returns its folder text ("\Color\"; "Video"
    // and "Misc3" both "\Misc3\"), empty for a name that is no category (compared with case).
    QString setFilenameToLoadPresets(const QString &typeName);
    // The same folder text without touching currentTypeName.
    static QString folderTextOf(const QString &typeName);
    // Palettes/<show> under the data root; empty while no show file is named.
    static QString showPaletteFolder(const Console &console);
    QString showPaletteFolder() const { return showPaletteFolder(m_console); }
    // A category folder of the show (a folder name such as "Color" or a folder text such as "\Color\");
    // empty while no show file is named.
    static QString categoryFolder(const Console &console, const QString &folder);
    QString categoryFolder(const QString &folder) const { return categoryFolder(m_console, folder); }
    // Creates Palettes, the show's folder and its fourteen category folders; each failure is passed by.
    void makePalleteDirectories();
    // Deletes the preset files of every category folder but Misc3 (the video tab's media); the
    // folders stay. The operator's own presets go too: a caller asks first.
    void deletePalleteDirectories();

    // --- collecting and generating ---------------------------------------------------------------------
    // Refills the seven collections from every fixture type of the show (the 19 passes over the role
    // channels). Never fails, never tells.
    void addPropertiesToCollection();
    const PropertyNameCollection &propertyCollection(Generated category) const;
    // One preset file per collected name in each of the seven categories. A missing category folder
    // asks whether to try again (Yes: the folders are made and the whole run starts again with Color);
    // any other failure is told and ends the run; files written before stay. Ends with
    // currentTypeName "Color".
    void createPaletteFiles();

    // --- preset files ----------------------------------------------------------------------------------
    // Writes the preset file of currentTypeName's folder named after theFilename (a preset name; a
    // stored Windows path gives its file name; made file-safe, cut at its last dot) and leaves the full
    // path in theFilename. For every patched fixture, for each channel name in theChannelCollection that
    // its type has (the first channel of that name): with overRide the level is the start of the range
    // named like the preset (no such range: no record), without it the channel's live level.
    // forceSelection lists every fixture in the header, else only the selected ones (with overRide the
    // list is one entry per record). theOverridenValue has no effect. Nothing to write writes nothing:
    // with overRide an older file of the name goes, without it (the live look) it stays.
    Write makeCustomPresetFile(QString &theFilename, const QString &presetVisualDescription,
                               const QStringList &theChannelCollection, bool forceSelection, bool overRide,
                               int32_t theOverridenValue);
    // The value range of the preset for the selected fixtures (the range of the last record of a
    // selected fixture), nothing when the file is not there or names no selected fixture.
    // theFilename becomes the preset's file-safe name. A file that is no preset file gives nothing and
    // *error says why.
    std::optional<clsMinMax> mouseWheelProperties(QString &theFilename, QString *error = nullptr);
    // The channel name of every record of the preset (as stored, with its blanks), one per record;
    // theFilename becomes its base name with "/" as "+". False with *error when the file is no preset
    // file; a missing file adds nothing.
    bool returnCheckBoxCollection(QString &theFilename, QStringList &theCheckCollection, QString *error = nullptr);
    // The button text stored with the preset theFilename of currentTypeName (without its padding);
    // empty when the file is missing or no preset file.
    QString storedVisualDescription(const QString &theFilename) const;

    // --- applying a preset to the live output ----------------------------------------------------------
    // Puts the preset theFilename (its base name, made file-safe) of currentTypeName on the selected
    // fixtures: each record's channel takes the start of its named range (or the record's own level
    // when the fixture's type lacks the range), overRideValue 0 and above replacing the level written
    // live; the current playback takes the channels and its steps follow. A name that is a colour
    // number (red in the low byte) mixes that colour into the selected fixtures with mixing channels
    // that no record coloured, white and amber too with addWhiteAmber. Last, the application is
    // recorded as an event on the recording step of the current playback (a removal when overRideValue
    // is above 0). A missing preset file sets nothing but still records; a damaged one is told and
    // ends the call.
    void executePreset(const QString &theFilename, int32_t overRideValue, bool addWhiteAmber);
    // The step of the current playback an application is recorded on: the current step, the one
    // after it when the playback stands on its last step with record-plus-last on, step 1 of a
    // playback without steps (or without a window).
    int recordingStep() const;

    // --- the preset events of a sequence (.UQF) ----------------------------------------------------------
    // Reads the events file beside the sequence filename (any extension) into a new myEventCollection,
    // which becomes the collection being edited (MainEventCollection) unless makeEdited is false.
    // filename becomes the events file's path. A missing file gives no events; a damaged one is told:
    // the events before the damage stay in myEventCollection and the collection being edited is left
    // as it was.
    void loadEventsIntoCollection(QString &filename, bool makeEdited = true);
    // Writes myEventCollection to the events file filaname, its steps held to the step count of
    // myPlayback (a playback without steps keeps the events' own steps). A failure is told.
    bool saveMyEventCollection(const QString &filaname);
    // The fixture list without fixture n, the numbers above it one lower, each followed by a comma;
    // only the first 200 entries of list are read.
    static QString renumberFixtureList(int n, const QString &list);

    // --- presets in the steps of a playback ------------------------------------------------------------
    // Writes the embedded presets of myEventCollection into theplayback's steps as the embed mode
    // (ruz.ini [PresetEmbed] mode) asks: 0 only "Position" events, 1 every event, else none; shape
    // events ("m-fx", "shapes") go to the palette's shape controls whatever the mode.
    void updatePresetIntoChaser(int theplayback);
    // One preset of category setCurrentType into step theStepNumber of theplayback, for the listed
    // fixtures and only on channels that playback owns already.
    void loadPresetIntoChaser(const QString &theFilename, const QString &theFixtureList, const QString &setCurrentType,
                              int theStepNumber, int theplayback);
    // One preset into step theStepNumber of the current playback for exactly the listed fixtures,
    // which become the selection (numbers of no patched fixture are passed by).
    void executePresetOnChaser(const QString &theFilename, const QString &theFixtureList,
                               const QString &setCurrentType, int theStepNumber);
    // Rebuilds a sequence from its events: loaded (not started) into its own playback with every
    // channel's owner cleared, each event's preset written into its step, saved back. filename (any
    // path of the sequence) becomes the sequence's path. False when there is no such sequence.
    bool alterSequenceFileUsingPresetData(QString &filename);

    // --- lookups by name -------------------------------------------------------------------------------
    // Position (1 to 36) of the first channel of fixture type theLightClass whose function name equals
    // propName, blanks trimmed and case ignored; 0 when none.
    int returnAChannelForAPropertyName(const QString &propName, int theLightClass) const;
    // The end of the range named propertyName on the fixture's channel theChannelType, NotFound when
    // none; the range's start goes to lookupValue. The range's base name is compared (a picture path
    // gives its file name, "Fast 1.5x" is "Fast 1"), blanks trimmed and case ignored, with the name and
    // with its file-safe form ("Cyan/Pink" finds "Cyan+Pink").
    int32_t returnAValueForAPropertyName(int fixtureNumber, const QString &propertyName,
                                         const QString &theChannelType);
    // The range's first and last level into minMax (left as it was when not found; lookupValue then
    // NotFound). Base names as above, without the file-safe form.
    void returnMaxandMinValuesForAPropertyName(int fixtureNumber, const QString &propertyName,
                                               const QString &theChannelType, clsMinMax &minMax);
    // The absolute channel of the first of channels 1 to 32 whose stored function name is exactly
    // channelName in lower case; 0 when none (a stored name with capitals is never found).
    int32_t returnAChannelNumberForAChannelName(const QString &channelName, int fixtureNumber) const;
    // Like returnAValueForAPropertyName, comparing the whole stored name (case ignored), and the end of
    // the range goes to lookupValue too.
    int32_t returnAValueForAPropertyNameToo(int fixtureNumber, const QString &propertyName,
                                            const QString &theChannelType);
    // The function name of the first column holding a range named exactly propertyName, read as a
    // number; 0 when there is none or the function name is no number.
    int32_t returnTheChannelNameForAPropertyName(int fixtureNumber, const QString &propertyName) const;
    // The name of the first range of the fixture's channel at absolute channel theChannel whose first
    // and last level are both at least theValue; empty when none.
    QString returnAPropertiesNameForAValue(int32_t theValue, int theFixture, int32_t theChannel) const;

private:
    // The path of preset `name` in the category folder of folderText ("\Color\"); empty when the show,
    // the category or a name that stays inside it is missing.
    QString presetPath(const QString &folderText, const QString &name) const;
    // The position of the fixture's channel that a lookup by theChannelType finds; 0 when its type
    // has none (the lookup would then name the channel before the fixture).
    int channelPosition(int fixture, const QString &theChannelType) const;
    bool isPatched(int fixture) const;
    // The colour of a preset named by a colour number into one fixture's mixing channels.
    void mixColour(int fixture, int32_t colour, bool addWhiteAmber);
    // One colour level: asked, owned by and told to the current playback, never marked as changed
    // by hand.
    void writeColour(int32_t channel, int32_t level);
    // The event of an application, recorded on the current playback.
    void recordPresetEvent(const QString &presetName, const QString &fixtureList, const QString &channelName,
                           int32_t overRideValue);
    // One preset file's records into a step: of playbacks that own the channel already (onlyOwnedBy
    // above 0, the listed fixtures) or of the current playback (the selected fixtures).
    void presetIntoStep(const QString &theFilename, const QString &setCurrentType, int theStepNumber,
                        int onlyOwnedBy, const QString &theFixtureList);
    void reportChaserFailure(const QString &reason) const;

    enum class RangeRule { BaseNameOrSafe, BaseName, WholeName };
    struct RangeMatch {
        bool found = false;
        int32_t from = 0, too = 0;
        QString name; // the range's name as the type stores it
    };
    // A range name looked for by one of the rules: the name with its blanks trimmed and, for the
    // first rule, its file-safe form too. A blank name finds nothing.
    struct RangeQuery {
        RangeQuery(const QString &propertyName, RangeRule rule);
        bool matches(const QString &stored) const;
        QString name, safe;
        RangeRule rule;
    };

    // One wanted channel of a fixture type: its position and, for a preset from the named ranges, the
    // range of the preset's name on it.
    struct PlannedChannel {
        int position = 0;
        RangeMatch range;
        QString propertyName;
    };
    std::vector<PlannedChannel> planChannels(int typeIndex, const QStringList &channels, const RangeQuery *range) const;
    // The records of a preset file: every patched fixture, each of its channels of those names (the
    // start of the preset's range, or the live level); the selected fixtures go into selectedList.
    std::vector<PresetFileEvent> presetRecords(const QString &presetName, const QStringList &channels, bool overRide,
                                               bool forceSelection, QString &selectedList);
    // Fills the record from the planned range; false when the type has no range of the preset's name.
    bool takeRange(const PlannedChannel &planned, PresetFileEvent &e);
    int32_t liveLevel(int32_t channel) const;

    // The fixture's type (an empty one for a slot without a type); nullptr outside 1 .. fixtureCount.
    const ClsFixture *profileOfFixture(int fixture) const;
    const ClsFixture &profileAt(int index) const;
    // Finds the range by the rule and sets lookupChannel, and lookupFixtureList when found.
    RangeMatch rangeWalk(int fixtureNumber, const QString &propertyName, const QString &theChannelType,
                         RangeRule rule);
    // The first range of the column that the query matches.
    static RangeMatch findRange(const ClsFixture &type, int column, const RangeQuery &query);
    // The first range of the column whose first and last levels are both at least theValue.
    static QString rangeNameForValue(const ClsFixture &type, int column, int32_t theValue);

    // One category through makeCustomPresetFile, or the Shutter files written here.
    Write generateCategory(Generated category);
    Write generateShutter();
    Write writeShutterPreset(const QString &name);
    // A preset written through makeCustomPresetFile and the path it went to (currentFilePath).
    Write generatePreset(const QString &name, const QString &buttonText, const QStringList &channels);
    // The last preset file of an earlier run is deleted only inside the seven generated folders.
    void deleteLastGeneratedFile();
    bool isGeneratedFolder(const QString &folder) const;
    bool isSelected(int fixture) const;
    QString fixtureNameOf(int fixture) const;

    static bool isColorChannelName(const QString &name);
    // Empties the collection for its next use; false, as always.
    static bool releaseCollection(QStringList &collection);
    // True when an item of the comma-separated list equals item (blanks trimmed). A leading comma of
    // the list becomes a blank in the caller's variable.
    static bool listContainsItem(QString &list, const QString &item);
    // One of positions 1 to 36 of the fixture's type has exactly this function name.
    bool fixtureHasChannelName(int fixture, const QString &channelName) const;

    PropertyNameCollection &collectionOf(Generated category);

    Console &m_console;
    ShowModel &m_show;
    LiveEdits &m_edits;           // the show's writer: every level a preset sets goes through it
    const ClsFixture m_noProfile; // what a fixture-type slot without a type reads as

    PropertyNameCollection colorPropertyCollection;
    PropertyNameCollection goboPropertyCollection;
    PropertyNameCollection shutterPropertyCollection;
    PropertyNameCollection beamPropertyCollection;
    PropertyNameCollection functionPropertyCollection;
    PropertyNameCollection rotationPropertyCollection;
    PropertyNameCollection speedPropertyCollection;
};
