/*
 * Shows the findings of CheckCodeplug in a three-column table backed by a QStandardItemModel, one
 * row per finding, with the channel number stored on the level cell. Check rebuilds the title row,
 * the rows and the summary from scratch, so it can run any number of times. FormShow translates
 * the form first and then runs it. A double-click, or Return/Enter caught by the event filter,
 * reads the stored number back and hands it to GoToChannel.
 */
#include "check/CheckWindow.h"

#include "codeplug/GlobalState.h"
#include "locale/FileLocations.h"
#include "locale/TranslateForm.h"
#include "messages/MessageTable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

enum TColumn { ColumnLevel, ColumnPlace, ColumnSentence, ColumnCount };

// The channel number rides on the level cell under this role, so choose can find it whichever cell
// of the row was used.
constexpr int ChannelRole = Qt::UserRole;

QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setToolTip(text);  // a long sentence may not fit its column
    return item;
}

} // namespace

TfCheck::TfCheck(std::function<TCodeplug()> currentCodeplug, QWidget* parent)
    : TFormDialog(parent, TFormSize::Resizable),
      lSummary(new QLabel(this)),
      tvFindings(new QTableView(this)),
      btnCheck(new QPushButton(QStringLiteral("Check &Again"), this)),
      btnClose(new QPushButton(QStringLiteral("&Close"), this)),
      m_currentCodeplug(std::move(currentCodeplug)),
      m_rows(new QStandardItemModel(0, ColumnCount, this))
{
    setObjectName(QStringLiteral("fCheck"));
    setWindowTitle(QStringLiteral("Check Codeplug"));
    // The summary and the column titles are the message table's words: the language file leaves
    // the unnamed label and the list's titles alone.
    QFont bold = lSummary->font();
    bold.setBold(true);
    lSummary->setFont(bold);
    tvFindings->setObjectName(QStringLiteral("tvFindings"));
    SetComponentTag(tvFindings, TagKeepItems);
    tvFindings->setModel(m_rows);
    tvFindings->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvFindings->setSelectionMode(QAbstractItemView::SingleSelection);
    tvFindings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvFindings->setAlternatingRowColors(true);
    tvFindings->setWordWrap(false);
    tvFindings->verticalHeader()->hide();
    QHeaderView* titles = tvFindings->horizontalHeader();
    titles->setSectionResizeMode(ColumnLevel, QHeaderView::ResizeToContents);
    titles->setSectionResizeMode(ColumnPlace, QHeaderView::ResizeToContents);
    titles->setSectionResizeMode(ColumnSentence, QHeaderView::Stretch);
    // The filter lets Return and Enter on the list go to the channel instead of reaching the
    // dialog.
    tvFindings->installEventFilter(this);
    btnCheck->setObjectName(QStringLiteral("btnCheck"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter belongs to the list (go to the channel); only Escape and Close close.
    btnCheck->setAutoDefault(false);
    btnClose->setAutoDefault(false);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(btnCheck, QDialogButtonBox::ActionRole);
    buttons->addButton(btnClose, QDialogButtonBox::RejectRole);
    auto* body = new QVBoxLayout(this);
    body->addWidget(lSummary);
    body->addWidget(tvFindings, 1);
    body->addWidget(buttons);
    resize(760, 420);

    connect(btnCheck, &QPushButton::clicked, this, &TfCheck::Check);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvFindings, &QAbstractItemView::doubleClicked, this, &TfCheck::choose);
}

void TfCheck::FormShow()
{
    // The form is translated before the first check, so windowTitle, reused as the list's
    // accessible name, is already in the language in force.
    TranslateIntoLanguageInForce(this, false);
    Check();
}

void TfCheck::Check()
{
    const TALL& all = theAll();
    // The texts are read again at each check, so a language changed since the last check shows in
    // the new titles and rows.
    const TCompareTexts texts = CompareTextsIn(LanguageFolder(all, all.LanguageName), all.LanguageName);
    const std::vector<TCheckFinding> findings = CheckCodeplug(m_currentCodeplug(), texts, {all.NarrowbandOnly});
    const TLanguage& words = texts.Messages;

    m_rows->setHorizontalHeaderLabels({words.CheckLevel, words.CheckPlace, words.CheckFinding});
    tvFindings->setAccessibleName(windowTitle());
    // Old rows are dropped first, so Check Again never piles findings onto the previous ones.
    m_rows->removeRows(0, m_rows->rowCount());
    for (const TCheckFinding& finding : findings) {
        QStandardItem* level = cell(LevelWord(finding.Level, words));
        level->setData(finding.Channel, ChannelRole);
        m_rows->appendRow({level, cell(finding.Place), cell(finding.Sentence)});
    }
    // With no findings only the clean text shows and the list is hidden. Otherwise the summary
    // takes the error, warning and note counts, in that argument order.
    lSummary->setText(findings.empty() ? words.CheckClean
                                       : words.CheckSummary.arg(CountOf(findings, TCheckLevel::Error))
                                             .arg(CountOf(findings, TCheckLevel::Warning))
                                             .arg(CountOf(findings, TCheckLevel::Note)));
    tvFindings->setVisible(!findings.empty());
    // Selecting the first row gives Enter a current row to act on at once.
    if (!findings.empty())
        tvFindings->selectRow(0);
}

void TfCheck::choose(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The number is always read from the level column. Settings and message lines carry 0 and go
    // nowhere, as does every row while GoToChannel is unset.
    const int channel = m_rows->index(index.row(), ColumnLevel).data(ChannelRole).toInt();
    if (channel > 0 && GoToChannel)
        GoToChannel(channel);
}

bool TfCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvFindings && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter go to the channel. The event is consumed,
        // so no button or dialog accept sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(tvFindings->currentIndex());
            return true;
        }
    }
    return TFormDialog::eventFilter(watched, event);
}
