/*
 * Holds the setting table that ClampSettings walks, the default test frequencies, and helpers that
 * reset the settings or copy a model's or band's values into the application state.
 */
#include "codeplug/CodeplugState.h"

#include "codeplug/ModelCatalog.h"

// Entries with only a name and member take the defaults Low 0, High 1 and the flag fallback, so
// they are clamped as flags.
const std::array<TFunField, 15> FunFields{{
    {"BattSave", &TFun::BattSave},
    {"BeepTone", &TFun::BeepTone},
    {"Squelch", &TFun::Squelch, 0, 9, 5},
    {"SideKey", &TFun::SideKey, 0, 5, 0},  // the list offers 0..3; radios also hold 4 and 5
    {"TxTimeout", &TFun::TxTimeout, 0, 10, 6},
    {"VoxFun", &TFun::VoxFun},
    {"VoxInhibit", &TFun::VoxInhibit},
    {"VoxLevel", &TFun::VoxLevel, 0, 4, 4},
    {"VoiceLang", &TFun::VoiceLang},
    {"Scan", &TFun::Scan},
    {"Voice", &TFun::Voice},
    {"VolHighInhibit", &TFun::VolHighInhibit},
    {"VolLowInhibit", &TFun::VolLowInhibit},
    {"InceptAlarm", &TFun::InceptAlarm},
    {"FM", &TFun::FM},
}};

TTestFre::TTestFre()
{
    const char* const pairs[][2] = {
        {"460.05000", "460.10000"}, {"440.05000", "440.10000"}, {"479.95000", "479.90000"},
        {"460.00000", "460.00000"}, {"460.20000", "460.20000"}, {"460.40000", "460.40000"},
    };
    // Fills indexes 1 to 6 from the six pairs; index 0 and indexes 7 to 16 stay empty strings.
    for (size_t i = 0; i < std::size(pairs); ++i) {
        RxFreq[i + 1] = QString::fromLatin1(pairs[i][0]);
        TxFreq[i + 1] = QString::fromLatin1(pairs[i][1]);
    }
}

void ResetSettings(TFun& fun, TEnMsg& msg)
{
    fun = TFun{};
    msg = TEnMsg{};
}

void ClampSettings(TFun& fun)
{
    for (const TFunField& field : FunFields) {
        // A flag keeps its lowest bit, so 3 becomes 1 and 2 becomes 0; a ranged field outside its
        // range takes its fallback, so Squelch 12 becomes 5.
        int& value = fun.*field.Member;
        if (field.Fallback == TFunField::FlagFallback)
            value &= 1;
        else if (!field.InRange(value))
            value = field.Fallback;
    }
}

void SetCurrentModel(TALL& all, const TMacType& entry)
{
    all.CurModel = &entry;
    all.ModelName = entry.Name;
    all.ModelCode = entry.Code;
    all.ModelMaxFreq = entry.MaxFreq;
    all.ModelMinFreq = entry.MinFreq;
    all.ChannelCount = entry.ChannelCount;
}

bool SetBand(TALL& all, const QString& bandText)
{
    // The text is parsed before anything is stored, so an unparsable band leaves all three band
    // fields unchanged.
    const std::optional<TBandEdges> edges = ParseBand(bandText);
    if (!edges)
        return false;
    all.BandText = bandText;
    all.BandMinFreq = edges->Lower;
    all.BandMaxFreq = edges->Upper;
    return true;
}
