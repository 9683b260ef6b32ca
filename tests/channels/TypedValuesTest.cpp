// A frequency or a tone reads the same wherever the user types it: into the channel grid's cells,
// the Channel Edit dialog or the Batch Channel Edit dialog. Text that names no tone is refused with
// a message, and the value held before stays.
#include "channels/BatchEditDialog.h"
#include "channels/ChannelEditDialog.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/FrequencyField.h"
#include "channels/ToneBox.h"
#include "messages/MessageTable.h"
#include "support/ScriptedMsgBox.h"
#include "support/StoredChannel.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A place where a value is typed: typing ends with Enter, and what the place then holds.
struct TPlace {
    const char* Name;
    std::function<void(const QString& keys)> Type;
    std::function<QString()> Holds;
};

class TypedValuesTest : public StoredChannelTest {
protected:
    void SetUp() override
    {
        StoredChannelTest::SetUp();
        grid = std::make_unique<TfChInfo>(table(), nullptr);
        ASSERT_NO_FATAL_FAILURE(Show(grid.get()));
        table().StoreChannel(1, Stored);  // the grid's first showing empties every row
        edit = std::make_unique<TfBInfoEdit>(table());
        edit->StartChannel = 1;
        ASSERT_NO_FATAL_FAILURE(Show(edit.get()));
        batch = std::make_unique<TfBBatchEdit>(table(), nullptr);
        ASSERT_NO_FATAL_FAILURE(Show(batch.get()));
    }

    static void Show(QWidget* window)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // The decode tone of channel 1 in each place; the batch editor holds it in its box.
    std::vector<TPlace> TonePlaces()
    {
        return {
            {"grid cell",
             [this](const QString& keys) {
                 // Coming to the cell from another shows its list afresh.
                 grid->gvData->setCurrentIndex(table().index(0, ColChannel - 1));
                 grid->gvData->setCurrentIndex(table().index(0, ColDecode - 1));
                 QLineEdit* line = grid->cbQT->lineEdit();
                 line->selectAll();
                 QTest::keyClick(line, Qt::Key_Backspace);
                 QTest::keyClicks(line, keys);
                 QTest::keyClick(line, Qt::Key_Return);
             },
             [] { return Fore(1, ColDecode); }},
            {"Channel Edit", [this](const QString& keys) { Type(edit->cbQT->lineEdit(), keys); },
             [] { return Fore(1, ColDecode); }},
            {"Batch Channel Edit", [this](const QString& keys) { Type(batch->cbQT->lineEdit(), keys); },
             [this] { return batch->cbQT->currentText(); }},
        };
    }

    // The RX frequency of channel 1 in each place; the batch editor holds its start frequency.
    std::vector<TPlace> FrequencyPlaces()
    {
        return {
            {"grid cell", [this](const QString& keys) { TypeIntoGridCell(*grid, 1, ColRx, keys); },
             [] { return Fore(1, ColRx); }},
            {"Channel Edit", [this](const QString& keys) { Type(edit->eReceive, keys); },
             [] { return Fore(1, ColRx); }},
            {"Batch Channel Edit", [this](const QString& keys) { Type(batch->eReceive, keys); },
             [this] { return batch->eReceive->text(); }},
        };
    }

    ScriptedMsgBox messages;
    std::unique_ptr<TfChInfo> grid;
    std::unique_ptr<TfBInfoEdit> edit;
    std::unique_ptr<TfBBatchEdit> batch;
};

TEST_F(TypedValuesTest, ShortAndLowerCaseDcsCodesNameTheirCode)
{
    struct Case { const char* typed; const char* held; };
    const Case cases[] = {
        {"d23n", "D023N"}, {"D23N", "D023N"}, {"d023n", "D023N"}, {"d23i", "D023I"},
        {"D7I", "D007I"},  {"D777N", "D777N"}, {"D754I", "D754I"}, {"67", "67.0"},
    };
    for (const TPlace& place : TonePlaces()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(place.Name) + ": " + c.typed);
            place.Type(c.typed);
            EXPECT_EQ(place.Holds(), c.held);
            EXPECT_TRUE(messages.Shown().empty());
        }
    }
}

TEST_F(TypedValuesTest, TextThatNamesNoToneIsRefusedAndTheToneStays)
{
    for (const TPlace& place : TonePlaces()) {
        place.Type("D754I");
        for (const char* typed : {"1.2.3", "D0234N", "DN", "D023", "NID", "67D", "."}) {
            SCOPED_TRACE(std::string(place.Name) + ": " + typed);
            messages.Clear();
            place.Type(typed);
            EXPECT_EQ(place.Holds(), "D754I");
            ASSERT_EQ(messages.Shown().size(), 1u);
            EXPECT_EQ(messages.Shown()[0].Caption, theLanguage().Caution);
            EXPECT_EQ(messages.Shown()[0].Text, theLanguage().ErrTone.arg(typed));
        }
    }
}

TEST_F(TypedValuesTest, ACommaIsTakenAsTheDecimalPoint)
{
    struct Case { const char* typed; const char* held; };
    const Case cases[] = {{"462,55", "462.55000"}, {"455,0125", "455.01250"}, {"460,", "460.00000"}};
    for (const TPlace& place : FrequencyPlaces()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(place.Name) + ": " + c.typed);
            place.Type(c.typed);
            EXPECT_EQ(place.Holds(), c.held);
            EXPECT_TRUE(messages.Shown().empty());
        }
    }
}

} // namespace
