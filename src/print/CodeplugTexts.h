#pragma once
// The words a codeplug is shown in, in one language, read from its language file the way the
// windows translate themselves (whatever the language's place in the language list: the first
// language's file may word a design text better): the main window's model and band captions, the
// function settings dialog's texts and the channel window's texts. The printout and the comparison of codeplugs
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

// The design texts, from no file.
TCodeplugTexts DesignCodeplugTexts();
// The texts of the file <languageName>.Ini in folder; the design texts where it has none (no
// file at all gives the design texts).
TCodeplugTexts CodeplugTextsIn(const QString& folder, const QString& languageName);
