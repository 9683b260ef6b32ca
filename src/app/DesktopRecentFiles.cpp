#include "app/DesktopRecentFiles.h"

#include "codeplug/ReadFile.h"
#include "codeplug/ReplaceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString BookmarkNamespace = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString MimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString ProgramName = QStringLiteral("k640");
// As the desktop entry starts the program: %f stands for the file's path.
const QString ProgramCommand = QStringLiteral("'k640 %f'");

// Other programs' lists grow with every file they open; this bound only keeps a runaway file
// from filling the memory.
constexpr qint64 MostListBytes = 64 << 20;

// What the list held about our file before.
struct TKnownUse {
    QString Added;
    int Count = 0;
    QList<QXmlStreamAttributes> OtherPrograms;
};

QString Stamp(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

bool NamesFile(QStringView href, const QString& file)
{
    const QUrl url = QUrl::fromEncoded(href.toUtf8());
    return url.isLocalFile() && QDir::cleanPath(url.toLocalFile()) == file;
}

bool IsProgramElement(const QXmlStreamReader& xml)
{
    return xml.namespaceUri() == BookmarkNamespace && xml.name() == u"application";
}

// Reads the rest of a bookmark of our file, up to its end, into what is known of its use. A
// file listed twice (by a careless writer) becomes one entry: the first time it was added, and
// every program once.
void ReadKnownUse(QXmlStreamReader& xml, TKnownUse& use)
{
    if (use.Added.isEmpty())
        use.Added = xml.attributes().value(QLatin1String("added")).toString();
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isEndElement())
            --depth;
        if (!xml.isStartElement())
            continue;
        ++depth;
        if (!IsProgramElement(xml))
            continue;
        const QXmlStreamAttributes program = xml.attributes();
        const QStringView name = program.value(QLatin1String("name"));
        if (name == ProgramName) {
            use.Count = std::max(use.Count, program.value(QLatin1String("count")).toInt());
        } else if (std::none_of(use.OtherPrograms.begin(), use.OtherPrograms.end(),
                                [name](const QXmlStreamAttributes& other) { return other.value(QLatin1String("name")) == name; })) {
            use.OtherPrograms.append(program);
        }
    }
}

void WriteEntry(QXmlStreamWriter& out, const QString& file, const TKnownUse& use, const QString& now)
{
    out.writeStartElement(QStringLiteral("bookmark"));
    out.writeAttribute(QStringLiteral("href"), QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded()));
    out.writeAttribute(QStringLiteral("added"), use.Added.isEmpty() ? now : use.Added);
    out.writeAttribute(QStringLiteral("modified"), now);
    out.writeAttribute(QStringLiteral("visited"), now);
    out.writeStartElement(QStringLiteral("info"));
    out.writeStartElement(QStringLiteral("metadata"));
    out.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    out.writeEmptyElement(MimeNamespace, QStringLiteral("mime-type"));
    out.writeAttribute(QStringLiteral("type"), CodeplugMimeType);
    out.writeStartElement(BookmarkNamespace, QStringLiteral("applications"));
    for (const QXmlStreamAttributes& program : use.OtherPrograms) {
        out.writeEmptyElement(BookmarkNamespace, QStringLiteral("application"));
        out.writeAttributes(program);
    }
    out.writeEmptyElement(BookmarkNamespace, QStringLiteral("application"));
    out.writeAttribute(QStringLiteral("name"), ProgramName);
    out.writeAttribute(QStringLiteral("exec"), ProgramCommand);
    out.writeAttribute(QStringLiteral("modified"), now);
    out.writeAttribute(QStringLiteral("count"), QString::number(use.Count + 1));
    out.writeEndElement(); // applications
    out.writeEndElement(); // metadata
    out.writeEndElement(); // info
    out.writeEndElement(); // bookmark
}

QByteArray NewList(const QString& file, const QString& now)
{
    QByteArray list;
    QXmlStreamWriter out(&list);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("xbel"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    out.writeNamespace(BookmarkNamespace, QStringLiteral("bookmark"));
    out.writeNamespace(MimeNamespace, QStringLiteral("mime"));
    WriteEntry(out, file, {}, now);
    out.writeEndDocument();
    return list;
}

// The list copied token by token, so that every other entry keeps what it holds, with our file's
// entry taken out and written anew as the last one. Empty when the list is no well-formed
// bookmark list.
QByteArray UpdatedList(const QByteArray& old, const QString& file, const QString& now)
{
    QXmlStreamReader in(old);
    QByteArray list;
    QXmlStreamWriter out(&list);
    TKnownUse use;
    bool rootSeen = false;
    int depth = 0;
    while (!in.atEnd()) {
        in.readNext();
        if (in.hasError())
            return {};
        if (in.isStartElement()) {
            if (depth == 0) {
                if (in.name() != u"xbel")
                    return {};
                rootSeen = true;
            } else if (depth == 1 && in.name() == u"bookmark" && NamesFile(in.attributes().value(QLatin1String("href")), file)) {
                ReadKnownUse(in, use);
                continue;
            }
            ++depth;
        } else if (in.isEndElement() && --depth == 0) {
            out.writeCharacters(QStringLiteral("  "));
            WriteEntry(out, file, use, now);
            out.writeCharacters(QStringLiteral("\n"));
        }
        out.writeCurrentToken(in);
    }
    if (in.hasError() || !rootSeen)
        return {};
    return list;
}

} // namespace

QString DesktopRecentFilesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/recently-used.xbel");
}

TRecentListOutcome AddDesktopRecentFile(const QString& listPath, const QString& file, const QDateTime& now)
{
    const QString absoluteFile = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    QByteArray old;
    QString reason;
    const TReadStatus read = ReadRegularFile(listPath, MostListBytes, old, reason);
    if (read != TReadStatus::Read && read != TReadStatus::Missing)
        return TRecentListOutcome::LeftAlone;
    const QByteArray list = old.trimmed().isEmpty() ? NewList(absoluteFile, Stamp(now))
                                                    : UpdatedList(old, absoluteFile, Stamp(now));
    if (list.isEmpty())
        return TRecentListOutcome::LeftAlone;
    QDir().mkpath(QFileInfo(listPath).absolutePath());
    return ReplaceFileContent(listPath, list, reason) ? TRecentListOutcome::Added : TRecentListOutcome::NotWritten;
}
