// The channel table as a CSV file: what Export writes, Import takes back unchanged, in whatever
// encoding a spreadsheet saved it.
#include "channels/ChannelCsv.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelTextValues.h"
#include "channels/CsvText.h"
#include "codeplug/GlobalState.h"
#include "support/FreshState.h"

#include <QStringEncoder>
#include <gtest/gtest.h>
#include <random>

namespace {

const QString Header = QStringLiteral(
    "Channel No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,Scan Add,Beat Shift,Busy Lockout\n");

class ChannelCsvTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseModel("K-640(UHF)", "400 - 470MHz"));
    }
};

// A channel row as a radio may hold it: RX 462.56250, TX the same or none, the two tone words
// given, random flags.
TRow RadioRow(quint16 decodeWord, quint16 encodeWord, std::mt19937& random)
{
    TRow row;
    row.fill(0xFF);
    const std::uint8_t rx[] = {0x50, 0x62, 0x56, 0x46};
    const bool hasTx = random() % 2 == 0;
    for (int i = 0; i < 4; ++i) {
        row[size_t(i)] = rx[i];
        if (hasTx)
            row[size_t(4 + i)] = rx[i];
    }
    row[8] = std::uint8_t(decodeWord & 0xFF);
    row[9] = std::uint8_t(decodeWord >> 8);
    row[10] = std::uint8_t(encodeWord & 0xFF);
    row[11] = std::uint8_t(encodeWord >> 8);
    row[12] = std::uint8_t(random() & 0x1F);
    return row;
}

TEST_F(ChannelCsvTest, EveryToneARowCanHoldSurvivesExportAndImport)
{
    // Every tone word, as decode and as encode tone, whether the codec reads it as a CTCSS tone
    // (0.0 to 999.9), a digital code (digits 8 and 9 included, as radios hold them) or no tone.
    const TChannelLimits model = theAll().CurModel->ChannelLimits();
    const int count = model.ChannelCount;
    std::mt19937 random(640);
    QStringList lost;
    for (int first = 0; first <= 0xFFFF; first += count) {
        std::vector<TChannel> held;
        std::vector<std::optional<TChannel>> channels;
        for (int channel = 1; channel <= count; ++channel) {
            const int word = (first + channel - 1) & 0xFFFF;
            TChannel values;
            ASSERT_TRUE(TBWriteRead::DecodeChannel(RadioRow(quint16(word), quint16(0xFFFF - word), random), values));
            channels.emplace_back(values);
            held.push_back(values);
        }

        const TChannelImport import = ReadChannelCsv(ChannelsCsv(channels), model, TChannelTexts::BuiltIn());

        for (const TCsvError& error : import.Errors)
            lost.append(QStringLiteral("%1: %2").arg(error.Column, error.Reason));
        for (int channel = 1; channel <= count && import.Errors.empty(); ++channel) {
            const TChannel& expected = held[size_t(channel - 1)];
            const std::optional<TChannel>& imported = import.Channels[size_t(channel - 1)];
            if (!imported || !(*imported == expected))
                lost.append(expected.Decode + ' ' + expected.Encode);
        }
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " lost, first: " << lost.mid(0, 10).join(" | ").toStdString();
}

// Frequencies a radio holds off the raster (455.53026) come back as they were; one beyond the
// model's limits is refused, never moved to its edge.
TEST_F(ChannelCsvTest, FrequenciesSurviveExportAndImportToTheLastDigit)
{
    const TChannelLimits model = theAll().CurModel->ChannelLimits();
    std::mt19937 random(640);
    std::uniform_int_distribution<int> units(30000000, 65000000);  // the model's limits, in 10 Hz
    for (int round = 0; round < 50; ++round) {
        std::vector<std::optional<TChannel>> held;
        for (int channel = 1; channel <= model.ChannelCount; ++channel) {
            TChannel values;
            values.Rx = units(random) / 100000.0;
            values.Tx = random() % 3 == 0 ? -1.0 : units(random) / 100000.0;
            held.emplace_back(values);
        }
        const TChannelImport import = ReadChannelCsv(ChannelsCsv(held), model, TChannelTexts::BuiltIn());
        ASSERT_TRUE(import.Errors.empty()) << import.Errors.front().Reason.toStdString();
        for (int channel = 1; channel <= model.ChannelCount; ++channel)
            ASSERT_EQ(import.Channels[size_t(channel - 1)], held[size_t(channel - 1)]) << "channel " << channel;
    }

    for (const char* refused : {"650.00001", "299.99999", "1000", "-462.5"}) {
        SCOPED_TRACE(refused);
        const QString line = QStringLiteral("1,%1,,None,None,High,Wide,Yes,No,No\n").arg(refused);
        const TChannelImport import = ReadChannelCsv(Header + line, model, TChannelTexts::BuiltIn());
        ASSERT_EQ(import.Errors.size(), 1u);
        EXPECT_EQ(import.Errors.front().Column, "RX Frequency");
    }
}

TEST(CsvFileText, ReadsUtf8AndTheEncodingItsByteOrderMarkNames)
{
    const QString text = Header + "1,462.56250,467.56250,67.0,D023N,High,Wide,No,No,No\n";
    const auto encoded = [&text](QStringConverter::Encoding encoding, bool mark) {
        QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder.encode(text));
    };
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with a byte order mark", encoded(QStringConverter::Utf8, true)},
        {"UTF-16 little-endian", encoded(QStringConverter::Utf16LE, true)},
        {"UTF-16 big-endian", encoded(QStringConverter::Utf16BE, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CsvFileText(c.bytes), text);
    }
}

} // namespace
