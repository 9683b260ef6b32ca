// Which help file Help Topics opens, from the files present in the user's and the shipped folder.
#include "app/HelpFile.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(HelpFile, ChmFirstThenTheGuideOfTheLanguageThenTheEnglishGuide)
{
    // Each case gives the files to create, relative to a fresh temporary root, the language to ask
    // for, and the expected path relative to that root.
    struct Case {
        const char* Name;
        QStringList Files;  // under user/ or shipped/
        QString Language;
        QString Chosen;     // empty: nothing found
    };
    const QStringList guides{"shipped/help/English.html", "shipped/help/Chinese.html"};
    const Case cases[] = {
        {"the guide of the language", guides, "Chinese", "shipped/help/Chinese.html"},
        {"a chm of the language beats the guide", guides + QStringList{"shipped/QX_Chinese.chm"}, "Chinese",
         "shipped/QX_Chinese.chm"},
        {"a chm of another language is no help", guides + QStringList{"shipped/QX_English.chm"}, "Chinese",
         "shipped/help/Chinese.html"},
        {"the user's guide before the shipped one", guides + QStringList{"user/help/Chinese.html"}, "Chinese",
         "user/help/Chinese.html"},
        {"a language without a guide gets the English one", guides, "French", "shipped/help/English.html"},
        {"no language at all gets the English one", guides, "", "shipped/help/English.html"},
        {"only the English guide", {"shipped/help/English.html"}, "Chinese", "shipped/help/English.html"},
        {"nothing", {}, "Chinese", ""},
        {"a folder named like the guide is no guide", {"shipped/help/Chinese.html/index.html"}, "Chinese", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new temporary directory for each case keeps one case's files out of the next; it is
        // removed when root goes out of scope at the end of the iteration.
        QTemporaryDir root;
        const QString base = root.path() + '/';
        for (const QString& file : c.Files) {
            // Parent folders are made first because writing the file would not create them; in the
            // last case this makes a folder named Chinese.html.
            QDir().mkpath(QFileInfo(base + file).path());
            WriteTestFile(base + file, "help");
        }
        // The user folder is listed first and the shipped one second.
        const THelpFile help = FindHelpFile({base + "user/", base + "shipped/"}, "QX", c.Language);
        // Found must be true exactly when a path was expected.
        EXPECT_EQ(help.Found, !c.Chosen.isEmpty());
        // Not found: the guide of the language belongs with the shipped files.
        EXPECT_EQ(help.Path, base + (c.Chosen.isEmpty() ? "shipped/help/" + c.Language + ".html" : c.Chosen));
    }
}
