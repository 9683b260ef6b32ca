/*
 * Checks the shipped English.Ini, Chinese.Ini and SysInfo.Ini, copied into a program folder,
 * against the dialogs in Dialogs. designAndShown builds each dialog once in "Design", a language
 * without a file, and once in the language under test. shownTexts turns each dialog into a map
 * from component name to caption, so the two maps line up key by key. English must match the
 * design apart from ImprovedTexts, and Chinese must differ on each text isWording accepts. Other
 * tests check message keys, accessible names and the about box.
 */
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "backup/RestoreBackupDialog.h"
#include "channels/BatchEditDialog.h"
#include "channels/ChannelEditDialog.h"
#include "channels/ChannelTable.h"
#include "channels/ChannelWindow.h"
#include "channels/ToneBox.h"
#include "channels/ToneOptionDialog.h"
#include "check/CheckWindow.h"
#include "compare/CompareWindow.h"
#include "locale/AboutBox.h"
#include "locale/IniFile.h"
#include "locale/LanguageDialog.h"
#include "messages/MessageTable.h"
#include "locale/ProgramFolderTest.h"
#include "locale/TranslateForm.h"
#include "print/PrintCommands.h"
#include "radio/PortDialog.h"
#include "radio/WriteChangesDialog.h"
#include "radio/WriteRadioDialog.h"
#include "settings/EmbeddedMessageDialog.h"
#include "settings/FunctionSettingsDialog.h"
#include "settings/ModelDialog.h"
#include "settings/TestFrequencyDialog.h"
#include "station/StationWindow.h"
#include "support/ShownTitle.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <memory>

namespace {

// Folder of the shipped files, taken from the K640_RESOURCES_DIR macro.
const QString Resources = QStringLiteral(K640_RESOURCES_DIR);

// Every caption and list item a dialog shows, blanks around them removed (a language file cannot
// hold them), by component name.
using TShownTexts = std::map<std::string, std::string>;

// Keys are object names, so a component without a name cannot be matched and is skipped. Combo and
// list items get name.index, and table headers get name.column counted from 1, so column 0 of a
// table named Table becomes "Table.1". Two components with the same name keep the later text.
TShownTexts shownTexts(const QWidget& dialog)
{
    TShownTexts texts;
    const auto add = [&texts](const QString& name, const QString& text) {
        texts[name.toStdString()] = text.trimmed().toStdString();
    };
    // The dialog's own title goes under "(title)", the name ImprovedTexts uses for it.
    add(QStringLiteral("(title)"), ShownTitle(dialog));
    for (const QObject* component : dialog.findChildren<QObject*>()) {
        const QString name = component->objectName();
        const auto* list = qobject_cast<const QListWidget*>(component);
        // The ports present and the model's bands are the machine's and the model's, not words.
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || name == QStringLiteral("cbCom")
            || name == QStringLiteral("cbFreq"))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(component)) {
            add(name, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(component)) {
            add(name, button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(component)) {
            add(name, group->title());
        } else if (const auto* menu = qobject_cast<const QMenu*>(component)) {
            add(name, menu->title());
        } else if (const auto* action = qobject_cast<const QAction*>(component)) {
            // Separators carry no text. An action marked with ToolButtonProperty contributes its
            // tooltip instead of its text.
            if (!action->isSeparator())
                add(name, action->property(ToolButtonProperty).toBool() ? action->toolTip() : action->text());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(component);
                   combo && ComponentTag(combo) != TagKeepItems) {
            // TagKeepItems leaves a combo out entirely, and TagFirstItemOnly keeps only item 0.
            const int count = ComponentTag(combo) == TagFirstItemOnly ? 1 : combo->count();
            for (int i = 0; i < count; ++i)
                add(name + '.' + QString::number(i), combo->itemText(i));
        } else if (const auto* grid = qobject_cast<const QTableView*>(component);
                   grid && ComponentTag(grid) != TagKeepItems && grid->model()) {
            // Only horizontal headers are read, and a table without a model is skipped by the
            // condition above.
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                add(name + '.' + QString::number(column + 1),
                    grid->model()->headerData(column, Qt::Horizontal).toString());
        } else if (list && ComponentTag(list) != TagKeepItems && name != QStringLiteral("Language")) {
            // The language dialog's hidden list holds file names, not texts.
            for (int i = 0; i < list->count(); ++i)
                add(name + '.' + QString::number(i), list->item(i)->text());
        }
    }
    return texts;
}

// Texts that are words to translate, not values the program shows (the product's title, model,
// band, the widths and alignments of the channel columns).
bool isWording(const std::string& name, const std::string& text)
{
    // The product's title is the same in every language.
    if (text == "K-640")
        return false;
    static const std::string values[] = {"stModel", "stFreq"};
    for (const std::string& value : values)
        if (name.rfind(value, 0) == 0)
            return false;
    // Text with no ASCII letter, such as a number or a sign, is not wording. Each byte is cast to
    // unsigned char because isalpha is undefined for negative values.
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Section is the dialog's language-file section, used to match ImprovedTexts and to name failures.
// Make builds a new dialog on each call, so the dialog comes up in the language set just before.
struct TDialogCase {
    const char* Section;
    std::function<std::unique_ptr<QWidget>()> Make;
};

const TDialogCase Dialogs[] = {
    {"fSetLanguage", [] { return std::make_unique<TfSetLanguage>(); }},
    {"fToneOption", [] { return std::make_unique<TfToneOption>(); }},
    {"fSetPort", [] { return std::make_unique<TfSetPort>(); }},
    {"fModel", [] { return std::make_unique<TfModel>(); }},
    {"fBFunSet", [] { return std::make_unique<TfBFunSet>(); }},
    {"fEmbeddedMessage", [] { return std::make_unique<TfEmbeddedMessage>(); }},
    {"fTestFrequency", [] { return std::make_unique<TfTestFrequency>(); }},
    {"fMainFrm", [] { return std::make_unique<TfMainFrm>(); }},
    {"fChInfo", [] { return std::make_unique<TfChInfo>(theChannels(), nullptr); }},
    {"fBInfoEdit", [] { return std::make_unique<TfBInfoEdit>(theChannels()); }},
    {"fBBatchEdit", [] { return std::make_unique<TfBBatchEdit>(theChannels(), nullptr); }},
    {"fPrintPreview", [] { return std::make_unique<TfPrintPreview>(TPrintData{}, QDateTime()); }},
    {"fStation", [] { return std::make_unique<TfStation>([] { return TCodeplug{}; }, [] { return QString(); }); }},
    {"fWriteRadio", [] { return std::make_unique<TfWriteRadio>(TCodeplug{}, 0); }},
    {"fWriteChanges", [] { return std::make_unique<TfWriteChanges>(std::vector<TCodeplugDifference>{{1, "", "empty", "462.56250"}}, "COM1"); }},
    {"fCompare", [] { return std::make_unique<TfCompare>(); }},
    {"fCheck", [] { return std::make_unique<TfCheck>([] { return TCodeplug{}; }); }},
    {"fRestoreBackup", [] { return std::make_unique<TfRestoreBackup>(QString()); }},
    {"fHelp", [] { return std::make_unique<TfHelp>(); }},
};

class ShippedLanguageFilesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first. Then the three shipped files are copied in, and a failed copy
        // stops the test because every check would read a missing file.
        ProgramFolderTest::SetUp();
        for (const char* file : {"English.Ini", "Chinese.Ini", "SysInfo.Ini"})
            ASSERT_TRUE(QFile::copy(Resources + '/' + file, AppPath() + file)) << file;
    }
    // The texts of the dialog as designed (in a language without a file), and as shown in the
    // language.
    std::pair<TShownTexts, TShownTexts> designAndShown(const TDialogCase& c, const QString& language)
    {
        // "Design" has no file in the folder, so this dialog shows its design texts.
        UseLanguage(QStringLiteral("Design"), 0);
        std::unique_ptr<QWidget> design = c.Make();
        // Both dialogs are shown as a user would see them, and both stay alive until their texts
        // are read.
        design->show();
        UseLanguage(language, 0);
        std::unique_ptr<QWidget> shown = c.Make();
        shown->show();
        return {shownTexts(*design), shownTexts(*shown)};
    }
};

TEST_F(ShippedLanguageFilesTest, EveryMessageIsInBothFiles)
{
    for (const char* file : {"English.Ini", "Chinese.Ini"}) {
        // A key missing from [Language] reads as the empty default and so fails.
        const TIniFile language(AppPath() + file);
        for (const TMessageKey& key : MessageKeys)
            EXPECT_FALSE(language.ReadString("Language", key.Key, {}).isEmpty()) << file << ' ' << key.Key;
    }
}

// The design texts that English.Ini words better. The built-in texts stay as they are: files and
// tests rely on them.
struct TImprovedText {
    const char* Section;
    const char* Name;  // the component, "(title)" for the dialog's own
    const char* Design;
    const char* English;
};

// Each entry's Design text is checked against the dialog, so an entry whose design text has
// changed fails instead of silently hiding it.
const TImprovedText ImprovedTexts[] = {
    {"fWriteRadio", "(title)", "Write data to radio", "Write To Radio"},
    {"fSetLanguage", "lbName", "Language Mode:", "Language:"},
    {"fModel", "Label2", "Frequency:", "Band:"},
    {"fBFunSet", "Label1", "Squelch level", "Squelch Level"},
    {"fBFunSet", "cbMonikey.1", "Monmome", "Monitor"},
    {"fBFunSet", "Label3", "TX Time Out", "TX Time-out (s)"},
    {"fBFunSet", "Label4", "Voice", "Voice Prompt"},
    {"fBFunSet", "Label10", "Voice Annunciation", "Voice Language"},
    {"fBFunSet", "Label6", "Incept Alarm", "Alarm Prompt"},
    {"fBFunSet", "Label7", "FM", "FM Radio"},
    {"fBFunSet", "cxFM.0", "Interdict", "Off"},
    {"fBFunSet", "cxFM.1", "Turn on", "On"},
    {"fBFunSet", "chVoxInhibit", "VOX Inhibit OnReceive", "VOX Inhibit on Receive"},
    {"fBFunSet", "cbBeepTone", "Clew Voice", "Key Beep"},
    {"fBFunSet", "cbVolhigh", "High Vol Inhibit Tx", "High Voltage Inhibit TX"},
    {"fBFunSet", "cbVolLow", "Low Vol Inhibit Tx", "Low Voltage Inhibit TX"},
    {"fMainFrm", "Label4", "Frequency:", "Band:"},
    {"fMainFrm", "nBar", "&Status bar", "&Status Bar"},
    {"fBBatchEdit", "lReceive", "Incept RX Frequency(MHz)", "Start RX Frequency (MHz)"},
    {"fBBatchEdit", "lSend", "Incept TX Frequency(MHz)", "Start TX Frequency (MHz)"},
    {"fBBatchEdit", "lStep", "Frequency Step(KHz)", "Frequency Step (kHz)"},
    {"fBBatchEdit", "rall", "&All Channel", "&All Channels"},
    {"fBBatchEdit", "rasc", "ASC", "Ascending"},
    {"fBBatchEdit", "rdesc", "DESC", "Descending"},
};

TEST_F(ShippedLanguageFilesTest, EnglishFileHoldsTheDesignTextsOrTheirImprovedWording)
{
    for (const TDialogCase& c : Dialogs) {
        const auto [design, shown] = designAndShown(c, QStringLiteral("English"));
        // Starts from the design texts and swaps in each improved wording for this dialog. at()
        // throws if the component is missing, which ends the test as failed.
        TShownTexts expected = design;
        for (const TImprovedText& improved : ImprovedTexts) {
            if (std::string(improved.Section) == c.Section) {
                EXPECT_EQ(design.at(improved.Name), improved.Design) << c.Section << ' ' << improved.Name;
                expected[improved.Name] = improved.English;
            }
        }
        // Whole maps are compared, so a missing, extra or changed component shows in the failure.
        EXPECT_EQ(shown, expected) << c.Section;
    }
}

TEST_F(ShippedLanguageFilesTest, ChineseFileTranslatesEveryText)
{
    for (const TDialogCase& c : Dialogs) {
        const auto [design, shown] = designAndShown(c, QStringLiteral("Chinese"));
        for (const auto& [name, text] : design) {
            // Values such as the title, model and band may stay the same.
            if (isWording(name, text)) {
                // at() throws if the Chinese dialog lacks a component the design has.
                EXPECT_NE(shown.at(name), text) << c.Section << ' ' << name;
            }
        }
    }
}

TEST_F(ShippedLanguageFilesTest, EveryControlHasANameForScreenReadersInBothLanguages)
{
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
        UseLanguage(language, language == "English" ? 0 : 1);
        for (const TDialogCase& c : Dialogs) {
            std::unique_ptr<QWidget> dialog = c.Make();
            dialog->show();
            for (QWidget* control : dialog->findChildren<QWidget*>()) {
                // What Tab reaches; the text field inside a list or a spin box is named by its box.
                QWidget* parent = control->parentWidget();
                if (!control->isVisible() || !(control->focusPolicy() & Qt::TabFocus)
                    || qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
                    continue;
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
                // ASSERT ends the test at the first control that has no accessible interface.
                ASSERT_NE(accessible, nullptr);
                // The name is trimmed, so a name made only of blanks counts as missing.
                EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                    << language.toStdString() << ' ' << c.Section << ' ' << control->metaObject()->className() << ' '
                    << control->objectName().toStdString() << " in " << parent->metaObject()->className();
            }
        }
    }
}

TEST_F(ShippedLanguageFilesTest, AboutBoxHasTextsInBothLanguages)
{
    for (const char* language : {"English", "Chinese"}) {
        UseLanguage(QString::fromLatin1(language), 0);
        TfFrmAbout box;
        box.show();
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            // Image1 is left out. Every other label needs at least two characters, so a single
            // stray letter fails too.
            if (label != box.Image1) {
                EXPECT_GT(label->text().size(), 1) << language << ' ' << label->objectName().toStdString();
            }
        }
    }
}

} // namespace
