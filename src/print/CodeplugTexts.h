#pragma once
// The words a codeplug is shown in, in one language, read from its language file the way the
// windows translate themselves (only for a language after the first of the language list, which
// the windows are designed in): the main window's model and band captions, the function settings
// dialog's texts and the channel window's texts. The printout and the comparison of codeplugs
// speak with them.

#include "channels/ChannelTable.h"
#include "locale/FormTexts.h"
#include "settings/FunctionSettingsTexts.h"

#include <QString>
#include <memory>

struct TCodeplugTexts {
    QString ModelCaption;  // "Model Type: "
    QString BandCaption;   // "Frequency: "
    TChannelTexts Channels = TChannelTexts::BuiltIn();
    std::shared_ptr<const TFormTexts> FunctionFile;  // nothing: the design texts

    TFunctionSettingsTexts Functions() const
    {
        return FunctionFile ? TFunctionSettingsTexts(*FunctionFile) : TFunctionSettingsTexts();
    }
};

// The texts of the file <languageName>.Ini in folder, whose place in the language list is
// languageIndex; the design texts for the first language.
TCodeplugTexts CodeplugTextsIn(const QString& folder, const QString& languageName, int languageIndex);
