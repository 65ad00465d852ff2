// The starter library under data/Fixtures is made by our own writer from the table below, with a
// maker's logo drawn here and a small DDL text profile to import. The test checks every shipped
// file against what the writer makes now and reads each one back through the editor's loaders. To
// (re)write the files, run this test with CALVERO_WRITE_STARTER_LIBRARY=1 set.
#include "SourcePaths.h"
#include "ProfileTestKit.h"
#include "profiles/FixtureLibraryBrowser.h"
#include "profiles/FixtureProfileFile.h"
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// Both ends are inclusive, so a neighbour starts one higher: 0 to 7 is followed by 8 to 15. Ranges
// may leave gaps.
struct Range {
    const char *name;
    int from, to;
};
// The ranges may be empty, as for pan and tilt; the channel then gets its name in the profile but
// no range rows.
struct Channel {
    const char *function;
    std::vector<Range> ranges;
};
// The table fills this by position, so the order of the fields matters: swapping beam, pan and
// tilt would still compile and put the wrong numbers into the files. The order of the channels is
// the order in which they are written.
struct Profile {
    const char *maker;
    const char *name;
    const char *fixtureType;
    const char *beam, *pan, *tilt;
    std::vector<Channel> channels;
    const char *icon; // below images/Fixture Icons (its pictures: starter_icons_test.cpp)
};

// The range of a fader that runs its whole travel: named by the levels it takes, 0 to 255.
const std::vector<Range> fullRange = {{"0 to 255", 0, 255}};
// The name "open" comes back between the effects. That is allowed because ranges are stored by row
// number and not looked up by name.
const std::vector<Range> shutter = {
    {"closed", 0, 7}, {"open", 8, 15}, {"strobe slow to fast", 16, 131}, {"open", 132, 139},
    {"pulse slow to fast", 140, 181}, {"open", 182, 189}, {"random strobe", 190, 231}, {"open", 232, 255}};
// Colour names are colour numbers (red in the low byte), so the editor shows them in colour.
const std::vector<Range> colourWheel = {
    {"16777215", 0, 9},   {"255", 10, 19},      {"65280", 20, 29},    {"16711680", 30, 39},
    {"65535", 40, 49},    {"16711935", 50, 59}, {"16776960", 60, 69}, {"33023", 70, 79},
    {"rainbow slow to fast", 128, 191}, {"rainbow fast to slow", 192, 255}};
// Levels 56 to 63 belong to no range here, just as 80 to 127 belong to none on the colour wheel.
const std::vector<Range> goboWheel = {
    {"open", 0, 7},       {"dots", 8, 15},      {"star", 16, 23},    {"ring", 24, 31},
    {"triangle", 32, 39}, {"bars", 40, 47},     {"spiral", 48, 55},  {"shake slow to fast", 64, 127},
    {"scroll slow to fast", 128, 255}};
// Used for two channels of the moving head, the gobo rotation and the prism rotation, so a change
// here alters both.
const std::vector<Range> goboRotation = {{"stop", 0, 3}, {"clockwise fast to slow", 4, 127},
                                         {"stop", 128, 131}, {"counter clockwise slow to fast", 132, 255}};
const std::vector<Range> prism = {{"off", 0, 127}, {"3 facet prism", 128, 255}};

// Built once, on the first call, and returned by reference. Each channel holds its own copy of the
// range lists above. Changing an entry changes the expected bytes, so the shipped files must then
// be written again.
const std::vector<Profile> &starterLibrary()
{
    static const std::vector<Profile> library = {
        {"Generic", "Dimmer 1ch", "Par 64", "20", "0", "0", {{"dimmer", fullRange}}, "Par Can.png"},
        {"Generic", "RGB Par 3ch", "LED", "40", "0", "0",
         {{"red", fullRange}, {"green", fullRange}, {"blue", fullRange}},
         "LED Par.png"},
        {"Generic", "RGBW Par 6ch", "LED", "40", "0", "0",
         {{"dimmer", fullRange}, {"red", fullRange}, {"green", fullRange}, {"blue", fullRange},
          {"white", fullRange}, {"strobe rate", {{"no strobe", 0, 9}, {"strobe slow to fast", 10, 255}}}},
         "LED Par.png"},
        {"Generic", "Strobe 2ch", "Strobe", "40", "0", "0",
         {{"strobe intensity", fullRange}, {"strobe rate", {{"flash slow to fast", 0, 255}}}},
         "Strobe.png"},
        {"Generic", "Fog Machine 1ch", "Fog Machine", "0", "0", "0",
         {{"fog", {{"off", 0, 9}, {"fog low to high", 10, 255}}}},
         "Fog Machine.png"},
        {"Stagecraft", "Spot 250 Moving Head 14ch", "Moving Yoke", "20", "540", "270",
         {{"pan", {}}, {"panfine", {}}, {"tilt", {}}, {"tiltfine", {}},
          {"m speed", {{"fast to slow", 0, 255}}}, {"dimmer", fullRange}, {"shutter", shutter},
          {"color", colourWheel}, {"gobo", goboWheel}, {"gobo rotation", goboRotation}, {"prism", prism},
          {"prism rotate", goboRotation}, {"focus", {{"near to far", 0, 255}}},
          {"control", {{"none", 0, 199}, {"reset", 200, 209}, {"none", 210, 255}}}},
         "Moving Head.png"},
        {"Stagecraft", "Scanner 6ch", "Moving Mirror", "16", "190", "170",
         {{"pan", {}}, {"tilt", {}}, {"color", colourWheel}, {"gobo", goboWheel}, {"shutter", shutter},
          {"dimmer", fullRange}},
         "Scanner.png"},
    };
    return library;
}

// The maker is the folder and the profile name the file, as in Fixtures/Generic/Dimmer 1ch.FIX.
// Renaming either in the table therefore moves the file.
QString libraryFile(const Profile &p)
{
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Fixtures/%1/%2.FIX")
        .arg(QLatin1String(p.maker), QLatin1String(p.name));
}

// Turns one table entry into the editor's save data and lets the production writer build the
// bytes. Texts go into ProfileSaveData, ranges into the ClsFixture it points to, so a change in
// the writer shows up as a difference from the shipped files.
QByteArray generate(const Profile &p)
{
    ClsFixture fixture;
    ProfileSaveData data;
    data.name = QLatin1String(p.name);
    data.channelCountText = QString::number(p.channels.size());
    data.beamAngle = QLatin1String(p.beam);
    data.panRange = QLatin1String(p.pan);
    data.tiltRange = QLatin1String(p.tilt);
    data.fixtureType = QLatin1String(p.fixtureType);
    // Only a pointer is stored, so the fixture must outlive the build call below. The ranges set
    // after this line still reach the writer through it.
    data.profile = &fixture;
    fixture.iconpath = QStringLiteral("\\Fixture Icons\\") + QLatin1String(p.icon);
    // Rows and columns count from 1 and channel k uses column k + 1. For the RGBW par the strobe
    // rate is channel 6, so its range "strobe slow to fast" lands in row 2, column 7, with from 10
    // and to 255.
    for (size_t k = 1; k <= p.channels.size(); ++k) {
        const Channel &c = p.channels[k - 1];
        data.channelNames << QLatin1String(c.function);
        for (size_t r = 1; r <= c.ranges.size(); ++r) {
            fixture.setProperties(int(r), int(k) + 1, QLatin1String(c.ranges[r - 1].name));
            fixture.setFrom(int(r), int(k) + 1, int16_t(c.ranges[r - 1].from));
            fixture.setToo(int(r), int(k) + 1, int16_t(c.ranges[r - 1].to));
        }
    }
    ProfileFailure failure;
    const auto bytes = FixtureProfileFile::build(data, &failure);
    // On failure the reason is reported here and an empty array is returned. The caller's size
    // check then stops its test, as a profile has at least one record.
    EXPECT_TRUE(bytes) << failure.description.toStdString();
    return bytes.value_or(QByteArray());
}

} // namespace

// The logo of one maker: a lamp throwing a beam over three colour bars (no text: fonts differ
// between machines, the picture must not).
QImage drawnLogo()
{
    QImage image(180, 60, QImage::Format_RGB32);
    image.fill(QColor(28, 32, 44));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 90));
    p.drawPolygon(QPolygonF({QPointF(22, 26), QPointF(172, 6), QPointF(172, 46)}));
    p.setBrush(QColor(90, 96, 110));
    // Drawn after the beam so that it covers the beam's tip at (22, 26), which lies inside this
    // circle of radius 12 around (18, 26).
    p.drawEllipse(QPointF(18, 26), 12, 12);
    const QColor bars[] = {QColor(220, 40, 40), QColor(40, 180, 70), QColor(50, 90, 220)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(bars[i]);
        // The bars start at x 60, 100 and 140 and are 34 wide, leaving gaps of 6. The last one
        // ends at 174, inside the 180 wide picture.
        p.drawRect(QRectF(60 + i * 40, 50, 34, 6));
    }
    return image;
}

QString logoFile()
{
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Fixtures/Stagecraft/logo.jpg");
}

// A small scanner written as a DDL text profile, with Windows line ends.
const char *const ddlSample[] = {
    "; Sample DDL profile: a six-channel scanner",
    ";[PanRange]=170",
    ";[TiltRange]=110",
    ";[BeamAngle]=14",
    "device Sample Scanner 6ch",
    "trait pan",
    "channel 1",
    "size 8bit",
    "trait tilt",
    "channel 2",
    "size 8bit",
    "trait color",
    "channel 3",
    "type indexed",
    "index white,0",
    "index red,16",
    "index green,32",
    "index blue,48",
    "index yellow,64",
    "index sunset,80 ;[color:hex]=0080FF",
    "trait gobo",
    "channel 4",
    "type indexed",
    "index open,0",
    "index dots,16",
    "index star,32",
    "trait shutter",
    "channel 5",
    "type indexed",
    "index closed,0",
    "index open,8",
    "index strobe,128",
    "trait dimmer",
    "channel 6",
    "type indexed",
    "index full on,255",
};

QString ddlSampleFile()
{
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Fixtures/DDL's/Sample Scanner 6ch.ddl");
}

// Each line gets its \r\n, the last one too, so the file ends with a line break.
QByteArray ddlSampleBytes()
{
    QByteArray bytes;
    for (const char *line : ddlSample)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// Compares byte for byte, so any change to the table or the writer makes this fail until the files
// are written again. In write mode the new file is read back through the same comparison.
TEST(StarterLibrary, ShippedFilesAreWhatOurWriterMakes)
{
    const bool write = qEnvironmentVariableIsSet("CALVERO_WRITE_STARTER_LIBRARY");
    for (const Profile &p : starterLibrary()) {
        SCOPED_TRACE(p.name);
        const QByteArray bytes = generate(p);
        // A profile has one record more than it has channels: two for the one-channel dimmer,
        // fifteen for the moving head. Checked before writing, so a failed build never replaces a
        // shipped file.
        ASSERT_EQ(bytes.size(), qsizetype(p.channels.size() + 1) * FixtureProfileRecord::Size);
        if (write) {
            QDir().mkpath(QFileInfo(libraryFile(p)).path());
            writeAll(libraryFile(p), bytes);
        }
        EXPECT_EQ(readAll(libraryFile(p)), bytes);
    }
}

TEST(StarterLibrary, EveryProfileLoadsForPatching)
{
    for (const Profile &p : starterLibrary()) {
        SCOPED_TRACE(p.name);
        // A fresh kit for each profile keeps messages and opened patches from adding up; the check
        // for exactly one opened patch depends on it.
        ProfileTestKit kit;
        kit.editor.commands().loadFixtureSub(libraryFile(p));
        EXPECT_TRUE(kit.prompter.messages().isEmpty()) << kit.prompter.lastMessage().toStdString();
        ASSERT_EQ(kit.patch.opened.size(), 1u);
        EXPECT_EQ(kit.editor.txtFields[1], QLatin1String(p.name));
        EXPECT_EQ(kit.editor.comboFixtureType, QLatin1String(p.fixtureType));
        // The grid counts rows from 0, unlike the ranges in generate, so channel 1 of the profile
        // is row 0 here.
        for (size_t k = 0; k < p.channels.size(); ++k)
            EXPECT_EQ(kit.editor.LoadLightGrid[k].function, QLatin1String(p.channels[k].function));
    }
    ProfileTestKit kit;
    const QDir fixtures(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Fixtures"));
    // The whole list is compared, so an additional folder fails as well as an absent one. A new
    // maker has to be added here in sorted place.
    EXPECT_EQ(fixtures.entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"DDL's", "Generic", "Stagecraft"}));
}

// Checks the picture itself first and then that the browser finds it for the right maker.
TEST(StarterLibrary, OneMakerShowsItsLogo)
{
    const QImage logo = drawnLogo();
    if (qEnvironmentVariableIsSet("CALVERO_WRITE_STARTER_LIBRARY")) {
        ASSERT_TRUE(logo.save(logoFile(), "JPG", 95));
    }
    // JPEG is lossy and its coder may differ between systems: compared with a small tolerance.
    const QImage shipped = QImage(logoFile()).convertToFormat(QImage::Format_RGB32);
    // A logo that can't be loaded has size zero and stops the test here, before its pixels are
    // read.
    ASSERT_EQ(shipped.size(), logo.size());
    long long total = 0;
    int worst = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const QRgb a = logo.pixel(x, y), b = shipped.pixel(x, y);
            for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                total += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    // The mean difference per colour value. With 180 by 60 pixels and three colours there are
    // 32400 values, so the total must stay below 162000. This catches a shift over the whole
    // picture that no single pixel would reveal.
    EXPECT_LT(double(total) / (logo.width() * logo.height() * 3), 5.0) << "run with CALVERO_WRITE_STARTER_LIBRARY=1";
    // Single values may be off by up to 127, since JPEG smears hard edges such as those of the
    // bars; the mean above keeps such pixels rare.
    EXPECT_LT(worst, 128);

    ProfileTestKit kit;
    ProfileEditorModel editor(kit.show, kit.prompter, kit.hooks, QStringLiteral(CALVERO_SOURCE_DATA_DIR));
    editor.browser().cmdSelectManufacturer_ItemClick(QStringLiteral("Stagecraft"));
    EXPECT_EQ(editor.browser().cmdSelectManufacturerPicture, logoFile());
    // Chosen after the maker with a logo on purpose: the picture path must be cleared, not left
    // over from the previous choice.
    editor.browser().cmdSelectManufacturer_ItemClick(QStringLiteral("Generic"));
    EXPECT_TRUE(editor.browser().cmdSelectManufacturerPicture.isEmpty());
}

TEST(StarterLibrary, TheDdlSampleImportsWhole)
{
    if (qEnvironmentVariableIsSet("CALVERO_WRITE_STARTER_LIBRARY")) {
        QDir().mkpath(QFileInfo(ddlSampleFile()).path());
        writeAll(ddlSampleFile(), ddlSampleBytes());
    }
    // The line ends count too, so a copy of the sample with bare \n fails here.
    EXPECT_EQ(readAll(ddlSampleFile()), ddlSampleBytes());

    ProfileTestKit kit;
    // The scripted prompter hands this out as the chosen file, so it must be queued before the
    // import asks for one.
    kit.prompter.files.push_back(ddlSampleFile());
    ASSERT_TRUE(kit.editor.commands().importDDLClick_Click());
    EXPECT_TRUE(kit.prompter.messages().isEmpty());
    EXPECT_EQ(kit.editor.txtFields[1], QStringLiteral("Sample Scanner 6ch"));
    QStringList functions;
    for (const auto &row : kit.editor.LoadLightGrid)
        functions << row.function;
    EXPECT_EQ(functions, (QStringList{"pan", "tilt", "color", "gobo", "shutter", "dimmer"}));
    // These come from the sample's first lines, such as ;[PanRange]=170. They start with a
    // semicolon like a comment, yet the importer must read them.
    EXPECT_EQ((QStringList{kit.editor.txtPanRange, kit.editor.txtTiltRange, kit.editor.txtBeamAngle}),
              (QStringList{"170", "110", "14"}));
    const ClsFixture &p = kit.editor.currentProfile();
    // Column 4 is channel 3, the colour wheel, and row 2 its second index, "red". The importer has
    // turned the name into the colour number 255, with red in the low byte.
    EXPECT_EQ(p.properties(2, 4), QStringLiteral("255"));
    // "sunset" is the sixth index and carries its colour in the trailing [color:hex] tag. That
    // tag's text is stored in place of the name, as written and not converted to a decimal number.
    EXPECT_EQ(p.properties(6, 4), QStringLiteral("0080FF"));
    EXPECT_EQ(p.properties(1, 7), QStringLiteral("full on"));
    // Channel 6 has a single index that starts at 255, so its first row must begin there and not
    // at 0.
    EXPECT_EQ(p.from(1, 7), 255);
}
