// Damaged and hostile input, generated from fixed seeds: whatever a file holds, loading it either
// succeeds with a consistent codeplug or changes nothing, and nothing crashes.

#include "channels/ChannelTable.h"
#include "channels/ChannelCsv.h"
#include "channels/ChannelTextValues.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/GlobalState.h"
#include "codeplug/ModelCatalog.h"
#include "codeplug/StoredValues.h"
#include "locale/IniFile.h"
#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"
#include "support/StateCodeplug.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <random>

namespace {

// Text of the given alphabet, biased towards the characters that give a format its structure.
QString RandomText(std::mt19937& random, const QString& alphabet, int maxLength)
{
    // uniform_int_distribution includes both ends, so a length of 0 gives an empty text and pick
    // can reach the last character. The alphabet must not be empty.
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    QString text;
    for (int i = length(random); i > 0; --i)
        text += alphabet[pick(random)];
    return text;
}

QByteArray RandomBytes(std::mt19937& random, int length)
{
    // Each byte is drawn from the full 0 to 255 range, so the result can hold zero bytes and
    // sequences that are not valid UTF-8.
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(length, '\0');
    for (char& b : bytes)
        b = static_cast<char>(byte(random));
    return bytes;
}

// Everything a failed load must leave as it was.
struct TSnapshot {
    QString ModelName;
    QString BandText;
    TFun Fun;
    QString Line1;
    std::vector<QString> Rx;

    static TSnapshot Take()
    {
        TSnapshot s{theAll().ModelName, theAll().BandText, theFun(), theEnMsg().Line1, {}};
        for (int c = 1; c <= theChannels().ChannelCount(); ++c)
            s.Rx.push_back(theChannels().Cell(c, ColRx).Fore);
        return s;
    }
    // The defaulted comparison checks member by member, so a change to a single channel's RX text
    // makes two snapshots unequal.
    bool operator==(const TSnapshot&) const = default;
};

class HostileInputTest : public FreshStateTest {
protected:
    // Each test starts from a known state that differs from the defaults: the first catalog model,
    // a band, one RX frequency and a message line. A load that wrongly changes something then
    // shows up as a snapshot difference.
    void SetUp() override
    {
        FreshStateTest::SetUp();
        TALL& all = theAll();
        SetCurrentModel(all, *theMacList().Items(0));
        SetBand(all, "450 - 470MHz");
        theChannels().ResetChannelRows();
        theChannels().SetForeText(1, ColRx, "462.5625");
        theEnMsg().Line1 = "BEFORE";
    }
    ScriptedMsgBox messages;
};

} // namespace

TEST_F(HostileInputTest, CodeplugFilesOfAnyContentLoadWholeOrNotAtAll)
{
    QByteArray valid;
    QString reason;
    // The image of the current state is the base for the damaged rounds. The fixed seed 640 makes
    // every run draw the same 400 files.
    ASSERT_TRUE(BuildCodeplugFileImage(QDateTime::currentDateTime(), StateCodeplug(), theFrqList(), valid, reason));
    std::mt19937 random(640);
    const QString path = AppPath() + "hostile.dat";
    for (int round = 0; round < 400; ++round) {
        // Half the files are damaged copies of a good one, so the header often names a model.
        QByteArray bytes = valid;
        // Even rounds are pure random bytes, 0 to 2000 of them. Odd rounds change 1 to 40 bytes of
        // the valid image.
        if (round % 2 == 0) {
            bytes = RandomBytes(random, std::uniform_int_distribution<int>(0, 2000)(random));
        } else {
            // Mostly behind the header, so many of these still name a model and load.
            const int from = round % 8 == 1 ? 0 : 5;
            for (int flips = std::uniform_int_distribution<int>(1, 40)(random); flips > 0; --flips)
                bytes[std::uniform_int_distribution<int>(from, static_cast<int>(bytes.size()) - 1)(random)] =
                    static_cast<char>(random());
            // Rounds 3, 7, 11 and so on also cut the image to a random length, which can be zero.
            if (round % 4 == 3)
                bytes.truncate(std::uniform_int_distribution<int>(0, static_cast<int>(bytes.size()))(random));
        }
        WriteTestFile(path, bytes);
        const TSnapshot before = TSnapshot::Take();
        // The file is read first without touching the global state. The outcome then tells what
        // OpenIntoState on the same file must do.
        const TCodeplugFileRead read = ReadCodeplugFile(path, theMacList(), theFrqList());
        if (!read.Result.Ok()) {
            // A refused file must fail through OpenIntoState with the same status and leave the
            // snapshot unchanged.
            ASSERT_EQ(OpenIntoState(path).Status, read.Result.Status) << "round " << round;
            ASSERT_EQ(TSnapshot::Take(), before) << "round " << round;
            continue;
        }
        ASSERT_NE(read.Codeplug.Model, nullptr);
        // A successful read must hold exactly as many channels as its model has.
        ASSERT_EQ(read.Codeplug.ChannelCount(), read.Codeplug.Model->ChannelCount);
        // A loaded codeplug saves again.
        ASSERT_TRUE(WriteCodeplugFile(AppPath() + "again.dat", read.Codeplug, theFrqList()).Ok()) << "round " << round;
        // Opening the same file into the global state must then succeed, and it must leave the
        // channel table sized to the model's channel count.
        ASSERT_TRUE(OpenIntoState(path).Ok()) << "round " << round;
        ASSERT_EQ(theChannels().ChannelCount(), theAll().ChannelCount);
    }
}

TEST_F(HostileInputTest, CsvOfAnyContentGivesErrorsOrValidChannels)
{
    // The pools repeat good values such as None, Low and No more often than bad ones, so many rows
    // pass and their channels get checked.
    std::mt19937 random(6641);
    const QString alphabet = QStringLiteral("0123456789.,\"\r\n DINdinNoneYsHighLowWide-xé中");
    const QString header = QStringLiteral(
        "Channel No.,RX Frequency,TX Frequency,QT/DQT Dec,QT/DQT Enc,TX Power,W/N,Scan Add,Beat Shift,Busy Lockout\n");
    // Field values, mostly good ones, so that many texts pass and their channels are checked.
    const QStringList numbers{"1", "2", "3", "4", "5", "16", "0", "17", "x"};
    const QStringList frequencies{"462.5625", "460.05", " 455.00001 ", "300", "650", "451", "700", "1.2.3"};
    const QStringList tones{"None", "67.0", "D023N", "D754I", "250.3", "None", "d023n", "5"};
    const QStringList powers{"Low", "High", "Low", "high"};
    const QStringList widths{"Wide", "Narrow", "Wide", "Middle"};
    const QStringList flags{"Yes", "No", "No", "Yes", "No", "no"};
    const auto any = [&random](const QStringList& pool) {
        return pool[std::uniform_int_distribution<int>(0, static_cast<int>(pool.size()) - 1)(random)];
    };
    const TChannelLimits model = theAll().CurModel->ChannelLimits();
    const TChannelTexts texts = TChannelTexts::BuiltIn();
    for (int round = 0; round < 2000; ++round) {
        // Four rounds in five start with the header line; rounds 0, 5, 10 and so on have none.
        QString text = round % 5 ? header : QString();
        for (int line = std::uniform_int_distribution<int>(0, 3)(random); line > 0; --line)
            text += QStringList{any(numbers), any(frequencies), any(frequencies), any(tones), any(tones),
                                any(powers), any(widths), any(flags), any(flags), any(flags)}.join(',') + '\n';
        // Every seventh round adds random text whose alphabet includes quotes, commas and line
        // breaks, so the CSV structure itself gets broken.
        if (round % 7 == 0)
            text += RandomText(random, alphabet, 80);
        if (round % 3 == 0)  // one line of good values, so that some texts pass as a whole
            text += QStringLiteral("%1,462.5625,467.5625,67.0,D023N,High,Wide,No,Yes,No\n").arg(round % 16 + 1);
        const TChannelImport import = ReadChannelCsv(text, model, texts);
        // A text that reports errors is an acceptable outcome; only error-free imports are checked
        // further.
        if (!import.Errors.empty())
            continue;
        // An accepted import holds one slot per model channel. Empty slots are skipped in the loop
        // below.
        ASSERT_EQ(static_cast<int>(import.Channels.size()), model.ChannelCount) << text.toStdString();
        for (const std::optional<TChannel>& channel : import.Channels) {
            if (!channel)
                continue;
            // Every channel that is present must have an RX frequency within the model's range,
            // and HoldsFrequency must accept it.
            EXPECT_GE(channel->Rx, model.MinFreq);
            EXPECT_LE(channel->Rx, model.MaxFreq);
            EXPECT_TRUE(HoldsFrequency(channel->Rx)) << channel->Rx;
        }
    }
}

TEST_F(HostileInputTest, AnIniValueWrittenIntoAnyFileReadsBack)
{
    std::mt19937 random(2047);
    const QString alphabet = QStringLiteral("[]=;ab \r\nKeySection\t\"'中");
    const QString path = AppPath() + "hostile.ini";
    // A third of the rounds write raw bytes that may not be valid UTF-8. The rest write text dense
    // with ini structure characters.
    for (int round = 0; round < 500; ++round) {
        WriteTestFile(path, round % 3 == 0 ? RandomBytes(random, 200)
                                           : RandomText(random, alphabet, 200).toUtf8());
        TIniFile file(path);
        // Reading first makes the file take in its hostile content before the write.
        file.ReadString("Section", "Key", "default");
        QString error;
        if (!file.WriteString("Section", "Key", "value 7", &error))
            continue;  // a file that cannot take the value in its encoding is refused, not damaged
        // The read back uses different letter case for the section and the key, so lookups must
        // ignore case. On failure, the hex dump shows the bytes of the file.
        EXPECT_EQ(TIniFile(path).ReadString("SECTION", "key", {}), "value 7")
            << ReadTestFile(path).toHex().toStdString();
    }
}
