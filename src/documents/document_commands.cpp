#include "documents/document_commands.h"

#include "app/application.h"
#include "app/dialogs.h"
#include "app/f_main.h"
#include "io/text_file.h"
#include "documents/disk_state.h"
#include "documents/disk_watch.h"
#include "documents/document_identity.h"
#include "documents/file_filter.h"
#include "documents/history.h"
#include "documents/project_commands.h"
#include "documents/project.h"
#include "documents/working_copy.h"
#include "documents/working_copy_lock.h"
#include "documents/working_copy_writer.h"
#include "editor/workspace_tabs.h"
#include "imagemap/imagemap_commands.h"
#include "editor/htmledit.h"
#include "editor/syntax_highlighter.h"
#include "editor/workarea.h"
#include "inspector/tag_hand_off.h"
#include "preview/refreshable_preview.h"
#include "io/io_error.h"
#include "io/system_message.h"
#include "settings/load_config.h"
#include "settings/userconfig.h"
#include "workpanel/workpanel.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>

#include <optional>

namespace {

THTMLEdit *Editor()
{
    return Form2->HTMLEditor1;
}

QTableWidget *Grid()
{
    return Form3->StringGrid1;
}

void SetGridCell(int row, const QString &text)
{
    QTableWidgetItem *item = Grid()->item(row, 0);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid()->setItem(row, 0, item);
    }
    item->setText(text);
}

void SetGridRow(int row)
{
    QScopedValueRollback guard(GridUpdating, true);
    Grid()->setCurrentCell(row, 0);
}

void ShowFirstPages()
{
    ShowWorkspaceTabQuietly(0);
    Form3->PageControl1->setCurrentIndex(0);
}

// Fills the editor with text (lines joined by LF) as the program's own change.
void FillEditor(const QString &text)
{
    Editor()->ClearLines();
    // Set on the emptied editor, so that the old text is not coloured again.
    SetSyntaxKind(Editor(), SyntaxKindForPath(DocumentPath(Docs.ActiveFile())));
    // The lines in one string, as SetLines would join them.
    Editor()->setPlainText(text);
}

void LoadEditor(const QString &text)
{
    QScopedValueRollback loading(Docs.DocStates[0].Loading, true);
    FillEditor(text);
    Form2->WorkingCopyStale = false; // the editor holds what its working copy holds
}

QString UnwrittenLead(const QString &workingCopy)
{
    return QStringLiteral("Pracovní kopii souboru ") + DocumentPath(workingCopy)
           + QStringLiteral(" se nepodařilo zapsat. Neuložený text zůstává v paměti programu a vrátí se do "
                            "editoru, až dokument znovu zvolíte.");
}

// A working copy handed to the writer could not be written (on the
// user-interface thread, after the switch).
void ReportUnwrittenCopy(const QString &workingCopy, const QString &systemMessage)
{
    // One message per document until a write of it succeeds again.
    const bool told = DiskWatch::WriteFailing(workingCopy);
    DiskWatch::WriteFailed(workingCopy, systemMessage, /*alreadyTold=*/true);
    if (Docs.HasDocuments() && workingCopy == Docs.ActiveFile()) {
        // The document was chosen again meanwhile: the editor holds the text,
        // and the next pause writes it again.
        WorkingCopyWriter::TakeUnwritten(workingCopy);
        Form2->WorkingCopyStale = true;
        if (!told)
            Dialogs().Information(QStringLiteral("Pracovní kopii souboru ") + DocumentPath(workingCopy)
                              + QStringLiteral(" se nepodařilo zapsat. Text zůstává v editoru.\n") + systemMessage);
        return;
    }
    if (!told)
        Dialogs().Information(UnwrittenLead(workingCopy) + QStringLiteral("\n") + systemMessage);
}

// The editor's form of a text kept in RawText()'s form.
QString EditorForm(QString raw)
{
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

// Writes document i's working copy again from the text the program holds.
// Throws EInOutError.
void RewriteWorkingCopy(int i)
{
    const QString &wc = Docs.OpenFiles[i];
    DiskState::PrepareWorkingCopyFile(DocumentPath(wc), wc);
    WorkingCopyWriter::WriteNow(wc, Codec::EncodeEditorText(Docs.DocStates[i].HeldText, Docs.DocStates[i].Format));
    DiskWatch::WriteSucceeded(wc);
}

bool WorkingCopyReadable(const QString &wc)
{
    QFile f(wc);
    return QFileInfo(wc).isFile() && f.open(QIODevice::ReadOnly);
}

void TellWorkingCopyRestored(const QString &wc)
{
    Dialogs().Information(QStringLiteral("Pracovní kopie souboru ") + DocumentPath(wc)
                          + QStringLiteral(" chyběla nebo ji nešlo přečíst (smazal ji nebo změnil jiný program). Byla "
                                           "znovu zapsána z textu, který program měl v paměti; nic se neztratilo."));
}

void TellTextLost(const QString &wc)
{
    Dialogs().Information(QStringLiteral("Text souboru ") + DocumentPath(wc)
                          + QStringLiteral(" program nemá (jeho pracovní kopie chybí). Soubor se neuloží, aby se "
                                           "nepřepsal prázdným textem."));
}

// The text of document k for the editor: its working copy once a write of it
// still under way has finished, or the text a failed write still holds (then
// *held gets it, the editor being the only place the text is in).
// Throws EInOutError.
QString WorkingCopyText(int k, std::optional<WorkingCopyWriter::TUnwritten> *held)
{
    const QString &wc = Docs.OpenFiles[k];
    // Chosen again while its text is still being written: the text handed
    // over is what the file will hold, so the switch does not wait for the disk.
    if (std::optional<QString> pending = WorkingCopyWriter::PendingText(wc)) {
        held->reset();
        pending->replace(QChar::ParagraphSeparator, u'\n');
        return *pending;
    }
    *held = WorkingCopyWriter::TakeUnwritten(wc);
    if (*held) {
        QString text = (*held)->rawText;
        text.replace(QChar::ParagraphSeparator, u'\n');
        return text;
    }
    TDocState &s = Docs.DocStates[k];
    if (s.HasHeldText) {
        // The program's own text: a working copy another program removed
        // or spoilt is written again from it, never read back as empty.
        if (!WorkingCopyReadable(wc)) {
            try {
                RewriteWorkingCopy(k);
                TellWorkingCopyRestored(wc);
            } catch (const EInOutError &e) {
                DiskWatch::WriteFailed(wc, e.systemMessage()); // says the text stays in the program
            }
        }
        return EditorForm(s.HeldText);
    }
    return TextFile::ReadJoined(wc, &s.Format).text;
}

// Document k is in the editor now: the editor holds its text.
void TextNowInEditor(int k)
{
    Docs.DocStates[k].HeldText.clear();
    Docs.DocStates[k].HasHeldText = false;
}

// After a load from a held text: it is written again at the next pause, and
// the user hears of the failure once.
void AfterHeldTextLoaded(const std::optional<WorkingCopyWriter::TUnwritten> &held)
{
    if (!held)
        return;
    Form2->WorkingCopyStale = true;
    if (!held->reported)
        ReportUnwrittenCopy(held->path, held->systemMessage); // the document is the active one now
}

// The switch does not wait for the text of the document left to reach the
// disk: the writer thread encodes and syncs it while the other one loads.
void HandOverActiveWorkingCopy()
{
    if (Docs.Active().TextLost)
        return;
    if (!Form2->WorkingCopyStale && QFileInfo(Docs.ActiveFile()).isFile())
        return;
    DiskState::PrepareWorkingCopyFile(DocumentPath(Docs.ActiveFile()), Docs.ActiveFile());
    WorkingCopyWriter::SetFailureHandler(&ReportUnwrittenCopy);
    WorkingCopyWriter::Enqueue(Docs.ActiveFile(), Editor()->RawText(), Docs.Active().Format);
    Form2->WorkingCopyStale = false;
    Form2->WorkingCopyAgeMs = 0;
}

void ShowInactive()
{
    QScopedValueRollback loading(Docs.DocStates[0].Loading, true);
    Editor()->ClearLines();
    SetSyntaxKind(Editor(), TSyntaxKind::Html);
    Editor()->AddLine(InactiveWorkspaceText());
}

// Copies a document's working copy back onto its own file; reports failure.
// true also when another program's change was taken instead (the document
// and its file agree then).
bool CopyBack(int i)
{
    const QString wc = Docs.OpenFiles[i];
    TDocState &s = Docs.DocStates[i];
    if (s.TextLost) {
        TellTextLost(wc);
        return false;
    }
    if (!DiskWatch::CheckBeforeSave(i))
        return true;
    try {
        WorkingCopyWriter::Flush(wc); // a text a failed write still holds goes first
        if (s.HasHeldText && DiskWatch::WriteFailing(wc)) {
            RewriteWorkingCopy(i); // the copy is older than the text
        } else if (s.HasHeldText && !WorkingCopyReadable(wc)) {
            RewriteWorkingCopy(i);
            TellWorkingCopyRestored(wc);
        } else if (!s.HasHeldText && i != Docs.ActiveDoc && !WorkingCopyReadable(wc)) {
            TellTextLost(wc);
            return false;
        }
        DiskState::CleanUpFolder(QFileInfo(wc).absolutePath(), DiskState::TCleanUp::Save);
        CopyFileContents(wc, DocumentPath(wc));
        DiskWatch::Remember(i);
        return true;
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Soubor ") + DocumentPath(wc) + QStringLiteral(" se nepodařilo uložit."), e);
        return false;
    }
}

QString DefaultExtension()
{
    return Form13 ? Form13->defaultextension->text() : QStringLiteral("htm");
}

QString FileFolder()
{
    return Form13 ? Form13->Filefolder->text() : QString();
}

bool AutoSaveOnSwitch()
{
    return Form13 && Form13->Useautosaveall->isChecked();
}

// Step 12 of a switch: length panel and the caret-move handling, caret unmoved.
void AfterSwitch()
{
    // The inspector reads the tag afresh; the map command waits for a MAP tag.
    LastTag1.clear();
    if (Form1)
        Form1->EditovatImageMapu1->setEnabled(false);
    Form2->ShowLength();
    Form2->HTMLEditor1SelectionChange();
}

} // namespace

const QString &InactiveWorkspaceText()
{
    static const QString text = QStringLiteral(
        "Pokud není žadný soubor otevřen, je pracovní plocha neaktviní. Pro otevření souboru zvolte "
        "nabídku Soubor, Otevřít.");
    return text;
}

void ReportIoError(const QString &lead, const EInOutError &error)
{
    Dialogs().Information(lead + QStringLiteral("\n") + error.systemMessage());
}

bool StoreActiveWorkingCopy()
{
    if (!Docs.HasDocuments())
        return true;
    if (Docs.Active().TextLost) {
        TellTextLost(Docs.ActiveFile());
        return false;
    }
    QString failure;
    if (TryStoreActiveWorkingCopy(&failure))
        return true;
    ReportIoError(QStringLiteral("Pracovní kopii souboru ") + DocumentPath(Docs.ActiveFile())
                      + QStringLiteral(" se nepodařilo zapsat. Text zůstává v editoru."),
                  EInOutError(Docs.ActiveFile(), failure));
    DiskWatch::WriteFailed(Docs.ActiveFile(), failure, /*alreadyTold=*/true);
    return false;
}

bool TryStoreActiveWorkingCopy(QString *failure)
{
    if (!Docs.HasDocuments())
        return true;
    // Unchanged since it was loaded or last written: the file holds it (once
    // a write still under way from a switch is done, for whoever reads it next).
    if (!Form2->WorkingCopyStale && QFileInfo(Docs.ActiveFile()).isFile()) {
        WorkingCopyWriter::Wait(Docs.ActiveFile());
        return true;
    }
    try {
        DiskState::PrepareWorkingCopyFile(DocumentPath(Docs.ActiveFile()), Docs.ActiveFile());
        Form2->Ulozsoubor(Docs.ActiveFile());
        return true;
    } catch (const EInOutError &e) {
        if (failure)
            *failure = e.systemMessage();
        return false;
    }
}

void OpenDocument(const QString &spelledPath, TOpenOptions options)
{
    // One file is one document, however its path was spelled.
    const QString path = CanonicalDocumentPath(spelledPath);
    const QFileInfo info(path);
    if (!info.isFile()) {
        Dialogs().Information(QStringLiteral("Tento již soubor neexistuje"));
        return;
    }
    Form2->PageControl1->setEnabled(true);

    if (const int open = Docs.IndexOfDocument(path)) {
        if (open != Docs.ActiveDoc)
            Grid()->setCurrentCell(open - 1, 0);
        return;
    }

    // What cannot be edited as text is refused before anything changes.
    if (info.size() > TextFile::kMaxDocumentBytes) {
        Dialogs().Information(QStringLiteral("Soubor ") + path + QStringLiteral(" je příliš velký (více než 64 MB) a nelze jej otevřít."));
        Form2->PageControl1->setEnabled(Docs.HasDocuments());
        return;
    }
    QByteArray head;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            Dialogs().Information(QStringLiteral("Soubor ") + path + QStringLiteral(" nelze přečíst.\n") + CzechSystemMessage(f.errorString()));
            Form2->PageControl1->setEnabled(Docs.HasDocuments());
            return;
        }
        head = f.read(64 * 1024);
    }
    if (TextFile::LooksBinary(head, info.size())) {
        Dialogs().Information(QStringLiteral("Soubor ") + path + QStringLiteral(" není textový soubor a nelze jej otevřít."));
        Form2->PageControl1->setEnabled(Docs.HasDocuments());
        return;
    }

    // A working copy left beside the document (the program ended without
    // closing it) may hold text that was never saved: ask before replacing it.
    const QString wc = WorkingCopyName(path);
    WorkingCopyWriter::Wait(wc);
    // A working copy another running copy of the program owns is its text,
    // not a leftover: it is neither offered back nor replaced.
    if (WorkingCopyLocks::HeldElsewhere(wc)) {
        Dialogs().Information(QStringLiteral("Soubor ") + path
                              + QStringLiteral(" je otevřen v jiné běžící kopii programu Vellomy. Upravujte jej tam; "
                                               "jeho pracovní kopie zůstává beze změny."));
        Form2->PageControl1->setEnabled(Docs.HasDocuments());
        return;
    }
    // What a save killed half-way left beside the document.
    DiskState::CleanUpFolder(info.absolutePath(), DiskState::TCleanUp::Open);
    bool restore = false;
    if (QFileInfo(wc).isFile() && !SameFileContents(path, wc)) {
        const TAnswer a = Dialogs().Confirm(
            QStringLiteral("U souboru ") + path
                + QStringLiteral(" zůstala pracovní kopie s neuloženými změnami (program byl zřejmě ukončen "
                           "nečekaně). Obnovit neuložený text z pracovní kopie?"),
            TButtons::YesNoCancel);
        if (a == TAnswer::Cancel) {
            Form2->PageControl1->setEnabled(Docs.HasDocuments());
            return;
        }
        restore = a == TAnswer::Yes;
    }

    // A working copy of the document left that cannot be written (a disk
    // gone read-only) does not keep other files from being opened: its
    // text stays in the program, and the user hears of it once.
    QString failure;
    if (Docs.HasDocuments() && !Docs.Active().TextLost && !TryStoreActiveWorkingCopy(&failure))
        DiskWatch::WriteFailed(Docs.ActiveFile(), failure);

    TTextFileText content;
    try {
        DiskState::PrepareWorkingCopyFile(path, wc); // the document's permissions, from the start
        if (!restore)
            CopyFileContents(path, wc, /*synced=*/false); // the document itself is on disk
        content = TextFile::ReadJoined(wc);
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Soubor ") + path
                          + QStringLiteral(" nelze otevřít: vedle něj nelze vytvořit pracovní kopii (složka musí "
                           "umožňovat zápis)."),
                      e);
        Form2->PageControl1->setEnabled(Docs.HasDocuments());
        return;
    }

    if (Docs.HasDocuments())
        Grid()->setRowCount(Grid()->rowCount() + 1);
    TDocState state;
    state.Format = content.format;
    if (Docs.HasDocuments()) {
        // The document left keeps its text in the program.
        Docs.Active().HeldText = Editor()->RawText();
        Docs.Active().HasHeldText = true;
    }
    const int n = Docs.Append(wc, state);
    Docs.ActiveDoc = n;
    WorkingCopyLocks::Take(wc);
    DiskWatch::Remember(n);

    LoadEditor(content.text);
    SetGridCell(n - 1, ExtractFileName(path));
    Form2->setWindowTitle(QStringLiteral("Pracovní plocha - ") + ExtractFileName(path));
    ShowFirstPages();
    if (options.addToHistory)
        AddToHistory(Thistorie::File, path);

    TDocState &s = Docs.DocStates[n];
    s.Modified = restore;
    s.CaretPos = Editor()->SelStart();
    s.Bookmarks.fill(-1);
    Form2->ShowModifiedMark();
    PreviewFollowActiveDocument();
    MarkProjectModified(QStringLiteral(" "));
    Form2->ResetHistory();
    DisableMapEditCommand();

    SetGridRow(Grid()->rowCount() - 1);
    AfterSwitch();
    Editor()->SetModified(true);
}

void SelectDocument(int row)
{
    if (Docs.OpenDocCount == 0 || GridUpdating) {
        AfterSwitch();
        return;
    }
    const int k = row + 1;
    const int leaving = Docs.ActiveDoc;
    Docs.Active().CaretPos = Editor()->SelStart();
    // The text of the document left stays in the program until it is
    // chosen again, whatever happens to its working copy meanwhile.
    if (!Docs.Active().TextLost) {
        Docs.Active().HeldText = Editor()->RawText();
        Docs.Active().HasHeldText = true;
    }
    if (AutoSaveOnSwitch()) {
        // Saving copies the working copy onto the document: it is written here.
        if (!StoreActiveWorkingCopy()) {
            SetGridRow(leaving - 1);
            return;
        }
        SaveCommand();
    } else {
        HandOverActiveWorkingCopy();
    }
    if (k > Docs.OpenDocCount || k < 1)
        return;

    QString text;
    std::optional<WorkingCopyWriter::TUnwritten> held;
    try {
        text = WorkingCopyText(k, &held);
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Pracovní kopii souboru ") + DocumentPath(Docs.OpenFiles[k]) + QStringLiteral(" nelze přečíst."), e);
        Form2->WorkingCopyStale = true; // the editor keeps the text; the next pause writes it again
        TextNowInEditor(leaving);
        SetGridRow(leaving - 1);
        return;
    }
    TextNowInEditor(k);

    Form2->setWindowTitle(QStringLiteral("Pracovní plocha - ") + ExtractFileName(DocumentPath(Docs.OpenFiles[k])));
    Docs.ActiveDoc = k;
    PreviewFollowActiveDocument();
    {
        QScopedValueRollback loading(Docs.DocStates[0].Loading, true);
        FillEditor(text);
        text.clear(); // the editor's document holds the text now
        ShowWorkspaceTabQuietly(0);
        Editor()->SetSelStart(Docs.DocStates[k].CaretPos);
        Editor()->ScrollCaret();
        // A copy that could not be written is tried again at the next pause.
        Form2->WorkingCopyStale = DiskWatch::WriteFailing(Docs.OpenFiles[k]);
    }
    Form2->ShowModifiedMark();
    Form2->ResetHistory();
    DisableMapEditCommand();
    AfterSwitch();
    AfterHeldTextLoaded(held);
    DiskWatch::CheckDocument(k); // another program may have changed it meanwhile
}

void OpenCommand()
{
    TFileRequest r;
    r.title = QStringLiteral("Otevřít Soubor");
    r.defaultExtension = DefaultExtension();
    r.filter = FileFilter;
    r.initialDir = FileFolder();
    r.multiSelect = true;
    for (const QString &path : Dialogs().GetOpenFileNames(r))
        OpenDocument(path);
}

void SaveCommand()
{
    if (!Docs.HasDocuments())
        return;
    if (!StoreActiveWorkingCopy())
        return;
    if (!CopyBack(Docs.ActiveDoc))
        return;
    Docs.Active().Modified = false;
    Form2->SetPanelText(1, QString());
}

bool SaveAsCommand()
{
    if (!Docs.HasDocuments())
        return false;
    TFileRequest r;
    r.title = QStringLiteral("Uložit Jako");
    r.defaultExtension = DefaultExtension();
    r.filter = FileFilter;
    r.initialDir = FileFolder();
    const auto choice = Dialogs().GetSaveFileName(r);
    if (!choice)
        return false;
    const QString name = AddExtensionFromFilter(choice->fileName, FileFilter, choice->filterIndex,
                                                DefaultExtension());
    const bool saved = SaveDocumentAs(name);
    MarkProjectModified(QStringLiteral(" "));
    return saved;
}

bool SaveDocumentAs(const QString &spelledPath)
{
    if (!Docs.HasDocuments())
        return false;
    const QString newPath = CanonicalDocumentPath(spelledPath);
    const QString oldWc = Docs.ActiveFile();
    const QString newWc = WorkingCopyName(newPath);
    const bool ownPath = newWc == oldWc;
    // Another open document's file would end up with two entries sharing one
    // working copy; closing either would delete it under the other.
    if (!ownPath && Docs.IndexOfDocument(newPath)) {
        Dialogs().Information(QStringLiteral("Soubor ") + newPath
                              + QStringLiteral(" je právě otevřen jako jiný dokument. Nejprve jej zavřete."));
        return false;
    }
    if (!ownPath && WorkingCopyLocks::HeldElsewhere(newWc)) {
        Dialogs().Information(QStringLiteral("Soubor ") + newPath
                              + QStringLiteral(" je otevřen v jiné běžící kopii programu Vellomy; nelze jej přepsat."));
        return false;
    }
    if (Docs.Active().TextLost) {
        TellTextLost(oldWc);
        return false;
    }
    if (QFileInfo::exists(newPath)
        && Dialogs().Confirm(QStringLiteral("Soubor již existuje.Přepsat?"), TButtons::YesNo)
               != TAnswer::Yes)
        return false;
    if (ownPath && !StoreActiveWorkingCopy())
        return false;
    try {
        DiskState::CleanUpFolder(QFileInfo(newPath).absolutePath(), DiskState::TCleanUp::Save);
        if (ownPath) {
            CopyFileContents(oldWc, newPath);
        } else {
            // Straight from the editor's text: the old working copy may be on
            // a disk that can no longer be written.
            Form2->Ulozsoubor(newPath);
            DiskState::PrepareWorkingCopyFile(newPath, newWc);
            CopyFileContents(newPath, newWc, /*synced=*/false); // the document itself is on disk
        }
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Soubor ") + newPath + QStringLiteral(" se nepodařilo uložit."), e);
        return false;
    }
    AddToHistory(Thistorie::File, newPath);
    Docs.OpenFiles[Docs.ActiveDoc] = newWc;
    Docs.Active().Modified = false;
    Docs.Active().GoneFromDisk = false;
    if (!ownPath) {
        WorkingCopyLocks::Take(newWc);
        DiskWatch::Forget(oldWc);
        Form2->WorkingCopyStale = false; // the new working copy holds the editor's text
    }
    DiskWatch::Remember(Docs.ActiveDoc);
    if (SyntaxKindForPath(newPath) != SyntaxKindForPath(DocumentPath(oldWc)))
        SetSyntaxKind(Editor(), SyntaxKindForPath(newPath)); // e.g. a page saved as .php
    if (!ownPath) {
        try {
            DeleteWorkingCopy(oldWc);
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Starou pracovní kopii ") + oldWc + QStringLiteral(" se nepodařilo smazat."), e);
        }
    }
    SetGridCell(Docs.ActiveDoc - 1, ExtractFileName(newPath));
    ShowWorkspaceTabQuietly(0);
    Form2->setWindowTitle(QStringLiteral("Pracovní plocha - ") + ExtractFileName(newPath));
    return true;
}

void SaveAllCommand()
{
    if (Docs.HasDocuments() && !StoreActiveWorkingCopy())
        return;
    if (CurrentProject.IsOpen)
        SaveProject(false, CurrentProject.Path);
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        // A document never edited is not written: its file may hold what
        // another program put there.
        if (!Docs.DocStates[i].Modified)
            continue;
        if (CopyBack(i))
            Docs.DocStates[i].Modified = false;
    }
    Form2->ResetHistory();
    Form2->ShowModifiedMark();
}

void CloseDocument()
{
    if (!Docs.HasDocuments())
        return;
    if (!StoreActiveWorkingCopy())
        return;
    const QString wc = Docs.ActiveFile();
    if (Docs.Active().Modified) {
        const TAnswer a = Dialogs().Confirm(QStringLiteral("Soubor ") + DocumentPath(wc) + QStringLiteral(" se zmenil.Uložit?"),
                                            TButtons::YesNoCancel);
        if (a == TAnswer::Cancel)
            return;
        if (a == TAnswer::Yes && !CopyBack(Docs.ActiveDoc))
            return;
    }
    try {
        DeleteWorkingCopy(wc);
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Pracovní kopii ") + wc + QStringLiteral(" se nepodařilo smazat."), e);
    }
    DiskWatch::Forget(wc);

    {
        QScopedValueRollback guard(GridUpdating, true);
        for (int r = 0; r < Grid()->rowCount(); ++r)
            SetGridCell(r, QStringLiteral(" "));
        if (Grid()->rowCount() > 1)
            Grid()->setRowCount(Grid()->rowCount() - 1);
        Grid()->setCurrentCell(0, 0);
    }
    Docs.Remove(Docs.ActiveDoc);
    for (int i = 1; i <= Docs.OpenDocCount; ++i)
        SetGridCell(i - 1, ExtractFileName(DocumentPath(Docs.OpenFiles[i])));
    ShowFirstPages();
    Docs.ActiveDoc = 1;

    std::optional<WorkingCopyWriter::TUnwritten> held;
    if (Docs.HasDocuments()) {
        QString text;
        try {
            text = WorkingCopyText(1, &held);
            TextNowInEditor(1);
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Pracovní kopii souboru ") + DocumentPath(Docs.OpenFiles[1]) + QStringLiteral(" nelze přečíst."), e);
            // Shown empty, but never written anywhere as the document's text.
            Docs.DocStates[1].TextLost = true;
            TellTextLost(Docs.OpenFiles[1]);
        }
        LoadEditor(text);
    } else {
        ShowInactive();
        {
            QScopedValueRollback guard(GridUpdating, true);
            SetGridCell(0, QStringLiteral("Žádný Otevřený Soubor"));
        }
    }

    Form1->setWindowTitle(QStringLiteral("Vellomy"));
    if (Docs.HasDocuments()) {
        Form2->setWindowTitle(QStringLiteral("Pracovní Plocha - ") + ExtractFileName(DocumentPath(Docs.OpenFiles[1])));
    } else {
        Form2->setWindowTitle(QStringLiteral("Pracovni Plocha"));
        Form2->PageControl1->setEnabled(false);
        Editor()->SetModified(false);
    }
    MarkProjectModified(QString());
    Form2->ResetHistory();
    DisableMapEditCommand();
    // The marker follows the document now shown.
    Form2->ShowModifiedMark();
    Form2->ShowLength();
    PreviewFollowActiveDocument();
    AfterHeldTextLoaded(held);
    DiskWatch::SyncWatches();
    if (Docs.HasDocuments())
        DiskWatch::CheckDocument(1);
}

void CloseAllDocuments()
{
    if (!Docs.HasDocuments())
        return;
    if (!StoreActiveWorkingCopy())
        return;
    if (!OfferToSaveModified())
        return;
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        try {
            DeleteWorkingCopy(Docs.OpenFiles[i]);
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Pracovní kopii ") + Docs.OpenFiles[i] + QStringLiteral(" se nepodařilo smazat."), e);
        }
    }
    ResetToInactive();
}

bool OfferToSaveModified()
{
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        if (!Docs.DocStates[i].Modified)
            continue;
        const TAnswer a = Dialogs().Confirm(
            QStringLiteral("Soubor ") + DocumentPath(Docs.OpenFiles[i]) + QStringLiteral(" se zmenil.Uložit?"),
            TButtons::YesNoCancel);
        if (a == TAnswer::Cancel)
            return false;
        if (a == TAnswer::Yes) {
            if (!CopyBack(i))
                return false;
            Docs.DocStates[i].Modified = false;
        }
    }
    if (CurrentProject.IsOpen && CurrentProject.Modified) {
        const TAnswer a = Dialogs().Confirm(QStringLiteral("Projekt ") + CurrentProject.Path
                                                + QStringLiteral(" se zmenil.Uložit?"),
                                            TButtons::YesNoCancel);
        if (a == TAnswer::Cancel)
            return false;
        if (a == TAnswer::Yes && !SaveProject(false, CurrentProject.Path))
            return false;
    }
    return true;
}

void ResetToInactive()
{
    {
        QScopedValueRollback guard(GridUpdating, true);
        for (int r = 0; r < Grid()->rowCount(); ++r)
            SetGridCell(r, QStringLiteral(" "));
        Grid()->setRowCount(1);
    }
    ShowFirstPages();
    ShowInactive();
    Editor()->SetModified(false);
    {
        QScopedValueRollback guard(GridUpdating, true);
        SetGridCell(0, QStringLiteral("Žádný Otevřený Soubor"));
    }
    Form2->PageControl1->setEnabled(false);
    Form1->setWindowTitle(QStringLiteral("Vellomy"));
    Form2->setWindowTitle(QStringLiteral("Pracovní Plocha"));
    CurrentProject.Modified = false;
    CurrentProject.IsOpen = false;
    Docs.Reset();
    Form2->ResetHistory();
    DisableMapEditCommand();
    Form2->SetPanelText(1, QString());
    Form2->ShowLength();
    PreviewFollowActiveDocument();
    {
        QScopedValueRollback guard(NotesLoading, true);
        Form3->Memo1->clear();
    }
}

namespace {

// The active document's text cannot be secured beside it (a disk that
// became read-only or full): it may still go elsewhere. false: the user
// stays in the program.
bool OfferToSaveElsewhere(const QString &failure)
{
    const TAnswer a = Dialogs().Confirm(
        QStringLiteral("Pracovní kopii souboru ") + DocumentPath(Docs.ActiveFile())
            + QStringLiteral(" nelze zapsat (") + failure
            + QStringLiteral("), text by se ukončením programu ztratil.\n\nAno: uložit text jinam (Uložit "
                             "Jako...).\nNe: ukončit bez uložení.\nStorno: neukončovat."),
        TButtons::YesNoCancel);
    if (a == TAnswer::Cancel)
        return false;
    if (a == TAnswer::Yes && !SaveAsCommand())
        return false;
    if (a == TAnswer::No)
        Docs.Active().Modified = false; // given up by the user
    return true;
}

} // namespace

bool ExitCleanup(bool windowClose)
{
    QString failure;
    if (Docs.HasDocuments() && !Docs.Active().TextLost && !TryStoreActiveWorkingCopy(&failure)
        && !OfferToSaveElsewhere(failure))
        return false;
    // The same for a document in the background whose copy failed: shown
    // first, so the user sees the text that is at stake.
    const QStringList open = Docs.OpenFiles.mid(1, Docs.OpenDocCount);
    for (const QString &wc : open) {
        const int i = Docs.OpenFiles.indexOf(wc);
        if (i < 1 || i == Docs.ActiveDoc || !DiskWatch::WriteFailing(wc) || !Docs.DocStates[i].Modified)
            continue;
        Grid()->setCurrentCell(i - 1, 0);
        if (Docs.ActiveDoc != i)
            return false;
        if (!TryStoreActiveWorkingCopy(&failure) && !OfferToSaveElsewhere(failure))
            return false;
    }
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        if (!Docs.DocStates[i].Modified)
            continue;
        const TAnswer a = Dialogs().Confirm(
            QStringLiteral("Soubor ") + DocumentPath(Docs.OpenFiles[i]) + QStringLiteral(" se změnil.Uložit?"), TButtons::YesNoCancel);
        if (a == TAnswer::Cancel)
            return false;
        if (a == TAnswer::Yes) {
            if (!CopyBack(i))
                return false;
            Docs.DocStates[i].Modified = false;
        }
    }

    if (CurrentProject.IsOpen && CurrentProject.Modified) {
        const TAnswer a = Dialogs().Confirm(QStringLiteral("Projekt ") + CurrentProject.Path
                                                + QStringLiteral(" se změnil.Uložit?"),
                                            TButtons::YesNoCancel);
        if (a == TAnswer::Cancel)
            return false;
        if (a == TAnswer::Yes && !SaveProject(false, CurrentProject.Path))
            return false;
    }

    const auto saveSettings = [] {
        SaveHistory();
        try {
            SaveConfig();
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Nastavení se nepodařilo uložit."), e);
        }
    };
    if (windowClose)
        saveSettings();
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        try {
            DeleteWorkingCopy(Docs.OpenFiles[i]);
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Pracovní kopii ") + Docs.OpenFiles[i] + QStringLiteral(" se nepodařilo smazat."), e);
        }
    }
    if (!windowClose)
        saveSettings();
    return true;
}

bool ReloadDocument(int i)
{
    if (i < 1 || i > Docs.OpenDocCount)
        return false;
    const QString wc = Docs.OpenFiles[i];
    const QString doc = DocumentPath(wc);
    TTextFileText content;
    try {
        // The file's text wins: a write of the program's text under way or
        // held from a failure is given up.
        WorkingCopyWriter::Discard(wc);
        DiskState::PrepareWorkingCopyFile(doc, wc);
        CopyFileContents(doc, wc, /*synced=*/false);
        WorkingCopyLocks::Renew(wc);
        content = TextFile::ReadJoined(wc);
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Soubor ") + doc + QStringLiteral(" se nepodařilo znovu načíst."), e);
        return false;
    }
    TDocState &s = Docs.DocStates[i];
    s.Format = content.format;
    s.Modified = false;
    s.TextLost = false;
    DiskWatch::WriteSucceeded(wc);
    if (i == Docs.ActiveDoc) {
        const int caret = Editor()->SelStart();
        LoadEditor(content.text);
        Editor()->SetSelStart(std::min(caret, int(content.text.size())));
        Form2->ResetHistory();
        Form2->ShowModifiedMark();
        Form2->ShowLength();
    } else {
        content.text.replace(u'\n', QChar::ParagraphSeparator);
        s.HeldText = content.text;
        s.HasHeldText = true;
    }
    DiskWatch::Remember(i);
    return true;
}
