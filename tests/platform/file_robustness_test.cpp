// Damaged stored data at the platform layer: INI files cut short or with bytes changed, and EEPROM
// images with wrong sizes, pointers and checksums. Nothing may crash, read out of bounds or lose what
// it was asked to keep; every run is seeded, so a failure repeats.
#include "SourcePaths.h"
#include "EepromImage.h"
#include "platform/FtdiEepromUserArea.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace
{

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The shipped start-up INI and one with everything an INI written by hand may hold.
std::vector<QByteArray> iniSamples()
{
    QByteArray shipped = readBytes(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/ruz.ini"));
    return {shipped,
            QByteArray("orphan=above every section\r\n"
                       "; a comment\r\n"
                       "[StartupConfig]\r\n"
                       "File = Demo.ACF\r\n"
                       "\r\n"
                       "[Window Positions]\r\n"
                       "Main=\"10,20,  300 , 400\"\r\n"
                       "Caf\xE9=Cr\xE8me 'br\xFB"
                       "l\xE9"
                       "e'\r\n"
                       "Empty=\r\n"
                       "[Broken\r\n"
                       "a=b=c\r\n"),
            QByteArray("[lf]\nkey=value\n\n[second]\nother = 'quoted'\n")};
}

// Loading any bytes gives an INI that answers every lookup, saves, and reads back the same; a value
// set on top survives the save.
void checkIni(const QString &path, const QByteArray &bytes, const char *what, int detail)
{
    SCOPED_TRACE(testing::Message() << what << " " << detail);
    writeBytes(path, bytes);
    IniFile ini(path);
    QString error;
    ASSERT_TRUE(ini.load(&error)) << error.toStdString();
    QStringList before;
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section))
            before << section + QLatin1Char('/') + key + QLatin1Char('=') + ini.value(section, key);
    for (const QString &line : before)
        EXPECT_LE(line.section(QLatin1Char('='), 1).size(), IniFile::MaxValueLength);

    ini.setValue(QStringLiteral("Robustness"), QStringLiteral("Probe"), QStringLiteral("kept\r\nwhole"));
    ASSERT_TRUE(ini.save(&error)) << error.toStdString();
    IniFile again(path);
    ASSERT_TRUE(again.load(&error));
    EXPECT_EQ(again.value(QStringLiteral("Robustness"), QStringLiteral("Probe")),
              QStringLiteral("kept  whole"));
    again.removeSection(QStringLiteral("Robustness"));
    QStringList after;
    for (const QString &section : again.sections())
        for (const QString &key : again.keys(section))
            after << section + QLatin1Char('/') + key + QLatin1Char('=') + again.value(section, key);
    EXPECT_EQ(after, before);
}

} // namespace

TEST(FileRobustness, IniCutAtEveryLengthLoadsAndKeepsItsLinesOnSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruz.ini"));
    for (const QByteArray &sample : iniSamples()) {
        ASSERT_FALSE(sample.isEmpty());
        for (qsizetype n = 0; n <= sample.size(); ++n) {
            const QByteArray cut = sample.left(n);
            checkIni(path, cut, "cut at", int(n));
            // A load and save that changes nothing gives the file back, with the line end it lacked.
            IniFile plain(path);
            writeBytes(path, cut);
            ASSERT_TRUE(plain.load());
            ASSERT_TRUE(plain.save());
            const QByteArray saved = readBytes(path);
            // A file without a line end yet gets the console's own, CRLF.
            const bool lf = cut.contains('\n') && !cut.contains("\r\n");
            const QByteArray end = lf ? QByteArray("\n") : QByteArray("\r\n");
            // A last line cut inside its CRLF ends in CR: it gets its whole line end.
            QByteArray expected = cut;
            if (!cut.isEmpty() && !cut.endsWith('\n')) {
                if (expected.endsWith('\r'))
                    expected.chop(1);
                expected += end;
            }
            EXPECT_EQ(saved, expected) << "cut at " << n;
        }
    }
}

TEST(FileRobustness, IniWithChangedBytesLoadsAndSavesWhatItRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruz.ini"));
    std::mt19937 random(1252);
    // The bytes that steer the parser, and some it must take as plain text.
    const char special[] = {'[', ']', '=', ';', '\r', '\n', '"', '\'', ' ', '\0', char(0x81), char(0xFF)};
    int run = 0;
    for (const QByteArray &sample : iniSamples()) {
        for (int i = 0; i < 120; ++i, ++run) {
            QByteArray bytes = sample;
            const int changes = 1 + int(random() % 3);
            for (int c = 0; c < changes; ++c) {
                const auto at = qsizetype(random() % uint32_t(bytes.size()));
                const char value = random() % 2 ? special[random() % sizeof special] : char(random());
                if (random() % 4 == 0)
                    bytes.insert(at, value);
                else
                    bytes[at] = value;
            }
            checkIni(path, bytes, "mutation", run);
        }
    }
    // One-shot reads of a damaged file give the default for what the file does not hold.
    writeBytes(path, QByteArray("\0\0[\xFF\r\r\n=\n", 9));
    EXPECT_EQ(
        IniFile::read(path, QStringLiteral("StartupConfig"), QStringLiteral("File"), QStringLiteral("x")),
        QStringLiteral("x"));
    EXPECT_TRUE(
        IniFile::write(path, QStringLiteral("StartupConfig"), QStringLiteral("File"), QStringLiteral("y")));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("StartupConfig"), QStringLiteral("File")),
              QStringLiteral("y"));
}

namespace
{

void reseal(QByteArray &image)
{
    if (image.size() < 4)
        return;
    const uint16_t sum = FtdiEepromUserArea::checksum(image);
    image[image.size() - 2] = char(sum & 0xFF);
    image[image.size() - 1] = char(sum >> 8);
}

// Whatever the image holds: a user area lies inside the image between the header and the checksum,
// and a write either changes nothing or only the user area and the checksum, leaving a valid image.
void checkImage(const QByteArray &image, const char *what, int detail)
{
    SCOPED_TRACE(testing::Message() << what << " " << detail << " (" << image.size() << " bytes)");
    const FtdiEepromUserArea::Location where = FtdiEepromUserArea::locate(image);
    if (where.valid()) {
        EXPECT_GE(where.start, 0x14);
        EXPECT_EQ(where.start % 2, 0);
        EXPECT_EQ(where.start + where.length, image.size() - 2);
    }
    FtdiEepromUserArea::checksumValid(image);
    for (const QByteArray &data : {QByteArray("0013"), QByteArray(1, '7'), QByteArray(300, 'x')}) {
        QByteArray patched = image;
        if (!FtdiEepromUserArea::patch(patched, data)) {
            EXPECT_EQ(patched, image);
            continue;
        }
        ASSERT_TRUE(where.valid());
        EXPECT_LE(data.size(), where.length);
        EXPECT_TRUE(FtdiEepromUserArea::checksumValid(patched));
        EXPECT_EQ(patched.mid(where.start, data.size()), data);
        for (int word : FtdiEepromUserArea::changedWords(image, patched)) {
            const bool inArea = word * 2 >= where.start && word * 2 < where.start + where.length;
            EXPECT_TRUE(inArea || word == image.size() / 2 - 1) << "word " << word;
        }
    }
}

} // namespace

TEST(FileRobustness, EepromImagesOfEverySizeAndPointerAreSafe)
{
    const QByteArray good = programmedImage();
    ASSERT_TRUE(FtdiEepromUserArea::locate(good).valid());
    for (int n = 0; n <= good.size() + 2; ++n) {
        QByteArray cut = good.left(n);
        cut.append(QByteArray(std::max(0, n - int(good.size())), '\0'));
        checkImage(cut, "cut at", n);
        reseal(cut);
        checkImage(cut, "cut and resealed at", n);
    }
    std::mt19937 random(93);
    for (int size : {0, 1, 2, 3, 4, 63, 64, 65, 96, 128, 200, 255, 256, 257, 512}) {
        for (int i = 0; i < 20; ++i) {
            QByteArray image(size, '\0');
            for (char &b : image)
                b = char(random());
            if (i % 2)
                reseal(image);
            checkImage(image, "random image", size * 100 + i);
        }
    }
    // The string pointers and lengths, set to every kind of value, with the checksum kept right.
    const int pointerBytes[] = {0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13};
    const uint8_t values[] = {0x00, 0x01, 0x7E, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
    int run = 0;
    for (int at : pointerBytes) {
        for (uint8_t v : values) {
            for (int size : {64, 128, 256}) {
                QByteArray image = good;
                image.resize(size, '\0');
                image[at] = char(v);
                reseal(image);
                checkImage(image, "pointer byte", run++);
            }
        }
    }
    for (int i = 0; i < 300; ++i) {
        QByteArray image = good;
        image[pointerBytes[random() % 6]] = char(random());
        image[pointerBytes[random() % 6]] = char(random());
        if (i % 3)
            reseal(image);
        checkImage(image, "two pointer bytes", i);
    }
}
