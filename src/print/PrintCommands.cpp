/*
 * Connects the printout to the program's windows. TDialogFunctionForm reads the function rows
 * straight off a hidden function settings dialog, PrintReport runs the platform print dialog, and
 * TfPrintPreview wraps the preview dialog, rerouting its print button to PrintReport and adding a
 * PDF export. Both printing paths end in paintOnPrinter, which sets the page layout and passes the
 * chosen page range, or zeros when none was chosen.
 */
#include "print/PrintCommands.h"

#include "messages/MessageTable.h"
#include "codeplug/ReplaceFile.h"
#include "messages/MsgBox.h"
#include "locale/TranslateForm.h"
#include "print/ReportLayout.h"
#include "print/ReportPainter.h"
#include "settings/FunctionSettingsDialog.h"

#include <QGraphicsView>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QStatusBar>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QToolBar>

namespace {

// The dialog's widgets, found by the names the language files know them by.
class TDialogFunctionForm final : public TFunctionForm {
public:
    explicit TDialogFunctionForm(const TfBFunSet& dialog) : m_dialog(dialog) {}

    QString Title() const override { return m_dialog.windowTitle(); }
    QString Caption(const char* component) const override
    {
        // Labels and buttons give their caption; any other widget type, or no widget of that name,
        // gives an empty text.
        const QObject* widget = m_dialog.findChild<QObject*>(QString::fromLatin1(component));
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return button->text();
        return {};
    }
    QString Text(const char* component) const override
    {
        const QObject* widget = m_dialog.findChild<QObject*>(QString::fromLatin1(component));
        if (const auto* list = qobject_cast<const QComboBox*>(widget))
            return list->currentText();
        // The spin box's text as shown, with any prefix or suffix it carries.
        if (const auto* spin = qobject_cast<const QSpinBox*>(widget))
            return spin->text();
        return {};
    }
    bool Ticked(const char* component) const override
    {
        const auto* box = m_dialog.findChild<QCheckBox*>(QString::fromLatin1(component));
        // A missing check box counts as unticked.
        return box && box->isChecked();
    }

private:
    const TfBFunSet& m_dialog;
};

int pageCount(const TPrintData& data)
{
    // Lays out the whole report only to count its pages, which bounds the print dialog's page
    // range.
    return int(LayOutReport(data).size());
}

void paintOnPrinter(QPrinter& printer, const TPrintData& data, const QDateTime& at)
{
    // Applied here as well, so every caller, the preview's repaint included, paints with the
    // report's page layout.
    SetReportPageLayout(printer);
    const bool range = printer.printRange() == QPrinter::PageRange;
    PaintReport(printer, data, at, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

} // namespace

// The dialog offers no printing to a file, which would write past the rule that only regular
// files are replaced: the preview exports PDF files instead.
void PrintReport(QWidget* parent, const TPrintData& data, const QDateTime& at,
                 const QStringList& installedPrinters)
{
    if (installedPrinters.isEmpty()) {
        // Without a printer no dialog opens; the message is only informational.
        MsgBox(theLanguage().Confirmation, theLanguage().NoPrinter, MsgInformation);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    SetReportPageLayout(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setMinMax(1, pageCount(data));
    if (dialog.exec() == QDialog::Accepted)
        paintOnPrinter(printer, data, at);
}


bool TPrint::AddFunctionRows(TPrintData& data, const TLanguage& language)
{
    TfBFunSet dialog;
    // Settings are loaded before the rows are read so that the widgets show the stored TFun; the
    // return value is always true.
    dialog.LoadSettings();
    AppendFunctionRows(data, TDialogFunctionForm(dialog), language);
    return true;
}

TfPrintPreview::TfPrintPreview(const TPrintData& data, const QDateTime& at, QWidget* parent)
    : QPrintPreviewDialog(parent), m_data(data), m_at(at)
{
    setObjectName(QStringLiteral("fPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    SetReportPageLayout(*printer());
    // The preview asks for a repaint whenever it regenerates its pages, so the data and time are
    // kept in members.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { paintOnPrinter(*target, m_data, m_at); });

    tbPdf = new QAction(QStringLiteral("Export to PDF"), this);
    tbPdf->setObjectName(QStringLiteral("tbPdf"));
    tbPdf->setToolTip(QStringLiteral("Export to PDF"));
    tbPdf->setProperty(ToolButtonProperty, true);
    connect(tbPdf, &QAction::triggered, this, &TfPrintPreview::tbPdfClick);
    // Without a toolbar, the export action exists but is shown nowhere.
    if (auto* toolBar = findChild<QToolBar*>()) {
        // The preview's own print button would offer printing to a file: it runs ours instead.
        for (QAction* action : toolBar->actions()) {
            // The button is matched by its text in Qt's own translation; every earlier handler is
            // cut off before ours is connected.
            if (action->text() == QPrintPreviewDialog::tr("Print")) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] { PrintReport(this, m_data, m_at); });
            }
        }
        toolBar->addSeparator();
        toolBar->addAction(tbPdf);
    }
    ChoosePdfFile = [this] {
        QFileDialog dialog(this, tbPdf->text(), QString(), QStringLiteral("PDF (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // The first selected file, or an empty text when the user cancels.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    // The page at its real size, in a window as large as the screen allows.
    if (auto* view = findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    // Below the pages, where the export says what it wrote.
    m_status = new QStatusBar(this);
    layout()->addWidget(m_status);
    setWindowState(Qt::WindowMaximized);
    // Translation runs once every child, the export action included, exists, so the language file
    // can reach them by object name.
    TranslateIntoLanguageInForce(this, false);
    // The page's view has no caption of its own: a screen reader names it by the window.
    for (QGraphicsView* page : findChildren<QGraphicsView*>()) {
        // Set after translation, so the page carries the translated window title.
        page->setAccessibleName(windowTitle());
        page->viewport()->setAccessibleName(windowTitle());
    }
}

void TfPrintPreview::tbPdfClick()
{
    const QString path = ChoosePdfFile();
    // An empty path means the user cancelled: nothing is written.
    if (path.isEmpty())
        return;
    QString reason;
    if (!ReplaceFileContent(path, ReportPdf(m_data, m_at), reason)) {
        // On failure PdfWritten keeps its previous value and the status bar is left unchanged.
        MsgBox(theLanguage().Confirmation, FileWriteFailure(path, reason), MsgInformation);
        return;
    }
    PdfWritten = path;
    m_status->showMessage(theLanguage().PdfExported.arg(QDir::toNativeSeparators(path)));
}
