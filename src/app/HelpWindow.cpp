/*
 * Shows the HTML user guide in a QTextBrowser, with a contents list of the page's h2 and h3
 * headings, back and forward buttons tied to the browser's history, and a find field. The browser
 * follows no link itself: followLink keeps local targets in the browser and hands every other
 * target to OpenUrl. Whenever the source moves to another page, with the fragment ignored,
 * fillContents rebuilds the list and m_page records which page it describes. jumpTo then reaches a
 * heading through its anchor, or by scrolling to its block when it has none. The window
 * retranslates itself each time the program shows it.
 */
#include "app/HelpWindow.h"

#include "locale/TranslateForm.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Item data roles: the heading's anchor name, and the character position of its block for headings
// without one.
constexpr int AnchorRole = Qt::UserRole;
constexpr int PositionRole = Qt::UserRole + 1;

// The first anchor name set on the block's text, as <h2 id="..."> gives it.
QString anchorOf(const QTextBlock& block)
{
    // Walks the block's fragments in order, because the anchor name sits on the character format
    // of whichever fragment carries it.
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QStringList names = fragment.fragment().charFormat().anchorNames();
        if (!names.isEmpty())
            return names.first();
    }
    return {};
}

QUrl withoutFragment(QUrl url)
{
    url.setFragment(QString());
    return url;
}

} // namespace

TfHelp::TfHelp(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , OpenUrl(&QDesktopServices::openUrl)
    , btnBack(new QPushButton(QStringLiteral("&Back"), this))
    , btnForward(new QPushButton(QStringLiteral("F&orward"), this))
    , lFind(new QLabel(QStringLiteral("&Find:"), this))
    , edFind(new QLineEdit(this))
    , lNotFound(new QLabel(QStringLiteral("Not found"), this))
    , lvContents(new QListWidget(this))
    , Browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("fHelp"));
    setWindowTitle(QStringLiteral("User Guide"));
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnForward->setObjectName(QStringLiteral("btnForward"));
    lFind->setObjectName(QStringLiteral("lFind"));
    lFind->setBuddy(edFind);
    edFind->setObjectName(QStringLiteral("edFind"));
    edFind->setClearButtonEnabled(true);
    lNotFound->setObjectName(QStringLiteral("lNotFound"));
    lNotFound->hide();
    lvContents->setObjectName(QStringLiteral("lvContents"));
    SetComponentTag(lvContents, TagKeepItems);  // the guide's own headings
    lvContents->setWordWrap(true);  // long headings in full, not cut at the edge
    Browser->setObjectName(QStringLiteral("Browser"));
    // With this off, every clicked link comes to followLink, so the browser never tries to load a
    // web address as a page.
    Browser->setOpenLinks(false);

    btnBack->setEnabled(false);
    btnForward->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, btnBack, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, btnForward, &QWidget::setEnabled);
    connect(btnBack, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(btnForward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::anchorClicked, this, &TfHelp::followLink);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // A jump to an anchor on the same page changes only the fragment, so the contents and
        // their scroll stay as they are; another page rebuilds them.
        if (withoutFragment(url) != m_page)
            fillContents();
    });
    connect(lvContents, &QListWidget::itemActivated, this, &TfHelp::jumpTo);
    connect(lvContents, &QListWidget::itemClicked, this, &TfHelp::jumpTo);
    connect(edFind, &QLineEdit::returnPressed, this, &TfHelp::FindNext);
    // Editing the search text hides the last Not found note until the next search.
    connect(edFind, &QLineEdit::textChanged, lNotFound, &QWidget::hide);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, edFind, [this] { edFind->setFocus(); edFind->selectAll(); });
    auto* findAgainKey = new QShortcut(QKeySequence::FindNext, this);
    connect(findAgainKey, &QShortcut::activated, this, &TfHelp::FindNext);

    auto* bar = new QHBoxLayout;
    bar->addWidget(btnBack);
    bar->addWidget(btnForward);
    bar->addSpacing(16);
    bar->addWidget(lFind);
    bar->addWidget(edFind, 1);
    bar->addWidget(lNotFound);
    auto* split = new QSplitter(this);
    split->addWidget(lvContents);
    split->addWidget(Browser);
    split->setStretchFactor(1, 1);
    // Starting widths in pixels; the browser takes any extra width because of its stretch factor
    // of 1.
    split->setSizes({300, 700});
    auto* body = new QVBoxLayout(this);
    body->addLayout(bar);
    body->addWidget(split, 1);
    // Large enough to read a page, small enough for the screen at any scale.
    resize(QSize(1000, 700).boundedTo(screen()->availableSize() * 0.9));
}

void TfHelp::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as a restore from minimised; only shows
    // the program makes retranslate the window.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TfHelp::FormShow()
{
    TranslateIntoLanguageInForce(this, true);
    // Neither the contents nor the page has a caption: a screen reader names them by the window.
    lvContents->setAccessibleName(windowTitle());
    Browser->setAccessibleName(windowTitle());
}

void TfHelp::ShowGuide(const QString& path)
{
    if (isVisible())
        FormShow();  // the language may have changed since it opened
    const QUrl guide = QUrl::fromLocalFile(path);
    // The same page keeps its source, scroll position and history; a different guide, such as
    // another language's, starts with a fresh history so Back cannot return to the old one.
    if (withoutFragment(Browser->source()) != guide) {
        Browser->clearHistory();
        Browser->setSource(guide);
    }
    show();
    raise();
    activateWindow();
}

bool TfHelp::FindNext()
{
    const QString text = edFind->text();
    // Searches forward from the cursor. On a miss the cursor moves to the start and the search
    // runs once more, so with the cursor past the last match the first match is found.
    bool found = !text.isEmpty() && Browser->find(text);
    if (!found && !text.isEmpty()) {
        Browser->moveCursor(QTextCursor::Start);
        found = Browser->find(text);
    }
    // The note shows only for a non-empty text that was found nowhere; an empty text just hides
    // it.
    lNotFound->setVisible(!text.isEmpty() && !found);
    return found;
}

void TfHelp::followLink(const QUrl& url)
{
    // Relative links such as other.html#part are resolved against the page shown before deciding
    // whether the target is local.
    const QUrl target = Browser->source().resolved(url);
    if (target.isLocalFile())
        Browser->setSource(target);
    else
        OpenUrl(target);
}

void TfHelp::fillContents()
{
    // Recorded before the list is filled, so the sourceChanged handler compares later changes
    // against this page.
    m_page = withoutFragment(Browser->source());
    lvContents->clear();
    for (QTextBlock block = Browser->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // Plain paragraphs have level 0 and are skipped along with h1 and headings below h3.
        if (level < 2 || level > 3)
            continue;
        // Indent of two spaces per level below h2: level 3 gives 2 * (3 - 2) = 2 spaces, level 2
        // none.
        const QString indent(2 * (level - 2), ' ');
        auto* item = new QListWidgetItem(indent + block.text().trimmed(), lvContents);
        item->setData(AnchorRole, anchorOf(block));
        item->setData(PositionRole, block.position());
    }
}

void TfHelp::jumpTo(const QListWidgetItem* item)
{
    const QString anchor = item->data(AnchorRole).toString();
    if (!anchor.isEmpty()) {
        // Through the browser's history, so Back returns to where the reader was.
        QUrl place = m_page;
        place.setFragment(anchor);
        Browser->setSource(place);
        return;
    }
    // For a heading with no anchor, the block at the stored position is found and the view scrolls
    // to its top; a scroll leaves no entry in the browser's history.
    const QTextBlock block = Browser->document()->findBlock(item->data(PositionRole).toInt());
    Browser->verticalScrollBar()->setValue(
        int(Browser->document()->documentLayout()->blockBoundingRect(block).top()));
}
