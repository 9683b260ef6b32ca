// What the program opens, it writes back the same: over random row images, a codeplug that Open
// accepts is saved, opened again, dumped as JSON and loaded, and every way gives the same codeplug
// and the same rows.
#include "channels/ChannelTable.h"
#include "cli/CodeplugJson.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/ModelCatalog.h"
#include "support/FreshState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

class CodeplugRoundTripTest : public FreshStateTest {
protected:
    QString PathOf(const QString& name) const { return folder.path() + '/' + name; }

    // A byte that is often one a radio writes on purpose: unwritten, a decimal digit pair, or any.
    std::uint8_t Byte()
    {
        switch (random.bounded(4)) {
        case 0: return 0xFF;
        case 1: return std::uint8_t((random.bounded(10) << 4) | random.bounded(10));
        default: return std::uint8_t(random.bounded(256));
        }
    }

    QByteArray Row(int length = 16)
    {
        QByteArray row;
        for (int i = 0; i < length; ++i)
            row += char(Byte());
        return row;
    }

    // A tone word: a CTCSS tone, a digital code of either polarity (digits 8 and 9 included),
    // unwritten, or any two bytes.
    QByteArray ToneWord()
    {
        const auto digits = [this] { return char((random.bounded(10) << 4) | random.bounded(10)); };
        switch (random.bounded(5)) {
        case 0: return QByteArray(2, '\xFF');
        case 1: return QByteArray(1, digits()) + char(random.bounded(8));
        case 2: return QByteArray(1, digits()) + char(0x80 | random.bounded(10));
        case 3: return QByteArray(1, digits()) + char(0xC0 | random.bounded(10));
        default: return Row(2);
        }
    }

    // A channel row: RX digits (now and then with a hex letter), TX digits or unwritten, two
    // tone words, flags.
    QByteArray ChannelRow()
    {
        QByteArray row;
        for (int i = 0; i < 4; ++i)
            row += char((random.bounded(10) << 4) | random.bounded(random.bounded(8) == 0 ? 16 : 10));
        row += random.bounded(4) == 0 ? QByteArray(4, '\xFF') : Row(4);
        row += ToneWord() + ToneWord() + Row(4);
        return row;
    }

    // A whole file of a catalog model, each row random in its own way.
    QByteArray Image()
    {
        const bool uhf = random.bounded(2) == 0;
        QByteArray image = QByteArray(uhf ? "P6641" : "P5641") + Row(11);
        for (int channel = 0; channel < 16; ++channel)
            image += random.bounded(4) == 0 ? Row() : ChannelRow();
        for (int gap = 0; gap < 38; ++gap)
            image += Row();
        image += Row();  // settings 2
        for (int part = 0; part < 4; ++part)
            image += Row();
        image += Row();  // settings 1
        const char* const codes[] = {"1466", "1465", "9999", "\xFF\xFF\xFF\xFF"};
        image += Row(2) + char(Byte()) + QByteArray(codes[random.bounded(4)]).left(4) + 'P' + Row(8);
        return image;
    }

    // The file without the header's date and time bytes, as hex rows for a readable failure.
    static std::string Rows(const QByteArray& file)
    {
        const QByteArray unstamped = file.left(8) + QByteArray(6, '-') + file.mid(14);
        std::string text;
        for (qsizetype at = 0; at < unstamped.size(); at += 16)
            text += unstamped.mid(at, 16).toHex(' ').toStdString() + '\n';
        return text;
    }

    static TCodeplug Open(const QString& path)
    {
        const TCodeplugFileRead read = ReadCodeplugFile(path, theMacList(), theFrqList());
        EXPECT_TRUE(read.Result.Ok()) << qPrintable(read.Result.Message);
        return read.Codeplug;
    }

    static TCodeplug WithoutStamp(TCodeplug codeplug)
    {
        codeplug.Stamp.clear();
        return codeplug;
    }

    static QByteArray Dump(const TCodeplug& codeplug)
    {
        return CodeplugJson(codeplug, TChannelTexts::BuiltIn());
    }

    ScriptedMsgBox messages;
    QRandomGenerator random{640};
};

TEST_F(CodeplugRoundTripTest, RandomImagesSurviveSaveOpenAndDumpLoadExactly)
{
    for (int round = 0; round < 300; ++round) {
        const QByteArray image = Image();
        SCOPED_TRACE(Rows(image));
        const TCodeplug opened = Open(WriteTestFile(PathOf("random.dat"), image));
        ASSERT_FALSE(HasFailure());
        const QByteArray dump = Dump(opened);

        ASSERT_TRUE(WriteCodeplugFile(PathOf("saved.dat"), opened, theFrqList()).Ok());
        const QByteArray saved = ReadTestFile(PathOf("saved.dat"));
        const TCodeplug reopened = Open(PathOf("saved.dat"));
        EXPECT_TRUE(WithoutStamp(reopened) == WithoutStamp(opened)) << "save then open";
        EXPECT_EQ(Dump(WithoutStamp(reopened)), Dump(WithoutStamp(opened))) << "save then open";

        const TCodeplugJsonRead loaded = ReadCodeplugJson(dump, TChannelTexts::BuiltIn(), theMacList(), theFrqList());
        ASSERT_TRUE(loaded.Faults.isEmpty()) << dump.constData() << '\n' << loaded.Faults.join('\n').toStdString();
        EXPECT_TRUE(loaded.Codeplug == opened) << "dump then load\n" << dump.constData();
        EXPECT_EQ(Dump(loaded.Codeplug), dump) << "dump, load, dump";
        ASSERT_TRUE(WriteCodeplugFile(PathOf("loaded.dat"), loaded.Codeplug, theFrqList()).Ok());
        EXPECT_EQ(Rows(ReadTestFile(PathOf("loaded.dat"))), Rows(saved)) << "dump then load\n" << dump.constData();
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(messages.Texts().empty());
}

} // namespace
