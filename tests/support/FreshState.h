#pragma once
// A fresh start-up state in a private program folder, for tests.

#include "app/Startup.h"
#include "channels/ChannelTable.h"
#include "codeplug/GlobalState.h"
#include "document/Document.h"
#include "codeplug/ModelCatalog.h"

#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

class FreshStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        DataModuleCreate(AppPath());
    }
    QString AppPath() const { return folder.path() + '/'; }

    // A model of the catalog and one of its bands in force, every channel empty, nothing modified.
    static void UseModel(const char* model, const char* band)
    {
        const TMacType* chosen = theMacList().FindByName(QString::fromLatin1(model));
        ASSERT_NE(chosen, nullptr) << model;
        SetCurrentModel(theAll(), *chosen);
        ASSERT_TRUE(SetBand(theAll(), QString::fromLatin1(band))) << band;
        theChannels().ResetChannelRows();
        theAll().Modified = false;
    }

    QTemporaryDir folder;
};

// The UHF model in force and a document over the fresh state, as the main window makes one.
class FreshDocumentTest : public FreshStateTest {
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseModel("K-640(UHF)", "450 - 470MHz"));
        document.emplace(theAll(), theFun(), theEnMsg(), theChannels());
    }

    std::optional<TDocument> document;  // over the state SetUp makes
};
