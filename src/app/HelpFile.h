#pragma once
// Which file Help Topics opens. <HelpName>_<LanguageName>.chm comes first when a data folder
// holds one: a user who has that help and a viewer for it keeps it. Otherwise the HTML user
// guide of the language in force, help/<LanguageName>.html; otherwise the English guide, so a
// language that brings no guide of its own still gets help.

#include <QString>
#include <QStringList>

struct THelpFile {
    QString Path;  // when not Found, where the guide of the language belongs
    bool Found = false;
};

THelpFile FindHelpFile(const QStringList& dataFolders, const QString& helpName, const QString& languageName);
