/*
 * buildAcf writes a filled sample show, block after block, into one growing AcfBytes, whose small
 * writers settle byte order, text lengths and padding. The numbers beside its lines are the
 * layout's block numbers. Blocks follow each other without separators, so one value too many or
 * too few shifts everything after it. AcfShow sets the dimensions, and the channel and range
 * functions feed both the tables of the first 25 types and the extension for the rest.
 * emptyShowSize reaches its byte count by arithmetic alone, without running the writers.
 */
#pragma once
// Builds show files (.ACF) byte by byte from the record layout, independent of the console's own
// writer, so that the reader and writer are checked against the layout and not against each other.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <functional>

// Each call only appends, so the order of the calls is the order in the file. Numbers go out low
// byte first, negative ones in two's complement.
class AcfBytes
{
public:
    QByteArray bytes;

    // Only the low 8 bits are kept, so -1 becomes 0xFF.
    void u8(int v) { bytes.append(char(uint8_t(v))); }
    void i16(int v)
    {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    // The 64-bit parameter takes both negative numbers and the unsigned bit pattern f32 passes.
    // Only the low 32 bits are written: -30 gives E2 FF FF FF.
    void i32(int64_t v)
    {
        for (int s = 0; s < 32; s += 8)
            u8(int((v >> s) & 0xFF));
    }
    void f32(float v)
    {
        // The bits are copied, not the value converted: 10.5f is 0x41280000 and goes out as 00 00
        // 28 41.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        i32(bits);
    }
    // True is -1, the bytes FF FF, and not 1.
    void boolean(bool v) { i16(v ? -1 : 0); }
    // Latin-1 in the test texts is the same byte in Windows-1252.
    void text(const QString &v)
    {
        const QByteArray b = v.toLatin1();
        // The length counts the converted bytes in 16 bits, and no terminator follows: "none" is
        // 04 00 and four letters, an empty text just 00 00.
        i16(int(b.size()));
        bytes.append(b);
    }
    void fix(const QString &v, int n)
    {
        // Cutting to n bytes first keeps the padding count below from going negative, so a field
        // is exactly n bytes long whatever the text.
        QByteArray b = v.toLatin1().left(n);
        b.append(QByteArray(n - b.size(), ' '));
        bytes.append(b);
    }
    void zeros(int n) { bytes.append(QByteArray(n, '\0')); }
};

struct AcfShow {
    int universes = 1;
    int objects = 1;
    int extraTypes = 0; // fixture types beyond 25, written as the extension
    // Without the marker its 255 bytes are still written, as zeros, so the file keeps its length.
    bool marker = true;
};

// Type, channel and range all count from 1. An empty name also makes rangeFrom and rangeToo return
// 0, so a range added here gets its limits by itself.
inline QString rangeName(int type, int channel, int range)
{
    if (type == 1 && channel == 3 && range == 1)
        return QStringLiteral("Open");
    if (type == 1 && channel == 3 && range == 2)
        return QStringLiteral("Strobe \xE9t\xE9"); // é: a Windows-1252 byte above 0x7F
    if (type == 2 && channel == 1 && range == 1)
        return QStringLiteral("Left");
    // Range 50 is the last one a channel has, so the extension's range tables are filled up to
    // their final row.
    if (type > 25 && channel == 2 && range == 50)
        return QStringLiteral("Gobo %1").arg(type);
    return {};
}

// The number of names given for a type must agree with the channel count buildAcf writes for it: 3
// for type 1, 2 for type 2 and 2 for each extra type.
inline QString channelName(int type, int channel)
{
    static const char *led[] = {"red", "green", "dimmer"};
    if (type == 1 && channel <= 3)
        return QLatin1String(led[channel - 1]);
    if (type == 2 && channel <= 2)
        return channel == 1 ? QStringLiteral("pan") : QStringLiteral("tilt");
    if (type > 25 && channel <= 2)
        return channel == 1 ? QStringLiteral("dimmer") : QStringLiteral("gobo");
    return {};
}

// Start and end differ by range, and the start by channel too: type 1, channel 3, range 2 runs
// from 10 * 2 + 3 = 23 to 255 - 2 = 253.
inline int rangeFrom(int type, int channel, int range)
{
    return rangeName(type, channel, range).isEmpty() ? 0 : 10 * range + channel;
}

inline int rangeToo(int type, int channel, int range)
{
    return rangeName(type, channel, range).isEmpty() ? 0 : 255 - range;
}

inline QByteArray buildAcf(const AcfShow &show)
{
    const int n = 512 * show.universes;
    AcfBytes b;
    // k counts channels from 1 across all universes, so with two universes it runs on to 1024.
    const auto perChannel = [&](const std::function<void(int)> &write) {
        for (int k = 1; k <= n; ++k)
            write(k);
    };
    // QLatin1String keeps bytes such as \xF6 as they are. A plain char pointer turned into a
    // QString would be read as UTF-8, where that lone byte is not valid.
    const auto textOr = [](bool cond, const char *yes, const char *no) {
        return QLatin1String(cond ? yes : no);
    };
    perChannel([&](int k) { b.boolean(k % 2 == 0); });                                     // 1
    perChannel([&](int k) { b.text(k == 1 ? "dimmer" : k == n ? "pan" : "none"); });       // 2
    perChannel([&](int k) { b.boolean(k == 5); });                                         // 3
    perChannel([&](int k) { b.boolean(k == 7); });                                         // 4
    perChannel([&](int k) { b.i16(k); });                                                  // 5
    perChannel([&](int k) { b.boolean(k == 9); });                                         // 6
    perChannel([&](int k) { b.i32(k * 3); });                                              // 7
    perChannel([&](int k) { b.i32(k == 11 ? 40 : 0); });                                   // 8
    perChannel([&](int k) { b.boolean(k == 12); });                                        // 9
    perChannel([&](int k) { b.boolean(k == 13); });                                        // 10
    perChannel([&](int k) { b.text(textOr(k <= 3, "Wash Str\xF6m", "")); });               // 11
    perChannel([&](int k) { b.text(textOr(k <= 3, "LED Par", "none")); });                 // 12
    perChannel([&](int k) { b.i16(-k); });                                                 // 13
    perChannel([&](int k) { b.i16(k + 1); });                                              // 14
    perChannel([&](int k) { b.i32(k * 10); });                                             // 15
    perChannel([&](int k) { b.i32(-k); });                                                 // 16
    perChannel([&](int k) { b.text(textOr(k == 4, "pilot.DPC", "")); });                   // 17
    perChannel([&](int k) { b.text(textOr(k == 1, "Club\\Intro.ASQ", "")); });             // 18
    perChannel([&](int k) { b.text(k == 1 ? "Front Wash" : k == 2 ? "Back Wash" : ""); }); // 19
    perChannel([&](int k) { b.text(textOr(k % 100 == 0, "kept as read", "")); });          // 20
    perChannel([&](int k) { b.i16(k % 7); });                                              // 21
    // This block has 768 entries whatever the number of universes, running from -100 to 767 * 7 -
    // 100 = 5269.
    for (int i = 0; i < 768; ++i)                                                          // 22
        b.i32(i * 7 - 100);
    // The second value counts all used types: the two filled in below plus the extra ones.
    b.i16(2), b.i32(2 + show.extraTypes), b.i16(3), b.i16(4); // 23-26
    const auto types = [&](const std::function<void(int)> &write) {
        for (int t = 1; t <= 25; ++t)
            write(t);
    };
    types([&](int t) { b.boolean(t <= 2); });                                      // 27
    types([&](int t) { b.text(t == 1 ? "LED Par" : t == 2 ? "Scanner" : ""); });   // 28
    types([&](int t) { b.u8(t == 1 ? 3 : t == 2 ? 2 : 0); });                      // 29
    types([&](int t) { b.text(textOr(t == 1, "\\Fixture Icons\\par.ico", "")); }); // 30
    // The type varies fastest: channel 1 of all 25 types comes first, then channel 2. Blocks 32 to
    // 34 put the range outside that again, giving 50 * 32 * 25 = 40000 entries each.
    for (int c = 1; c <= 32; ++c)                                                  // 31
        types([&](int t) { b.text(channelName(t, c)); });
    for (int r = 1; r <= 50; ++r) // 32
        for (int c = 1; c <= 32; ++c)
            types([&](int t) { b.text(rangeName(t, c, r)); });
    for (int r = 1; r <= 50; ++r) // 33
        for (int c = 1; c <= 32; ++c)
            types([&](int t) { b.u8(rangeFrom(t, c, r)); });
    for (int r = 1; r <= 50; ++r) // 34
        for (int c = 1; c <= 32; ++c)
            types([&](int t) { b.u8(rangeToo(t, c, r)); });
    // Filling the first and the last of the 256 entries shows whether a reader covers the whole
    // table and stays in step to its end.
    for (int g = 1; g <= 256; ++g) // 35
        b.text(g == 1 ? "1,2" : g == 256 ? "2" : "");
    for (int g = 1; g <= 256; ++g) // 36
        b.text(g == 1 ? "All" : g == 256 ? "Last" : "");
    for (int p = 1; p <= 8; ++p) // 37
        b.text(textOr(p == 1, "Main", ""));
    for (int s = 1; s <= 256; ++s) // 38
        b.text(textOr(s == 3, "night.ASC", ""));
    for (int s = 1; s <= 256; ++s) // 39
        b.text(textOr(s == 2, "Chase", ""));
    perChannel([&](int k) { b.i16(k <= 2 ? 200 : 0); });                     // 40
    perChannel([&](int k) { b.i16(k <= 2 ? 180 : 0); });                     // 41
    perChannel([&](int k) { b.i16(k <= 2 ? 10 : 0); });                      // 42
    perChannel([&](int k) { b.i16(k <= 2 ? 20 : 0); });                      // 43
    types([&](int t) { b.i16(t == 1 ? 540 : 0); });                          // 44
    types([&](int t) { b.i16(t == 1 ? 270 : 0); });                          // 45
    types([&](int t) { b.i16(t == 2 ? 15 : 0); });                           // 46
    types([&](int t) { b.text(t == 1 ? "LED" : t == 2 ? "Scanner" : ""); }); // 47
    perChannel([&](int k) { b.i32(k == 1 ? 90 : 0); });                      // 48
    perChannel([&](int k) { b.i32(k == 1 ? 45 : 0); });                      // 49
    perChannel([&](int k) { b.i32(k == 1 ? -30 : 0); });                     // 50
    perChannel([&](int k) { b.i32(k == 1 ? 300 : 0); });                     // 51
    b.f32(10.5f), b.f32(3.25f), b.f32(20.0f);                                // 52
    // One object takes 558 bytes: two names of 255, the 4-byte number, 4 zeros, nine floats and 4
    // zeros.
    for (int o = 1; o <= show.objects; ++o) {                                // 53
        b.fix(QStringLiteral("Truss %1").arg(o), 255);
        b.fix(QStringLiteral("C:\\3dObjects\\truss.3ds"), 255);
        b.i32(0x004080FF);
        b.zeros(4);
        // The nine values differ within an object and between objects: object 1 has 2.5 to 14.5,
        // object 2 has 3.5 to 15.5.
        for (int f = 1; f <= 9; ++f)
            b.f32(float(f) * 1.5f + float(o));
        b.zeros(4);
    }
    for (const char *wall :
         {"brick.jpg", "left.jpg", "right.jpg", "back.jpg", "front.jpg", "floor.jpg"}) // 54
        b.fix(QLatin1String(wall), 256);
    b.zeros(52);
    perChannel([&](int k) { b.text(textOr(k <= 2, "Stage", "")); });     // 55
    perChannel([&](int k) { b.text(textOr(k == 1, "Stage", "")); });     // 56
    perChannel([&](int k) { b.text(textOr(k == 2, "YesMatrix", "")); }); // 57
    perChannel([&](int k) { b.i32(k == 2 ? 3 : 0); });                   // 58
    perChannel([&](int k) { b.i32(k == 2 ? 4 : 0); });                   // 59
    perChannel([&](int k) { b.text(textOr(k == 2, "Wall", "")); });      // 60
    // With no extra types not even the tag is written, and block 63 follows block 60 directly.
    if (show.extraTypes > 0) {                                           // 61, 62
        b.fix(QStringLiteral("more that 25 Light Classes"), 50);
        // The total is stored, not the number of records that follow: two extra types give 27.
        b.i32(25 + show.extraTypes);
        // Unlike the first 25 types, each extra one is written whole before the next, with names
        // in fixed fields of 255 bytes instead of length-prefixed texts. One record comes to
        // 420130 bytes.
        for (int t = 26; t <= 25 + show.extraTypes; ++t) {
            b.boolean(true);
            b.fix(QStringLiteral("Moving Head %1").arg(t), 255);
            b.u8(2);
            b.fix(QStringLiteral("\\Fixture Icons\\mh.ico"), 512);
            for (int c = 1; c <= 32; ++c)
                b.fix(channelName(t, c), 255);
            for (int r = 1; r <= 50; ++r)
                for (int c = 1; c <= 32; ++c)
                    b.fix(rangeName(t, c, r), 255);
            for (int r = 1; r <= 50; ++r)
                for (int c = 1; c <= 32; ++c)
                    b.u8(rangeFrom(t, c, r));
            for (int r = 1; r <= 50; ++r)
                for (int c = 1; c <= 32; ++c)
                    b.u8(rangeToo(t, c, r));
        }
    }
    // The closing part is 12 + 16 + 255 + 510 = 793 bytes, the figure emptyShowSize adds for block
    // 63.
    b.i32(n), b.i32(show.universes), b.i32(show.objects); // 63
    b.zeros(16);
    if (show.marker)
        b.fix(QStringLiteral("New Multi Universe Version"), 255);
    else
        b.zeros(255);
    b.zeros(510);
    return b.bytes;
}

// The size of a show with no fixtures, no types, no groups and no 3D objects, as the layout gives it.
inline qint64 emptyShowSize(int universes)
{
    // One universe comes to 219690 bytes: 98 for each of the 512 channels plus 169514 that do not
    // depend on them. Each further universe adds 50176.
    const qint64 n = 512 * universes;
    const qint64 none = 2 + 4; // "none" as TEXT
    const qint64 empty = 2;    // empty TEXT
    qint64 size = 0;
    size += 6 * 2 * n;                           // BOOL blocks 1, 3, 4, 6, 9, 10
    size += 4 * 2 * n;                           // I16 blocks 5, 13, 14, 21
    size += 4 * 4 * n;                           // I32 blocks 7, 8, 15, 16
    size += 2 * none * n;                        // blocks 2 and 12
    size += 5 * empty * n;                       // blocks 11, 17, 18, 19, 20
    size += 3072 + 2 + 4 + 2 + 2;                // 22 to 26
    size += 50 + 25 * empty + 25 + 25 * empty;   // 27 to 30
    // 800 is 32 channels of 25 types, 40000 is that times 50 ranges, and 80000 is the two one-byte
    // limit tables together.
    size += 800 * empty + 40000 * empty + 80000; // 31 to 34
    size += (256 + 256 + 8 + 256 + 256) * empty; // 35 to 39
    size += 4 * 2 * n;                           // 40 to 43
    size += 3 * 50 + 25 * empty;                 // 44 to 47
    size += 4 * 4 * n + 12;                      // 48 to 52
    // Six names of 256 bytes and the 52 zeros after them. Block 53 adds nothing here, as there are
    // no objects.
    size += 1588;                                // 54
    size += 4 * empty * n + 2 * 4 * n;           // 55 to 60
    size += 793;                                 // 63
    return size;
}
