// The common CSV layout of codeplug tools: each line of another tool's list becomes the channel a
// user would have typed, or is named with what cannot be carried; our channels written in the
// layout come back unchanged.
#include "channels/ChannelCsv.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelTextValues.h"
#include "channels/CommonCsv.h"
#include "channels/Frequency.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Sixteen channels from 300 to 650 MHz, so location 17, 146.52 MHz and 700 MHz all fall outside,
// as the loss cases below expect; the random round trip also draws frequencies within exactly this
// range.
const TChannelLimits Uhf{16, 300.0, 650.0};

// The full title with the four digital-voice columns URCALL to DVCODE; every imported text here
// starts with it, and CommonCsv output must start with it too.
const QString Title = QStringLiteral(
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n");

// A channel as the editor leaves a typed one: beat shift and busy lockout "No".
TChannel Channel(double rx, double tx, const char* decode, const char* encode, int power = 1, int bandwidth = 0,
                 int scanAdd = 0)
{
    // Field order is rx, tx, decode, encode, power, bandwidth, scanAdd, then beat shift and busy
    // lockout, both fixed at 1. The defaults give power 1 and bandwidth 0, which the "High" and
    // "FM" lines expect. ScanAdd 1 is what a line skipped with "S" reads as.
    return {rx, tx, QString::fromLatin1(decode), QString::fromLatin1(encode), power, bandwidth, scanAdd, 1, 1};
}

// The Location, then the other columns up to Comment, then the four empty digital-voice columns.
QString Line(const char* location, const char* fields)
{
    // The fields end with the Comment column, which may be empty after a trailing comma, so the
    // four added commas make the 21 columns of the title. For example, Line("3", "CH1,...,5.0W,")
    // gives "3,CH1,...,5.0W,,,,,\n".
    return QStringLiteral("%1,%2,,,,\n").arg(QLatin1String(location), QLatin1String(fields));
}

std::string Describe(const std::vector<TCsvError>& errors)
{
    // Only used to print the losses in a failing assertion's message.
    return CsvErrorList(errors).toStdString();
}

TEST(CommonCsv, EachLineBecomesTheChannelItDescribes)
{
    struct Case {
        const char* name;
        const char* fields;  // Name to Comment
        TChannel expected;
    };
    // The tone columns are read only as the Tone mode calls for them. For Tone, rToneFreq is
    // encoded. For TSQL, cToneFreq is both encode and decode. For DTCS, DtcsCode serves both
    // directions. Of the polarity pair, the first letter goes with the transmitted code and the
    // second with the received one, and R becomes I. So "NR" with code 023 gives encode D023N and
    // decode D023I, and RxDtcsCode 754 is ignored. Under Cross, the receive code comes from
    // RxDtcsCode instead.
    const Case cases[] = {
        // Tone modes: encode is the transmitted tone, decode the receive squelch.
        {"no tone", "CH1,462.562500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,5.0W,",
         Channel(462.5625, 462.5625, "", "")},
        {"Tone", ",462.550000,,0.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
         Channel(462.55, 462.55, "", "67.0")},
        {"TSQL", ",462.550000,,0.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,5.00,,High,",
         Channel(462.55, 462.55, "100.0", "100.0")},
        {"DTCS, receive reversed", ",462.550000,,0.000000,DTCS,88.5,88.5,023,NR,754,Tone->Tone,FM,5.00,,High,",
         Channel(462.55, 462.55, "D023I", "D023N")},
        {"Cross Tone->Tone", ",462.550000,,0.000000,Cross,67.0,100.0,023,NN,023,Tone->Tone,FM,5.00,,High,",
         Channel(462.55, 462.55, "100.0", "67.0")},
        {"Cross Tone->DTCS", ",462.550000,,0.000000,Cross,67.0,100.0,023,NR,754,Tone->DTCS,FM,5.00,,High,",
         Channel(462.55, 462.55, "D754I", "67.0")},
        {"Cross DTCS->Tone", ",462.550000,,0.000000,Cross,67.0,100.0,023,RN,754,DTCS->Tone,FM,5.00,,High,",
         Channel(462.55, 462.55, "100.0", "D023I")},
        {"Cross DTCS->DTCS", ",462.550000,,0.000000,Cross,67.0,100.0,023,RR,754,DTCS->DTCS,FM,5.00,,High,",
         Channel(462.55, 462.55, "D754I", "D023I")},
        {"Cross ->Tone", ",462.550000,,0.000000,Cross,67.0,100.0,023,NN,754,->Tone,FM,5.00,,High,",
         Channel(462.55, 462.55, "100.0", "")},
        {"Cross ->DTCS", ",462.550000,,0.000000,Cross,67.0,100.0,023,RN,754,->DTCS,FM,5.00,,High,",
         Channel(462.55, 462.55, "D754N", "")},
        {"Cross Tone->", ",462.550000,,0.000000,Cross,67.0,100.0,023,NN,754,Tone->,FM,5.00,,High,",
         Channel(462.55, 462.55, "", "67.0")},
        {"Cross DTCS->", ",462.550000,,0.000000,Cross,67.0,100.0,023,RN,754,DTCS->,FM,5.00,,High,",
         Channel(462.55, 462.55, "", "D023I")},
        {"a code whose leading zero a spreadsheet dropped", ",462.550000,,0,DTCS,88.5,88.5,23,NN,23,Tone->Tone,FM,5,,High,",
         Channel(462.55, 462.55, "D023N", "D023N")},
        {"a tone without its decimal", ",462.550000,,0,Tone,100,88.5,023,NN,023,Tone->Tone,FM,5,,High,",
         Channel(462.55, 462.55, "", "100.0")},
        // Duplex.
        {"+", ",462.562500,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,", Channel(462.5625, 467.5625, "", "")},
        {"-", ",446.000000,-,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", Channel(446.0, 441.0, "", "")},
        {"split", ",462.550000,split,467.550000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
         Channel(462.55, 467.55, "", "")},
        {"off: receive only, so no tone is sent", ",462.550000,off,0.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,5.00,,High,",
         Channel(462.55, -1.0, "100.0", "")},
        // Mode, Skip, Power.
        {"NFM, not scanned, low power", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,Low,",
         Channel(462.55, 462.55, "", "", 0, 1, 1)},
        {"priority scan is scanned", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,P,Mid,",
         Channel(462.55, 462.55, "", "", 0)},
        {"empty columns take a new channel's values", ",462.550000,,,,,,,,,,,,,,",
         Channel(462.55, 462.55, "", "")},
        {"a quoted name with a comma", "\"Smith, J\",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,\"a, b\"",
         Channel(462.55, 462.55, "", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One line at location 3 after the title, so only that slot should be filled.
        const TCommonImport read = ReadCommonCsv(Title + Line("3", c.fields), Uhf);
        ASSERT_TRUE(read.Losses.empty()) << Describe(read.Losses);
        // Locations count from one in this list, so location 3 lands at index 2.
        ASSERT_TRUE(read.Channels[2].has_value());
        EXPECT_EQ(*read.Channels[2], c.expected);
        // Locations that no line names stay empty.
        EXPECT_FALSE(read.Channels[0].has_value());
    }
}

TEST(CommonCsv, WhatCannotBeCarriedIsNamedAndTheLineLeftOut)
{
    struct Case {
        const char* name;
        const char* location;
        const char* fields;
        const char* column;  // the column the loss names
    };
    // Each line has a single fault. "Location" is named for faults of the row itself: a short row,
    // an extra column from an unquoted comma, an unclosed quote, a location that is not a number,
    // or one beyond 16. The offset cases name "Offset" because "+200" gives 662.55 MHz and a split
    // of 146.52 MHz lies below 300 MHz. Both sit outside the model although the receive frequency
    // is fine.
    const Case cases[] = {
        {"AM", "1", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,High,", "Mode"},
        {"digital voice", "1", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,DV,5.00,,High,", "Mode"},
        {"beyond the model's channels", "17", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Location"},
        {"a location that is no number", "one", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Location"},
        {"above the model", "1", ",700.000000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Frequency"},
        {"below the model", "1", ",146.520000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Frequency"},
        {"off the raster", "1", ",462.563400,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Frequency"},
        {"finer than 10 Hz", "1", ",462.5500001,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Frequency"},
        {"a junk frequency", "1", ",462.55.1,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Frequency"},
        {"no frequency", "1", ",,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Frequency"},
        {"a junk offset", "1", ",462.550000,+,5MHz,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Offset"},
        {"an offset beyond the model", "1", ",462.550000,+,200,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Offset"},
        {"a split below the model", "1", ",462.550000,split,146.52,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Offset"},
        {"an unknown duplex", "1", ",462.550000,x,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Duplex"},
        {"an unknown tone mode", "1", ",462.550000,,0,DCS,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Tone"},
        {"an unknown cross mode", "1", ",462.550000,,0,Cross,88.5,88.5,023,NN,023,Tone->NFM,FM,5.00,,High,", "CrossMode"},
        {"a tone above 290 Hz", "1", ",462.550000,,0,TSQL,88.5,300.0,023,NN,023,Tone->Tone,FM,5.00,,High,", "cToneFreq"},
        {"a tone with two decimals", "1", ",462.550000,,0,Tone,88.55,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "rToneFreq"},
        {"a junk tone", "1", ",462.550000,,0,Tone,x,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "rToneFreq"},
        {"a code that is not octal", "1", ",462.550000,,0,DTCS,88.5,88.5,089,NN,023,Tone->Tone,FM,5.00,,High,", "DtcsCode"},
        {"a code of four digits", "1", ",462.550000,,0,Cross,88.5,88.5,023,NN,0234,->DTCS,FM,5.00,,High,", "RxDtcsCode"},
        {"a polarity of one letter", "1", ",462.550000,,0,DTCS,88.5,88.5,023,N,023,Tone->Tone,FM,5.00,,High,", "DtcsPolarity"},
        {"a polarity letter that is neither", "1", ",462.550000,,0,DTCS,88.5,88.5,023,NI,023,Tone->Tone,FM,5.00,,High,", "DtcsPolarity"},
        {"an unknown skip", "1", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,X,High,", "Skip"},
        {"an unknown power", "1", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,lots,", "Power"},
        {"negative watts", "1", ",462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,-5W,", "Power"},
        {"a short row", "1", ",462.550000,,0,,88.5", "Location"},
        {"a comma in an unquoted name", "1", "Smith, J,462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Location"},
        {"a quote never closed", "1", "\"Smith,462.550000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,", "Location"},
    };
    // A sound line at location 2, put after every faulty one to show that a loss drops only its
    // own line.
    const QString good = Line("2", ",462.562500,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCommonImport read = ReadCommonCsv(Title + Line(c.location, c.fields) + good, Uhf);
        ASSERT_EQ(read.Losses.size(), 1u) << Describe(read.Losses);
        EXPECT_EQ(read.Losses[0].Line, 2);
        EXPECT_EQ(read.Losses[0].Column, c.column) << Describe(read.Losses);
        // Location 1 is the faulty line, so its slot stays empty.
        EXPECT_FALSE(read.Channels[0].has_value());
        // Location 2, from the sound line that follows.
        EXPECT_TRUE(read.Channels[1].has_value()) << "the rest is taken";
    }
}

TEST(CommonCsv, EveryFaultOfALineAndEveryLineIsNamed)
{
    const TCommonImport read = ReadCommonCsv(
        Title + Line("1", ",700,,0,Tone,400,88.5,023,NN,023,Tone->Tone,AM,5.00,,High,")
            + Line("2", ",462.55,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,")
            + Line("2", ",462.575,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,"),
        Uhf);
    std::vector<std::pair<int, QString>> named;
    for (const TCsvError& loss : read.Losses)
        named.emplace_back(loss.Line, loss.Column);
    const std::vector<std::pair<int, QString>> expected = {
        {2, "Frequency"}, {2, "rToneFreq"}, {2, "Mode"}, {4, "Location"}};
    EXPECT_EQ(named, expected) << Describe(read.Losses);
    // The first line to name location 2 is kept, which the Rx of 462.55 rather than 462.575
    // confirms.
    ASSERT_TRUE(read.Channels[1].has_value()) << "the first line of a location is taken";
    EXPECT_EQ(read.Channels[1]->Rx, 462.55);
}

TEST(CommonCsv, TheHigherOfTwoPowersIsHigh)
{
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        int firstPower;
        int secondPower;
    };
    // Power is judged across the whole list. With watts, the higher value reads as 1 and the lower
    // as 0, and two equal values both read as 1. With names, "Low", "L" and "Low2" read as 0
    // against "High" or "H".
    const Case cases[] = {
        {"watts", "5.0W", "1.0W", 1, 0},
        {"watts in either order", "0.5W", "4W", 0, 1},
        {"the same watts", "2.0W", "2.0W", 1, 1},
        {"names", "Low", "High", 0, 1},
        {"short names", "L", "H", 0, 1},
        {"numbered names", "Low2", "High", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary from toLatin1 lives until the end of the return statement, so the pointer
        // stays valid while Line builds the text.
        const auto line = [](const char* location, const char* power) {
            return Line(location, QStringLiteral(",462.55,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,%1,")
                                      .arg(QLatin1String(power)).toLatin1().constData());
        };
        const TCommonImport read = ReadCommonCsv(Title + line("1", c.first) + line("2", c.second), Uhf);
        ASSERT_TRUE(read.Losses.empty()) << Describe(read.Losses);
        // Indexes 0 and 1 are locations 1 and 2.
        EXPECT_EQ(read.Channels[0]->Power, c.firstPower);
        EXPECT_EQ(read.Channels[1]->Power, c.secondPower);
    }
}

TEST(CommonCsv, AListCountingFromZeroMovesUpByOne)
{
    // A row in full: an empty Location slot to be filled, an empty Name, then everything up to the
    // four empty digital-voice columns.
    const QString rest = QStringLiteral(",,462.55,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n");
    // A list holding location 0 is shifted up by one, so locations 0, 1, 15 and 16 become channels
    // 1, 2, 16 and 17. Channel 17 does not fit the model's 16.
    const TCommonImport read = ReadCommonCsv(Title + "0" + rest + "1" + rest + "15" + rest + "16" + rest, Uhf);
    ASSERT_EQ(read.Losses.size(), 1u) << Describe(read.Losses);
    EXPECT_EQ(read.Losses[0].Line, 5) << "location 16 would be channel 17";
    for (int channel : {1, 2, 16})
        EXPECT_TRUE(read.Channels[size_t(channel - 1)].has_value()) << channel;
    // Channel 3 was never named, since locations 2 to 14 are absent.
    EXPECT_FALSE(read.Channels[2].has_value());
}

TEST(CommonCsv, NamesCommentsAndStepsAreNotedNotLost)
{
    const TCommonImport read = ReadCommonCsv(
        Title + Line("1", "Gate,462.55,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,")
            + Line("2", "Yard,462.575,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,back lot")
            + Line("3", "Dock,462.6,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,High,")
            + Line("5", "Gate,462.625,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,High,"),
        Uhf);
    EXPECT_TRUE(read.Losses.empty()) << Describe(read.Losses);
    const QStringList expected = {"Name: not kept by the channels, lines 2-5",
                                  "Comment: not kept by the channels, line 3",
                                  "TStep: not kept by the channels, lines 2-3"};
    EXPECT_EQ(read.Notes, expected);
    // Location 5 lands at index 4 even though location 4 is missing.
    EXPECT_TRUE(read.Channels[4].has_value());
}

TEST(CommonCsv, TheLayoutIsKnownByItsTitleLine)
{
    struct Case {
        const char* name;
        QString text;
        bool common;
    };
    // The title alone decides the layout. It is accepted with or without the digital-voice
    // columns, with CRLF endings and with quoted titles. A title cut after Tone, our own layout's
    // empty table, and an empty text are all rejected.
    const Case cases[] = {
        {"with the digital-voice columns", Title, true},
        {"without them", "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                         "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\r\n1,,462.55",
         true},
        {"quoted titles", "\"Location\",\"Name\",\"Frequency\",\"Duplex\",\"Offset\",\"Tone\",\"rToneFreq\","
                          "\"cToneFreq\",\"DtcsCode\",\"DtcsPolarity\",\"RxDtcsCode\",\"CrossMode\",\"Mode\",\"TStep\","
                          "\"Skip\",\"Power\",\"Comment\"\n",
         true},
        {"a column missing", "Location,Name,Frequency,Duplex,Offset,Tone\n", false},
        {"our own layout", ChannelsCsv({}), false},
        {"nothing", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCommonCsv(c.text), c.common);
    }
}

TEST(CommonCsv, ChannelsAreWrittenInTheModeThatHoldsTheirTones)
{
    struct Case {
        const char* name;
        TChannel channel;
        const char* line;
    };
    // The writer chooses the mode that holds the channel's tones. Encode only gives Tone in
    // rToneFreq. Equal CTCSS tones give TSQL in cToneFreq. Two polarities of one code give DTCS
    // with "NR". Anything else gives Cross, with DtcsCode for the sent code and RxDtcsCode for the
    // received one. Unused tone columns get 88.5, 023, NN and Tone->Tone. A Tx of -1 is written as
    // "off" with offset 0. TStep here is 6.25 for 462.5625 and 467.5625 and 5.00 for 462.55.
    const Case cases[] = {
        {"no tone", Channel(462.55, 462.55, "", ""),
         ",,462.550000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
        {"Tone", Channel(462.55, 462.55, "", "67.0", 0, 1, 1),
         ",,462.550000,,0.000000,Tone,67.0,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,Low,,,,,"},
        {"TSQL", Channel(462.5625, 467.5625, "100.0", "100.0"),
         ",,462.562500,+,5.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,6.25,,High,,,,,"},
        {"DTCS with two polarities", Channel(467.5625, 462.5625, "D023I", "D023N"),
         ",,467.562500,-,5.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,FM,6.25,,High,,,,,"},
        {"two CTCSS tones", Channel(462.55, 462.55, "100.0", "67.0"),
         ",,462.550000,,0.000000,Cross,67.0,100.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,"},
        {"two codes", Channel(462.55, 462.55, "D754I", "D023N"),
         ",,462.550000,,0.000000,Cross,88.5,88.5,023,NR,754,DTCS->DTCS,FM,5.00,,High,,,,,"},
        {"receive tone only", Channel(462.55, -1.0, "D754N", ""),
         ",,462.550000,off,0.000000,Cross,88.5,88.5,023,NN,754,->DTCS,FM,5.00,,High,,,,,"},
        {"code sent, tone received", Channel(462.55, 462.55, "67.0", "D023I"),
         ",,462.550000,,0.000000,Cross,88.5,67.0,023,RN,023,DTCS->Tone,FM,5.00,,High,,,,,"},
        {"code sent only", Channel(462.55, 462.55, "", "D023N"),
         ",,462.550000,,0.000000,Cross,88.5,88.5,023,NN,023,DTCS->,FM,5.00,,High,,,,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One channel in a 16-slot table; empty slots must write no line at all.
        std::vector<std::optional<TChannel>> channels(16);
        channels[6] = c.channel;
        // Index 6 is written as location 7, and the Name column stays empty.
        EXPECT_EQ(CommonCsv(channels), Title + "7" + QLatin1String(c.line) + "\n");
    }
}

// A random channel of values both layouts hold: on the raster within the model's limits, CTCSS
// tones from 30.0 to 290.0 Hz, octal codes either way, beat shift and busy lockout as a new channel
// has them (the common layout has no column for them).
TChannel RandomChannel(std::mt19937& random)
{
    // Gives an int from 0 to count - 1.
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    // Units are 10 Hz, with 100000 per MHz. A step of 500 or 625 units is a 5 or 6.25 kHz raster
    // between 300 and 650 MHz, both ends included. For example, 6.25 kHz with pick 3 gives
    // 30001875 units, which is 300.01875 MHz.
    const auto frequency = [&] {
        const int step = pick(2) == 0 ? 500 : 625;
        const int steps = (65000000 - 30000000) / step;
        return (30000000 + pick(steps + 1) * step) / 100000.0;
    };
    const auto tone = [&]() -> QString {
        switch (pick(3)) {
        case 0: return {};
        // 300 to 2900 tenths, so 30.0 to 290.0 Hz with one decimal.
        case 1: return QString::number((300 + pick(2601)) / 10.0, 'f', 1);
        // A code from 0 to 0777, printed as three octal digits padded with zeros, so 19 gives
        // "023", followed by N or I. The first arg fills %1 and the second fills %2.
        default: return QStringLiteral("D%1%2").arg(pick(0777 + 1), 3, 8, QChar(u'0')).arg(QChar(pick(2) ? u'N' : u'I'));
        }
    };
    TChannel channel;
    channel.Rx = frequency();
    const int tx = pick(4);
    // One channel in four only receives, one in four is simplex, and the rest transmit on a second
    // random frequency.
    channel.Tx = tx == 0 ? -1.0 : tx == 1 ? channel.Rx : frequency();
    channel.Decode = tone();
    // A receive-only channel gets no encode, as the "off" import yields none. Otherwise one
    // channel in three sends its own decode tone, which exercises TSQL and DTCS.
    channel.Encode = channel.Tx < 0 ? QString() : pick(3) == 0 ? channel.Decode : tone();
    channel.Power = pick(2);
    channel.Bandwidth = pick(2);
    channel.ScanAdd = pick(2);
    channel.BeatShift = 1;
    channel.BusyLockout = 1;
    return channel;
}

TEST(CommonCsv, OurChannelsGoThroughTheCommonLayoutAndComeBackUnchanged)
{
    // A fixed seed, so every run checks the same 300 tables.
    std::mt19937 random(640);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::optional<TChannel>> channels(size_t(Uhf.ChannelCount));
        // About three slots in four are filled; the rest stay empty to test gaps in the locations.
        for (std::optional<TChannel>& channel : channels)
            if (random() % 4 != 0)
                channel = RandomChannel(random);
        const QString ours = ChannelsCsv(channels);

        // Reading our own CSV first means the common writer gets channels exactly as our reader
        // yields them.
        const TChannelImport fromOurs = ReadChannelCsv(ours, Uhf, TChannelTexts::BuiltIn());
        ASSERT_TRUE(fromOurs.Errors.empty()) << Describe(fromOurs.Errors);
        const QString common = CommonCsv(fromOurs.Channels);
        const TCommonImport back = ReadCommonCsv(common, Uhf);

        ASSERT_TRUE(back.Losses.empty()) << Describe(back.Losses) << "\n" << common.toStdString();
        // The writer leaves Name and Comment empty, so any note other than TStep would mean a
        // column was filled.
        for (const QString& note : back.Notes)
            EXPECT_TRUE(note.startsWith("TStep:")) << note.toStdString() << ": only the tuning step is noted";
        // Compared as text in our own layout against the text we started from.
        ASSERT_EQ(ChannelsCsv(back.Channels), ours) << common.toStdString();
    }
}

} // namespace
