/*
 * Converts a codeplug to JSON text and back. Writing builds the text by hand from escaped strings,
 * so the keys come in a fixed order and settings and channels stand one per line; only filled
 * channel slots appear, each with its number. Reading parses with QJsonDocument and hands the root
 * object to TDocumentReader. The reader checks every part and collects each problem as a "place:
 * reason" fault instead of stopping at the first, keeping only values that pass. Model and band
 * are read before the channels, whose count and limits come from the model.
 */
#include "cli/CodeplugJson.h"

#include "channels/ChannelTable.h"
#include "channels/ChannelTextValues.h"
#include "codeplug/StoredValues.h"
#include "codeplug/ModelCatalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

QString JsonString(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': quoted += QStringLiteral("\\\""); break;
        case '\\': quoted += QStringLiteral("\\\\"); break;
        case '\n': quoted += QStringLiteral("\\n"); break;
        case '\r': quoted += QStringLiteral("\\r"); break;
        case '\t': quoted += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + u'"';
}

// {"key": value, ...} from pairs whose values are already JSON.
QString JsonObject(const QList<std::pair<QString, QString>>& members)
{
    QStringList written;
    for (const auto& [key, value] : members)
        written.append(JsonString(key) + QStringLiteral(": ") + value);
    return u'{' + written.join(QStringLiteral(", ")) + u'}';
}

// The values are joined on one line, as for the two message lines.
QString JsonArray(const QStringList& values)
{
    return u'[' + values.join(QStringLiteral(", ")) + u']';
}

// The values one per line, indented by two spaces for each level of depth, between the brackets
// on lines of their own; nothing between them for no values. A codeplug kept as text then changes
// line by line.
QString JsonLines(const QStringList& values, int depth, QChar open, QChar close)
{
    if (values.isEmpty())
        return QString(open) + close;
    // With depth 1 and values a and b this gives four lines: "[", "    a,", "    b", "  ]". The
    // items are indented four spaces and the closing bracket two.
    const QString indent(2 * (depth + 1), u' ');
    return open + (u'\n' + indent) + values.join(QStringLiteral(",\n") + indent) + u'\n' + QString(2 * depth, u' ') + close;
}

QString JsonObjectLines(const QList<std::pair<QString, QString>>& members, int depth)
{
    QStringList written;
    for (const auto& [key, value] : members)
        written.append(JsonString(key) + QStringLiteral(": ") + value);
    return JsonLines(written, depth, u'{', u'}');
}

// Kept apart from ChannelKeys because the number is written from the slot index, not from a
// column.
const char* const ChannelNumberKey = "channel";

// The key of each channel column after the channel number, in the order they are written.
struct TChannelKey {
    const char* Key;
    int Column;
};
const TChannelKey ChannelKeys[] = {
    {"rx", ColRx}, {"tx", ColTx}, {"decode", ColDecode}, {"encode", ColEncode}, {"power", ColPower},
    {"bandwidth", ColBandwidth}, {"scanAdd", ColScanAdd}, {"beatShift", ColBeatShift},
    {"busyLockout", ColBusyLockout},
};

// The only keys taken at the top level of a document; any other is a fault.
const char* const DocumentKeys[] = {"model", "modelCode", "band", "stamp", "settings", "message", "channels"};

QString ChannelJson(int number, const TChannel& channel, const TChannelTexts& texts)
{
    // The number comes first, then every column as a quoted text, so all channel values, numeric
    // ones too, are JSON strings.
    QList<std::pair<QString, QString>> members{{QString::fromLatin1(ChannelNumberKey), QString::number(number)}};
    for (const TChannelKey& key : ChannelKeys)
        members.append({QString::fromLatin1(key.Key), JsonString(ChannelText(channel, key.Column, texts))});
    return JsonObject(members);
}

// Reads one document, adding a fault for each bad value.
class TDocumentReader {
public:
    // Holds references only: the texts, catalog, band list and result must outlive the reader,
    // which writes into the result as it goes.
    TDocumentReader(const TChannelTexts& texts, const TMacList& catalog, const TFrqList& bands,
                    TCodeplugJsonRead& document)
        : m_texts(texts), m_catalog(catalog), m_bands(bands), m_document(document)
    {
    }

    void Read(const QJsonObject& root)
    {
        QStringList known;
        for (const char* key : DocumentKeys)
            known.append(QString::fromLatin1(key));
        // Unknown keys are reported but do not stop the rest from being read.
        refuseUnknownKeys(root, QString(), known);
        // Read before the channels, which need the model's channel count and limits.
        const TMacType* model = modelAndBand(root);
        // The stamp is optional; a value that is not a text is passed over without a fault.
        if (const QJsonValue stamp = root.value(QLatin1String("stamp")); stamp.isString())
            m_document.Codeplug.Stamp = stamp.toString();
        settings(root.value(QLatin1String("settings")));
        message(root.value(QLatin1String("message")));
        // Without a usable model the channels are not read at all; only their absence is reported.
        if (model)
            channels(root.value(QLatin1String("channels")), *model);
        else if (!root.contains(QLatin1String("channels")))
            fault(QStringLiteral("channels"), QStringLiteral("missing"));
    }

private:
    void fault(const QString& place, const QString& reason)
    {
        m_document.Faults.append(place + QStringLiteral(": ") + reason);
    }

    static QString member(const QString& place, const QString& key)
    {
        // member("", "model") gives "model"; member("channels[3]", "rx") gives "channels[3].rx".
        return place.isEmpty() ? key : place + u'.' + key;
    }

    void refuseUnknownKeys(const QJsonObject& object, const QString& place, const QStringList& known)
    {
        for (const QString& key : object.keys())
            if (!known.contains(key))
                fault(member(place, key), QStringLiteral("unknown key"));
    }

    // The text at the place; nothing, after its fault, when it is missing or not a text.
    std::optional<QString> text(const QJsonValue& value, const QString& place)
    {
        if (value.isString())
            return value.toString();
        // A JSON null is not undefined, so it gets "must be a text in quotes" rather than
        // "missing".
        fault(place, value.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be a text in quotes"));
        return std::nullopt;
    }

    std::optional<int> integer(const QJsonValue& value, const QString& place)
    {
        // The default 0.5 is not whole, so anything but a number also fails the floor test. 12
        // gives 12, while 12.5, 2e9 or "12" in quotes give a fault.
        const double number = value.toDouble(0.5);
        if (value.isDouble() && std::floor(number) == number && std::fabs(number) <= 1e9)
            return int(number);
        fault(place, value.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be a whole number"));
        return std::nullopt;
    }

    // The model, when both it and the band are known.
    const TMacType* modelAndBand(const QJsonObject& root)
    {
        // All three are read first, so each missing or non-text one gets its own fault even when
        // the model is missing.
        const std::optional<QString> name = text(root.value(QLatin1String("model")), QStringLiteral("model"));
        const std::optional<QString> code = text(root.value(QLatin1String("modelCode")), QStringLiteral("modelCode"));
        const std::optional<QString> band = text(root.value(QLatin1String("band")), QStringLiteral("band"));
        if (!name)
            return nullptr;
        const TMacType* model = m_catalog.FindByName(*name);
        if (!model) {
            QStringList names;
            m_catalog.FillNames(names);
            fault(QStringLiteral("model"), QStringLiteral("\"%1\" is not a model of the catalog: %2")
                                               .arg(*name, names.join(QStringLiteral(", "))));
            return nullptr;
        }
        TCodeplug& codeplug = m_document.Codeplug;
        // A file's band row may name the other model of the catalog; Open keeps that code.
        if (code && !m_catalog.FindByCode(*code))
            fault(QStringLiteral("modelCode"), QStringLiteral("\"%1\" is no model code of the catalog; %2 has %3")
                                                   .arg(*code, model->Name, model->Code));
        // A code naming any model of the catalog is kept, even another model's; an absent or
        // unknown one falls back to the model's own code.
        codeplug.ModelCode = code && m_catalog.FindByCode(*code) ? *code : model->Code;
        if (!band)
            return nullptr;
        // ListedBand gives an empty text for a band not in the list.
        codeplug.Band = m_bands.ListedBand(*band);
        if (codeplug.Band.isEmpty()) {
            fault(QStringLiteral("band"), QStringLiteral("\"%1\" is no band of the band list; %2 offers %3")
                                              .arg(*band, model->Name, model->Bands.join(QStringLiteral(", "))));
            return nullptr;
        }
        // Set only once the band is known too, so a codeplug given a Model here also has a Band.
        codeplug.Model = model;
        return model;
    }

    void settings(const QJsonValue& value)
    {
        const QString place = QStringLiteral("settings");
        if (!value.isObject()) {
            fault(place, value.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be an object"));
            return;
        }
        const QJsonObject object = value.toObject();
        QStringList known;
        for (const TFunField& field : FunFields)
            known.append(QString::fromLatin1(field.Name));
        refuseUnknownKeys(object, place, known);
        for (const TFunField& field : FunFields) {
            const QString at = member(place, QString::fromLatin1(field.Name));
            const std::optional<int> number = integer(object.value(QLatin1String(field.Name)), at);
            // A value the field cannot hold leaves the field as it was. Testing whether the field
            // holds 2 picks the range for the message: a field that takes 2 takes 0 to 255, and
            // one that does not takes 0 or 1.
            if (number && !HoldsSetting(field.Member, *number))
                fault(at, QStringLiteral("%1 is more than a codeplug holds (%2)")
                              .arg(*number)
                              .arg(HoldsSetting(field.Member, 2) ? QStringLiteral("0 to 255") : QStringLiteral("0 or 1")));
            else if (number)
                m_document.Codeplug.Fun.*field.Member = *number;
        }
    }

    void message(const QJsonValue& value)
    {
        const QString place = QStringLiteral("message");
        // toArray gives an empty array for anything but an array, which fails the size test as
        // well.
        const QJsonArray lines = value.toArray();
        if (!value.isArray() || lines.size() != 2) {
            fault(place, value.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be a list of two texts"));
            return;
        }
        QString* targets[] = {&m_document.Codeplug.Message.Line1, &m_document.Codeplug.Message.Line2};
        // Each line is checked on its own, so a bad first line still lets the second be stored.
        for (int index = 0; index < 2; ++index) {
            const QString at = place + QStringLiteral("[%1]").arg(index);
            const std::optional<QString> line = text(lines[index], at);
            if (!line)
                continue;
            if (!HoldsMessageLine(*line))
                fault(at, QStringLiteral("a codeplug holds at most 32 characters of one byte each (Latin-1, not \u00ff)"));
            else
                *targets[index] = *line;
        }
    }

    void channels(const QJsonValue& value, const TMacType& model)
    {
        const QString place = QStringLiteral("channels");
        if (!value.isArray()) {
            fault(place, value.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be a list"));
            return;
        }
        // Every slot starts empty and unseen, so a channel missing from the list stays empty.
        m_document.Codeplug.Channels.assign(size_t(model.ChannelCount), std::nullopt);
        m_seen.assign(size_t(model.ChannelCount), false);
        const QJsonArray list = value.toArray();
        for (qsizetype index = 0; index < list.size(); ++index)
            channel(list[index], place + QStringLiteral("[%1]").arg(index), model);
    }

    void channel(const QJsonValue& value, const QString& place, const TMacType& model)
    {
        if (!value.isObject()) {
            fault(place, QStringLiteral("must be an object"));
            return;
        }
        const QJsonObject object = value.toObject();
        const QString numberKey = QString::fromLatin1(ChannelNumberKey);
        int number = 0;  // stays 0 when the channel's number is unusable
        // A number outside 1 to ChannelCount, or one already seen, leaves number at 0. The entry's
        // columns are still checked so that their faults are reported, but nothing is stored. Of
        // two entries with the same number, the first keeps it.
        if (const std::optional<int> read = integer(object.value(numberKey), member(place, numberKey))) {
            if (*read < 1 || *read > model.ChannelCount)
                fault(member(place, numberKey),
                      QStringLiteral("channel %1 is outside 1 to %2").arg(*read).arg(model.ChannelCount));
            else if (m_seen[size_t(*read - 1)])
                fault(member(place, numberKey), QStringLiteral("channel %1 appears twice").arg(*read));
            else
                number = *read;
        }
        // The number is claimed before the columns are checked, so a later duplicate is faulted
        // even when this entry's values turn out bad.
        if (number > 0)
            m_seen[size_t(number - 1)] = true;
        QStringList known{numberKey};
        for (const TChannelKey& key : ChannelKeys)
            known.append(QString::fromLatin1(key.Key));
        refuseUnknownKeys(object, place, known);

        bool complete = true;
        // Indexed by column value, not by position in ChannelKeys.
        QString texts[ChannelColumnCount + 1];
        for (const TChannelKey& key : ChannelKeys) {
            const std::optional<QString> cell = text(object.value(QLatin1String(key.Key)), member(place, QString::fromLatin1(key.Key)));
            // A missing or non-text cell already has its fault; the remaining keys are still read,
            // so each such cell is reported.
            complete = complete && cell;
            texts[key.Column] = cell.value_or(QString()).trimmed();
        }
        // Stops before parsing, so the empty texts put in for missing cells draw no further
        // faults.
        if (!complete)
            return;
        // Maps a column back to its JSON key, so a parse fault names the place as written, such as
        // channels[0].tx.
        const auto keyOf = [](int column) {
            return QString::fromLatin1(std::find_if(std::begin(ChannelKeys), std::end(ChannelKeys),
                                                    [&](const TChannelKey& k) { return k.Column == column; })->Key);
        };
        const std::optional<TChannel> values = ReadChannelTexts(
            [&](int column) { return texts[column]; }, model.ChannelLimits(), m_texts, TFrequencyRules::Stored,
            [&](int column, const QString& reason) { fault(member(place, keyOf(column)), reason); });
        // Stored only with a usable number and values that all parsed.
        if (number > 0 && values)
            m_document.Codeplug.Channels[size_t(number - 1)] = values;
    }

    const TChannelTexts& m_texts;
    const TMacList& m_catalog;
    const TFrqList& m_bands;
    TCodeplugJsonRead& m_document;
    std::vector<bool> m_seen;  // by channel number - 1
};

// "line 3, column 14" of a parse error: the parser's offset lies just past the character it
// could not take.
QString LineAndColumn(const QByteArray& json, int offset)
{
    const QByteArray before = json.left(std::max(offset - 1, 0));
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return QStringLiteral("line %1, column %2").arg(before.count('\n') + 1).arg(before.size() - lineStart + 1);
}

} // namespace

QByteArray CodeplugJson(const TCodeplug& codeplug, const TChannelTexts& texts)
{
    QList<std::pair<QString, QString>> settings;
    // Settings are written in FunFields order, each as a bare number.
    for (const TFunField& field : FunFields)
        settings.append({QString::fromLatin1(field.Name), QString::number(codeplug.Fun.*field.Member)});
    QStringList channels;
    // Slot index 0 is channel 1; empty slots are left out, so the numbers may skip.
    for (size_t index = 0; index < codeplug.Channels.size(); ++index)
        if (const std::optional<TChannel>& channel = codeplug.Channels[index])
            channels.append(ChannelJson(int(index) + 1, *channel, texts));
    const TEnMsg& message = codeplug.Message;
    const QString json = JsonObjectLines(
        {
            {QStringLiteral("model"), JsonString(codeplug.Model ? codeplug.Model->Name : QString())},
            {QStringLiteral("modelCode"), JsonString(codeplug.ModelCode)},
            {QStringLiteral("band"), JsonString(codeplug.Band)},
            {QStringLiteral("stamp"), JsonString(codeplug.Stamp)},
            {QStringLiteral("settings"), JsonObjectLines(settings, 1)},
            {QStringLiteral("message"), JsonArray({JsonString(message.Line1), JsonString(message.Line2)})},
            {QStringLiteral("channels"), JsonLines(channels, 1, u'[', u']')},
        },
        0);
    return json.toUtf8();
}

TCodeplugJsonRead ReadCodeplugJson(const QByteArray& json, const TChannelTexts& texts, const TMacList& catalog,
                                   const TFrqList& bands)
{
    TCodeplugJsonRead document;
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    // A syntax error gives a single fault with its position, and nothing of the document is read.
    if (error.error != QJsonParseError::NoError) {
        document.Faults.append(LineAndColumn(json, error.offset) + QStringLiteral(": malformed JSON: ")
                               + error.errorString());
    } else if (!parsed.isObject()) {
        document.Faults.append(QStringLiteral("the document: must be an object { ... }"));
    } else {
        // The reader writes into document directly, so the faults and whatever values passed come
        // back together.
        TDocumentReader(texts, catalog, bands, document).Read(parsed.object());
    }
    return document;
}
