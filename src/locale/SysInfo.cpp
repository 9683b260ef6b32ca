/*
 * Reads and writes SysInfo.Ini in the settings folder through TIniFile, using section [SysInfo]
 * for the port, language, help name, picture number and yes/no options, [RecentFiles] for the
 * recent list and [Window] for the main window's layout. Each function opens the file anew from
 * all.SettingsFolder, so loads and saves do not depend on one another's order. Saves stop at the
 * first write that fails, and error keeps that write's reason. Bar-separated lists go through
 * SplitBars.
 */
#include "locale/SysInfo.h"

#include "codeplug/CodeplugState.h"
#include "codeplug/GlobalState.h"
#include "codeplug/TextNumbers.h"
#include "locale/IniFile.h"
#include "locale/LanguageFile.h"
#include "messages/MessageTable.h"

#include <QFileInfo>
#include <limits>

namespace {

const QString Section = QStringLiteral("SysInfo");
const QString RecentSection = QStringLiteral("RecentFiles");
const QString WindowSection = QStringLiteral("Window");
const QString GeometryKey = QStringLiteral("Geometry");
const QString ColumnWidthsKey = QStringLiteral("ColumnWidths");

// Keys are counted from 1 in the file: index 0 gives "File1", index 3 gives "File4".
QString recentKey(int index)
{
    return QStringLiteral("File") + QString::number(index + 1);
}

// Plain concatenation, so SettingsFolder must end with a separator.
QString sysInfoPath(const TALL& all)
{
    return all.SettingsFolder + QStringLiteral("SysInfo.Ini");
}

// The program's yes/no options, with their keys: the write dialog's and the check's.
const struct {
    const char* Key;
    // LoadSysInfo and SaveSysInfo loop over this same table, so a row added here is both read and
    // written.
    bool TALL::*Option;
} Options[] = {
    {"BackupBeforeWrite", &TALL::BackupBeforeWrite},
    {"ShowChangesBeforeWrite", &TALL::ShowChangesBeforeWrite},
    {"VerifyAfterWrite", &TALL::VerifyAfterWrite},
    {"NarrowbandOnly", &TALL::NarrowbandOnly},
};

// LoadSysInfo and GetLanguageList both fall back to this list, so the language index and the list
// shown agree when the key is missing.
const QString DefaultLanguageList = QStringLiteral("Chinese|English");
// Each language in its own name, as desktops list languages.
const QString DefaultDisplayNames = QStringLiteral("中文|English");

} // namespace

// Example: "a||b|" gives "a", "", "b". Once the trailing bar is cut off, rest is empty and the
// loop ends, so no empty last piece is added.
QStringList SplitBars(const QString& value)
{
    QStringList pieces;
    QString rest = value;
    while (!rest.isEmpty()) {
        const qsizetype bar = rest.indexOf('|');
        if (bar < 0) {
            pieces.append(rest);
            break;
        }
        pieces.append(rest.left(bar));
        rest = rest.mid(bar + 1);
    }
    return pieces;
}

void LoadSysInfo(TALL& all)
{
    const TIniFile file(sysInfoPath(all));
    ReportTooLargeFile(file, theLanguage());
    all.ComPort = file.ReadString(Section, QStringLiteral("Com"), QStringLiteral("Com1"));
    const QString defaultLanguage = file.ReadString(Section, QStringLiteral("DefaultLanguage"), QStringLiteral("0"));
    all.HelpName = file.ReadString(Section, QStringLiteral("Help"), QStringLiteral("QX"));
    all.LanguageIndex = ReadInteger(defaultLanguage).value_or(0);
    // PicIndex holds the number plus 1, so the largest integer counts as no number.
    const std::optional<int> picture = ReadInteger(file.ReadString(Section, QStringLiteral("PicID"), QStringLiteral("0")));
    // Example: PicID "3" gives PicIndex 4, and SaveSysInfo writes back 4 - 1 = 3. A missing or
    // non-numeric value gives 1.
    all.PicIndex = picture && *picture < std::numeric_limits<int>::max() ? *picture + 1 : 1;

    // The piece at LanguageIndex; empty when the list runs out first or the index is negative.
    const QStringList names = SplitBars(file.ReadString(Section, QStringLiteral("Language"), DefaultLanguageList));
    all.LanguageName = all.LanguageIndex >= 0 && all.LanguageIndex < names.size() ? names[all.LanguageIndex] : QString();

    // An option that is no number keeps its default.
    const TALL defaults;
    for (const auto& [key, option] : Options) {
        const std::optional<int> value = ReadInteger(file.ReadString(Section, QString::fromLatin1(key), QString()));
        // Any nonzero number counts as true, so "2" turns the option on.
        all.*option = value ? *value != 0 : defaults.*option;
    }
}

bool SaveSysInfo(const TALL& all, QString* error)
{
    TIniFile file(sysInfoPath(all));
    // The || chain stops at the first failed write, so later keys keep their old values in the
    // file. LanguageName and HelpName are only read here and never written.
    if (!file.WriteString(Section, QStringLiteral("Com"), all.ComPort, error)
        || !file.WriteString(Section, QStringLiteral("DefaultLanguage"), QString::number(all.LanguageIndex), error)
        || !file.WriteString(Section, QStringLiteral("PicID"), QString::number(all.PicIndex - 1), error))
        return false;
    for (const auto& [key, option] : Options)
        if (!file.WriteString(Section, QString::fromLatin1(key), QString::number(int(all.*option)), error))
            return false;
    return true;
}

QStringList LoadRecentFiles(const TALL& all)
{
    const TIniFile file(sysInfoPath(all));
    QStringList files;
    // Empty and repeated entries are skipped, so the gaps close up and the list may hold fewer
    // than RecentFileCount paths.
    for (int i = 0; i < RecentFileCount; ++i) {
        const QString path = file.ReadString(RecentSection, recentKey(i), QString());
        if (!path.isEmpty() && !files.contains(path))
            files.append(path);
    }
    return files;
}

bool SaveRecentFiles(const TALL& all, const QStringList& files, QString* error)
{
    TIniFile file(sysInfoPath(all));
    // All RecentFileCount keys are written, and files.value(i) gives an empty string past the end,
    // so entries left from a longer list are cleared.
    for (int i = 0; i < RecentFileCount; ++i)
        if (!file.WriteString(RecentSection, recentKey(i), files.value(i), error))
            return false;
    return true;
}

TWindowLayout LoadWindowLayout(const TALL& all)
{
    const TIniFile file(sysInfoPath(all));
    TWindowLayout layout;
    layout.Geometry = QByteArray::fromBase64(file.ReadString(WindowSection, GeometryKey, QString()).toLatin1());
    for (const QString& piece : SplitBars(file.ReadString(WindowSection, ColumnWidthsKey, QString()))) {
        const std::optional<int> width = ReadInteger(piece);
        // A single bad piece drops every width but keeps the geometry: "80|x|90" gives no widths.
        // An empty value gives no pieces and therefore no widths.
        if (!width || *width <= 0)
            return {layout.Geometry, {}};
        layout.ColumnWidths.append(*width);
    }
    return layout;
}

bool SaveWindowLayout(const TALL& all, const TWindowLayout& layout, QString* error)
{
    QStringList widths;
    for (int width : layout.ColumnWidths)
        widths.append(QString::number(width));
    TIniFile file(sysInfoPath(all));
    // Widths are joined with bars, so {80, 120} becomes "80|120". The && writes them only after
    // the geometry write has succeeded.
    return file.WriteString(WindowSection, GeometryKey, QString::fromLatin1(layout.Geometry.toBase64()), error)
        && file.WriteString(WindowSection, ColumnWidthsKey, widths.join(u'|'), error);
}

QStringList WithRecentFile(QStringList files, const QString& path)
{
    // Making the path absolute means the same file, reached by a relative path, takes up one
    // entry. Example: ["b", "a"] with "a" gives ["a", "b"].
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    return files.mid(0, RecentFileCount);
}

void GetLanguageList(const TALL& all, QStringList& displayNames, QStringList& fileNames)
{
    const TIniFile file(sysInfoPath(all));
    // Both lists are appended to, not cleared. Display names are read from the key named after
    // LanguageName, so each language can name the others in its own words. The two lists can come
    // out of different lengths.
    fileNames.append(SplitBars(file.ReadString(Section, QStringLiteral("Language"), DefaultLanguageList)));
    displayNames.append(SplitBars(file.ReadString(Section, all.LanguageName, DefaultDisplayNames)));
}
