/*
 * Holds the function settings dialog's design data as static tables built on first use: captions
 * by component name, lists with their items, translation marks and TFun members, check boxes with
 * their members, and the rows in printed order. The dialog and TFunctionSettingsTexts look entries
 * up by component name, so a name must be spelled the same in every table. TFunctionSettingsTexts
 * passes each design text through an optional TFormTexts file, handing it the design text. It
 * shows list items by index, and shows the plain number for a value with no item.
 */
#include "settings/FunctionSettingsTexts.h"

#include <QHash>

namespace {

// The range includes last when the step lands on it. numbers(30, 300, 30) gives the ten texts "30"
// to "300", so the TX timeout list has items 0 to 10, with "Off" at 0.
QStringList numbers(int first, int last, int step)
{
    QStringList texts;
    for (int n = first; n <= last; n += step)
        texts.append(QString::number(n));
    return texts;
}

const QHash<QString, QString>& captions()
{
    // A function-local static, built on the first call and shared afterwards.
    static const QHash<QString, QString> table{
        {"Label1", "Squelch level"},
        {"Label2", "Side Key"},
        {"Label3", "TX Time Out"},
        {"Label5", "Scan"},
        {"Label4", "Voice"},
        {"Label10", "Voice Annunciation"},
        {"Label6", "Incept Alarm"},
        {"Label7", "FM"},
        {"GroupBox2", "VOX"},
        {"chVoxFun", "VOX Function"},
        {"Label8", "VOX Gain Level"},
        {"chVoxInhibit", "VOX Inhibit OnReceive"},
        {"cbBattSave", "Battery Save"},
        {"cbBeepTone", "Clew Voice"},
        {"cbVolhigh", "High Vol Inhibit Tx"},
        {"cbVolLow", "Low Vol Inhibit Tx"},
    };
    return table;
}

// The VOX spin edit has no list, so ControlText checks for this name before any list lookup.
constexpr char VoxLevelControl[] = "seVoxLevel";

} // namespace

const std::vector<TFunctionRow>& FunctionRows()
{
    // Every row is printed except FM, the last one.
    static const std::vector<TFunctionRow> rows{
        {"cbBattSave", "cbBattSave", TFunctionValue::Check, true},
        {"cbBeepTone", "cbBeepTone", TFunctionValue::Check, true},
        {"cbVolhigh", "cbVolhigh", TFunctionValue::Check, true},
        {"cbVolLow", "cbVolLow", TFunctionValue::Check, true},
        {"Label1", "cbSQvelch", TFunctionValue::Text, true},
        {"Label2", "cbMonikey", TFunctionValue::Text, true},
        {"Label3", "cbTxTimeout", TFunctionValue::Text, true},
        {"Label5", "cxScan", TFunctionValue::Text, true},
        {"Label4", "cxWaveof", TFunctionValue::Text, true},
        {"Label10", "cbVoice", TFunctionValue::Text, true},
        {"Label6", "cxAlt", TFunctionValue::Text, true},
        {"chVoxFun", "chVoxFun", TFunctionValue::Check, true},
        {"Label8", VoxLevelControl, TFunctionValue::Text, true},
        {"chVoxInhibit", "chVoxInhibit", TFunctionValue::Check, true},
        {"Label7", "cxFM", TFunctionValue::Text, false},
    };
    return rows;
}

bool FunctionTicked(const char* control, const TFun& fun)
{
    // A control that is not a check box reports unticked rather than failing.
    for (const TFunctionCheck& check : FunctionChecks())
        if (qstrcmp(check.Component, control) == 0)
            return fun.*check.Member == 1;
    return false;
}

QString FunctionCaption(const char* component)
{
    // An unknown component gives an empty caption.
    return captions().value(QString::fromLatin1(component));
}

const std::vector<TFunctionList>& FunctionLists()
{
    static const std::vector<TFunctionList> lists{
        {"cbSQvelch", numbers(0, 9, 1), TagKeepItems, &TFun::Squelch},
        {"cbMonikey", {"Off", "Monmome", "H/L Power", "Alarm"}, 0, &TFun::SideKey},
        {"cbTxTimeout", QStringList{"Off"} + numbers(30, 300, 30), TagFirstItemOnly, &TFun::TxTimeout},
        {"cxScan", {"Off", "On"}, 0, &TFun::Scan},
        {"cxWaveof", {"Off", "On"}, 0, &TFun::Voice},
        {"cbVoice", {"English", "Chinese"}, 0, &TFun::VoiceLang},
        {"cxAlt", {"Off", "On"}, 0, &TFun::InceptAlarm},
        {"cxFM", {"Interdict", "Turn on"}, 0, &TFun::FM},
    };
    return lists;
}

const std::vector<TFunctionCheck>& FunctionChecks()
{
    static const std::vector<TFunctionCheck> checks{
        {"cbBattSave", &TFun::BattSave},     {"cbBeepTone", &TFun::BeepTone}, {"cbVolhigh", &TFun::VolHighInhibit},
        {"cbVolLow", &TFun::VolLowInhibit}, {"chVoxFun", &TFun::VoxFun},     {"chVoxInhibit", &TFun::VoxInhibit},
    };
    return checks;
}

const TFunctionList& FunctionList(const char* component)
{
    for (const TFunctionList& list : FunctionLists())
        if (qstrcmp(list.Component, component) == 0)
            return list;
    // In debug builds an unknown name stops at the assertion. Otherwise the squelch list is
    // returned, so the caller always gets a valid reference.
    Q_ASSERT_X(false, "FunctionList", component);
    return FunctionLists().front();
}

QString TFunctionSettingsTexts::Title() const
{
    const QString title = QString::fromLatin1(FunctionSettingsTitle);
    // With a language file, the title is looked up under the form name with the design title
    // passed along. Without a file, the design title is used.
    return m_file ? m_file->Caption(QString::fromLatin1(FunctionSettingsFormName), title) : title;
}

QString TFunctionSettingsTexts::Caption(const char* component) const
{
    const QString caption = FunctionCaption(component);
    return m_file ? m_file->Caption(QString::fromLatin1(component), caption) : caption;
}

QString TFunctionSettingsTexts::ListText(const char* component, int value) const
{
    const TFunctionList& list = FunctionList(component);
    // Example: a stored TX timeout of 11 is past the last item (index 10), so "11" is returned.
    // This matches the entry the dialog adds for it.
    if (value < 0 || value >= list.Items.size())
        return QString::number(value);
    const QString& item = list.Items.at(value);
    // Only the leading items counted by TranslatedItemCount for this list's mark and length go
    // through the file; later items keep their design text.
    const bool translated = value < TranslatedItemCount(list.Tag, int(list.Items.size()));
    return m_file && translated ? m_file->Item(QString::fromLatin1(component), value, item) : item;
}

QString TFunctionSettingsTexts::ControlText(const char* control, const TFun& fun) const
{
    if (qstrcmp(control, VoxLevelControl) == 0)
        return QString::number(fun.VoxLevel + 1);
    // Any other control must be a list; its stored member value is shown through ListText.
    return ListText(control, fun.*FunctionList(control).Member);
}
