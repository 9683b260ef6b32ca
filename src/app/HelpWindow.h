#pragma once
// The user guide in a window of the program: the HTML guide in a text browser, its headings as
// contents beside it, back and forward through the pages and places visited, and a find field.
// Links within the guide stay in the window; links out of it (http, https, mail) go to the
// desktop. The window stays open beside the main window until the user closes it.

#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextBrowser;

class TfHelp final : public QWidget {
    Q_OBJECT
public:
    explicit TfHelp(QWidget* parent = nullptr);

    // Shows the guide at path, in the language in force, and brings the window to the front.
    // The guide already shown keeps its place and history.
    void ShowGuide(const QString& path);

    // Finds the next place that holds the find field's text, from the top again after the last
    // one; false when the guide holds it nowhere.
    bool FindNext();

    // Hands a link out of the guide to the desktop; false when nothing could take it.
    // Replaceable for tests.
    std::function<bool(const QUrl&)> OpenUrl;

    QPushButton* btnBack;
    QPushButton* btnForward;
    QLabel* lFind;
    QLineEdit* edFind;
    QLabel* lNotFound;
    QListWidget* lvContents;
    QTextBrowser* Browser;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void followLink(const QUrl& url);
    // The headings (h2, h3) of the page shown, each jumping to its place.
    void fillContents();
    void jumpTo(const QListWidgetItem* item);

    QUrl m_page;  // the page whose headings the contents show
};
