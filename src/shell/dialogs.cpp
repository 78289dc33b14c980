/*
 * Implements the dialog interface on Qt's message boxes and common dialogs, and keeps the instance
 * that Dialogs() hands out. Dialogs() creates TQtDialogs on first use unless SetDialogs has
 * installed another. Each dialog runs modally with the active window as its parent. A cancel
 * becomes an empty list, std::nullopt or false.
 */
#include "shell/dialogs.h"

#include "documents/file_filter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

std::unique_ptr<TDialogs> &Current()
{
    // Owns the installed dialogs until exit. A replaced object is destroyed when SetDialogs
    // assigns over it.
    static std::unique_ptr<TDialogs> dialogs;
    return dialogs;
}

QWidget *Parent()
{
    // This is null when no window of the application is active, which leaves the dialog without a
    // parent.
    return QApplication::activeWindow();
}

void Prepare(QFileDialog &dlg, const TFileRequest &r)
{
    dlg.setWindowTitle(r.title);
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true); // the program asks itself
    const QStringList filters = FileFilterText::ToQtFilters(r.filter);
    dlg.setNameFilters(filters);
    // filterIndex counts from 1. A value outside the list keeps the dialog's own default entry.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
        dlg.selectNameFilter(filters[r.filterIndex - 1]);
    dlg.setDefaultSuffix(QString()); // extensions come from AddExtensionFromFilter
    if (!r.initialDir.isEmpty())
        dlg.setDirectory(r.initialDir);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
}

// A message box is as wide as its text needs; the window manager then cuts
// a short one's caption to "…". It is made wide enough for the caption and
// the frame's buttons.
void WidenForCaption(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont title = box.font();
    title.setBold(true);
    // The wanted width is the caption's width in bold plus eight line heights of room for the
    // frame's buttons.
    const int wanted = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + 8 * QFontMetrics(title).height();
    // A zero-height spacer in a new row spanning every column forces the minimum width without
    // adding height.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

TDialogs &Dialogs()
{
    auto &d = Current();
    if (!d)
        d = std::make_unique<TQtDialogs>();
    return *d;
}

void SetDialogs(std::unique_ptr<TDialogs> dialogs)
{
    Current() = std::move(dialogs);
}

void TQtDialogs::Information(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vellomy"), text, QMessageBox::Ok, Parent());
    WidenForCaption(box);
    box.exec();
}

TAnswer TQtDialogs::Confirm(const QString &text, TButtons buttons)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton,
                    Parent());
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel = nullptr;
    QPushButton *all = nullptr;
    // Cancel is offered for both YesNoCancel and YesNoCancelYesToAll.
    if (buttons != TButtons::YesNo)
        cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    if (buttons == TButtons::YesNoCancelYesToAll)
        all = box.addButton(QStringLiteral("Yes to &All"), QMessageBox::YesRole);
    box.setDefaultButton(yes);
    WidenForCaption(box);
    // Escape answers Cancel when there is one, otherwise No.
    if (cancel)
        box.setEscapeButton(cancel);
    else
        box.setEscapeButton(no);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked == yes)
        return TAnswer::Yes;
    if (clicked == no)
        return TAnswer::No;
    if (all && clicked == all)
        return TAnswer::YesToAll;
    // Any other way of closing, such as the frame's close button, counts as Cancel, or as No where
    // no Cancel is offered.
    return cancel ? TAnswer::Cancel : TAnswer::No;
}

QStringList TQtDialogs::GetOpenFileNames(const TFileRequest &request)
{
    QFileDialog dlg(Parent());
    Prepare(dlg, request);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // multiSelect takes precedence over mustExist. A single choice may name a file that does not
    // exist only when mustExist is false.
    dlg.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles
                                        : (request.mustExist ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile));
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.selectedFiles();
}

std::optional<TSaveChoice> TQtDialogs::GetSaveFileName(const TFileRequest &request)
{
    QFileDialog dlg(Parent());
    Prepare(dlg, request);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // An accepted dialog with no selected file is treated like a cancel.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    TSaveChoice choice;
    choice.fileName = dlg.selectedFiles().first();
    // With the patterns hidden the dialog answers with the entry's shortened
    // text, which the Qt form of the entries does not hold.
    choice.filterIndex = FileFilterText::IndexOfChosen(request.filter, dlg.selectedNameFilter());
    // When the chosen entry cannot be matched, the first entry is reported.
    if (choice.filterIndex < 1)
        choice.filterIndex = 1;
    return choice;
}

std::optional<QColor> TQtDialogs::GetColor(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, Parent());
    // QColorDialog returns an invalid colour when it is cancelled.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> TQtDialogs::GetFont(const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, Parent());
    if (!ok)
        return std::nullopt;
    return f;
}

bool TQtDialogs::PrinterSetup(QPrinter *printer)
{
    QPrintDialog dlg(printer, Parent());
    return dlg.exec() == QDialog::Accepted;
}
