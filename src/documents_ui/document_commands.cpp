#include "documents_ui/document_commands.h"

#include "shell/dialogs.h"
#include "io/text_file.h"
#include "documents/disk_state.h"
#include "documents_ui/disk_watch.h"
#include "documents/document_identity.h"
#include "documents_ui/document_windows.h"
#include "documents/file_filter.h"
#include "documents/history.h"
#include "documents_ui/project_commands.h"
#include "documents_ui/project.h"
#include "documents/working_copy.h"
#include "documents/working_copy_journal.h"
#include "documents/working_copy_lock.h"
#include "documents/working_copy_writer.h"
#include "io/io_error.h"
#include "io/system_message.h"

#include <QFileInfo>

#include <optional>

namespace {

TDocumentSession &Session()
{
    return DocumentSession();
}

TDocumentWindows &Windows()
{
    return DocumentWindows();
}

// Fills the editor with text (lines joined by LF) as the program's own change.
void FillEditor(const QString &text)
{
    Windows().LoadEditor(text, SyntaxKindForPath(DocumentPath(Docs.ActiveFile())));
}

void LoadEditor(const QString &text)
{
    TLoadingScope loading;
    FillEditor(text);
    Windows().SetWorkingCopyStale(false); // the editor holds what its working copy holds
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
        Windows().SetWorkingCopyStale(true);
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
    const TDocState &s = Docs.DocStates[k];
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
    Codec::TTextFormat format = s.Format;
    QString text = TextFile::ReadJoined(wc, &format).text;
    Session().SetFormat(k, format);
    return text;
}

// Document k is in the editor now: the editor holds its text.
void TextNowInEditor(int k)
{
    Session().ReleaseText(k);
}

// After a load from a held text: it is written again at the next pause, and
// the user hears of the failure once.
void AfterHeldTextLoaded(const std::optional<WorkingCopyWriter::TUnwritten> &held)
{
    if (!held)
        return;
    Windows().SetWorkingCopyStale(true);
    if (!held->reported)
        ReportUnwrittenCopy(held->path, held->systemMessage); // the document is the active one now
}

// The switch does not wait for the text of the document left to reach the
// disk: the writer thread encodes and syncs it while the other one loads.
void HandOverActiveWorkingCopy()
{
    if (Docs.Active().TextLost)
        return;
    // A big page's copy whose journal holds the last typing is written whole
    // too, so the copy of a document left is whole for whoever reads it.
    if (!Windows().WorkingCopyStale() && QFileInfo(Docs.ActiveFile()).isFile()
        && !WorkingCopyWriter::JournalPending(Docs.ActiveFile()))
        return;
    DiskState::PrepareWorkingCopyFile(DocumentPath(Docs.ActiveFile()), Docs.ActiveFile());
    static const QMetaObject::Connection reported
        = QObject::connect(&Session(), &TDocumentSession::workingCopyWriteFailed, &ReportUnwrittenCopy);
    // A version of the text's shadow: the page left is neither copied nor
    // encoded on the user's thread.
    Session().HandOver(Docs.ActiveDoc, Windows().EditorVersion());
    Windows().SetWorkingCopyStale(false, /*restartAge=*/true);
}

void ShowInactive()
{
    TLoadingScope loading;
    Windows().ShowInactive(InactiveWorkspaceText());
}

// Copies a document's working copy back onto its own file; reports failure.
// true also when another program's change was taken instead (the document
// and its file agree then).
bool CopyBack(int i)
{
    const QString wc = Docs.OpenFiles[i];
    const TDocState &s = Docs.DocStates[i];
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
    return Windows().Settings().defaultExtension;
}

QString FileFolder()
{
    return Windows().Settings().fileFolder;
}

bool AutoSaveOnSwitch()
{
    return Windows().Settings().autoSaveOnSwitch;
}

// After a switch: length panel and the caret-move handling, caret unmoved.
void AfterSwitch()
{
    Windows().AfterSwitch();
}

} // namespace

const QString &InactiveWorkspaceText()
{
    // The program's own wording, its slips included: users and the help know it so.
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
    if (!Windows().WorkingCopyStale() && QFileInfo(Docs.ActiveFile()).isFile()) {
        WorkingCopyWriter::Wait(Docs.ActiveFile());
        return true;
    }
    try {
        DiskState::PrepareWorkingCopyFile(DocumentPath(Docs.ActiveFile()), Docs.ActiveFile());
        Windows().WriteEditorText(Docs.ActiveFile());
        return true;
    } catch (const EInOutError &e) {
        if (failure)
            *failure = e.systemMessage();
        return false;
    }
}

QString LargeDocumentNotice(const QString &path, qint64 bytes)
{
    return QStringLiteral("Soubor ") + path + QStringLiteral(" je velký (")
           + QString::number((bytes + 512 * 1024) / (1024 * 1024))
           + QStringLiteral(" MB); práce s ním může být pomalejší.");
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

    if (const int open = Docs.IndexOfDocument(path)) {
        if (open != Docs.ActiveDoc)
            SelectDocument(open - 1);
        return;
    }

    // What cannot be edited as text is refused before anything changes.
    if (info.size() > TextFile::kMaxEditableBytes) {
        Dialogs().Information(QStringLiteral("Soubor ") + path + QStringLiteral(" je příliš velký (více než 512 MB) a nelze jej otevřít."));
        return;
    }
    QByteArray head;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            Dialogs().Information(QStringLiteral("Soubor ") + path + QStringLiteral(" nelze přečíst.\n") + CzechSystemMessage(f.errorString()));
                return;
        }
        head = f.read(64 * 1024);
    }
    if (TextFile::LooksBinary(head, info.size())) {
        Dialogs().Information(QStringLiteral("Soubor ") + path + QStringLiteral(" není textový soubor a nelze jej otevřít."));
        return;
    }

    if (info.size() > TextFile::kMaxDocumentBytes)
        Dialogs().Information(LargeDocumentNotice(path, info.size()));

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
        return;
    }
    // What a save killed half-way left beside the document.
    DiskState::CleanUpFolder(info.absolutePath(), DiskState::TCleanUp::Open);
    // The typing a big page's journal kept goes into its copy first: the
    // offer below is of the newest text.
    const WorkingCopyJournal::TRecovery recovered = WorkingCopyJournal::Recover(wc);
    if (recovered.kind == WorkingCopyJournal::TRecovery::Failed)
        Dialogs().Information(QStringLiteral("Pracovní kopii souboru ") + path
                              + QStringLiteral(" se nepodařilo doplnit o poslední psaní uložené vedle ní; nabízí se "
                                               "text, který v ní byl zapsán celý.\n")
                              + recovered.systemMessage);
    bool restore = false;
    if (QFileInfo(wc).isFile() && !SameFileContents(path, wc)) {
        const TAnswer a = Dialogs().Confirm(
            QStringLiteral("U souboru ") + path
                + QStringLiteral(" zůstala pracovní kopie s neuloženými změnami (program byl zřejmě ukončen "
                           "nečekaně). Obnovit neuložený text z pracovní kopie?"),
            TButtons::YesNoCancel);
        if (a == TAnswer::Cancel) {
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
        return;
    }

    TDocState state;
    state.Format = content.format;
    if (Docs.HasDocuments()) {
        // The document left keeps its text in the program.
        Session().HoldText(Docs.ActiveDoc, Windows().EditorRawText());
    }
    // The new document is the active one from here: the windows follow it.
    const int n = Session().Append(wc, state);
    WorkingCopyLocks::Take(wc);
    DiskWatch::Remember(n);

    LoadEditor(content.text);
    Windows().ShowFirstPages();
    if (options.addToHistory)
        AddToHistory(Thistorie::File, path);

    Session().SetModified(n, restore);
    Session().SetCaret(n, Windows().Caret());
    Session().ClearBookmarks(n);
    Windows().ShowModifiedMark();
    MarkProjectModified(QStringLiteral(" "));
    Windows().ResetHistory();

    AfterSwitch();
    Windows().SetEditorModified(true);
}

void OpenDocuments(const QStringList &paths, TOpenOptions options)
{
    if (paths.isEmpty())
        return;
    {
        TActiveChangesHeld held;
        for (qsizetype i = 0; i + 1 < paths.size(); ++i)
            OpenDocument(paths[i], options);
    }
    // The last opens as a single one would: the windows follow it in the
    // usual order (the map command waits for the caret after the switch).
    OpenDocument(paths.last(), options);
}

void SelectDocument(int row)
{
    if (Docs.OpenDocCount == 0 || GridUpdating) {
        AfterSwitch();
        return;
    }
    const int k = row + 1;
    const int leaving = Docs.ActiveDoc;
    Session().SetCaret(leaving, Windows().Caret());
    // The text of the document left stays in the program until it is
    // chosen again, whatever happens to its working copy meanwhile.
    if (!Docs.Active().TextLost)
        Session().HoldText(leaving, Windows().EditorRawText());
    if (AutoSaveOnSwitch()) {
        // Saving copies the working copy onto the document: it is written here.
        if (!StoreActiveWorkingCopy()) {
            Session().ReshowActive();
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
        Windows().SetWorkingCopyStale(true); // the editor keeps the text; the next pause writes it again
        TextNowInEditor(leaving);
        Session().ReshowActive();
        return;
    }
    TextNowInEditor(k);

    // The caption, the grid and the preview follow the session.
    Session().SetActive(k);
    {
        TLoadingScope loading;
        FillEditor(text);
        text.clear(); // the editor's document holds the text now
        Windows().ShowEditorTab();
        Windows().SetCaret(Docs.DocStates[k].CaretPos, /*scrollTo=*/true);
        // A copy that could not be written is tried again at the next pause.
        Windows().SetWorkingCopyStale(DiskWatch::WriteFailing(Docs.OpenFiles[k]));
    }
    Windows().ShowModifiedMark();
    Windows().ResetHistory();
    AfterSwitch();
    AfterHeldTextLoaded(held);
    DiskWatch::CheckDocument(k); // another program may have changed it meanwhile
}

void OpenCommand()
{
    TFileRequest r;
    r.title = QStringLiteral("Otevřít Soubor");
    r.defaultExtension = DefaultExtension();
    r.filter = Windows().Settings().fileFilter;
    r.initialDir = FileFolder();
    r.multiSelect = true;
    OpenDocuments(Dialogs().GetOpenFileNames(r));
}

void SaveCommand()
{
    if (!Docs.HasDocuments())
        return;
    if (!StoreActiveWorkingCopy())
        return;
    if (!CopyBack(Docs.ActiveDoc))
        return;
    Session().SetModified(Docs.ActiveDoc, false);
}

bool SaveAsCommand()
{
    if (!Docs.HasDocuments())
        return false;
    TFileRequest r;
    r.title = QStringLiteral("Uložit Jako");
    r.defaultExtension = DefaultExtension();
    r.filter = Windows().Settings().fileFilter;
    r.initialDir = FileFolder();
    const auto choice = Dialogs().GetSaveFileName(r);
    if (!choice)
        return false;
    const QString name = AddExtensionFromFilter(choice->fileName, r.filter, choice->filterIndex,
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
            Windows().WriteEditorText(newPath);
            DiskState::PrepareWorkingCopyFile(newPath, newWc);
            WorkingCopyJournal::Remove(newWc); // one left by another end must not apply to this copy
            CopyFileContents(newPath, newWc, /*synced=*/false); // the document itself is on disk
        }
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Soubor ") + newPath + QStringLiteral(" se nepodařilo uložit."), e);
        return false;
    }
    AddToHistory(Thistorie::File, newPath);
    // The grid's row and the workspace's caption follow the file.
    Session().SetFile(Docs.ActiveDoc, newWc);
    Session().SetModified(Docs.ActiveDoc, false);
    Session().SetGoneFromDisk(Docs.ActiveDoc, false);
    if (!ownPath) {
        WorkingCopyLocks::Take(newWc);
        DiskWatch::Forget(oldWc);
        Windows().SetWorkingCopyStale(false); // the new working copy holds the editor's text
    }
    DiskWatch::Remember(Docs.ActiveDoc);
    if (SyntaxKindForPath(newPath) != SyntaxKindForPath(DocumentPath(oldWc)))
        Windows().SetSyntaxKind(SyntaxKindForPath(newPath)); // e.g. a page saved as .php
    if (!ownPath) {
        try {
            DeleteWorkingCopy(oldWc);
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Starou pracovní kopii ") + oldWc + QStringLiteral(" se nepodařilo smazat."), e);
        }
    }
    Windows().ShowEditorTab();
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
            Session().SetModified(i, false);
    }
    Windows().ResetHistory();
    Windows().ShowModifiedMark();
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

    Session().Remove(Docs.ActiveDoc);
    Windows().ShowFirstPages();
    // Document 1 is shown next; the grid, the captions, the preview and the
    // page control follow.
    Session().SetActive(1, Docs.HasDocuments() ? TActiveChange::ClosedOne : TActiveChange::ClosedLast);

    std::optional<WorkingCopyWriter::TUnwritten> held;
    if (Docs.HasDocuments()) {
        QString text;
        try {
            text = WorkingCopyText(1, &held);
            TextNowInEditor(1);
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Pracovní kopii souboru ") + DocumentPath(Docs.OpenFiles[1]) + QStringLiteral(" nelze přečíst."), e);
            // Shown empty, but never written anywhere as the document's text.
            Session().SetTextLost(1, true);
            TellTextLost(Docs.OpenFiles[1]);
        }
        LoadEditor(text);
    } else {
        ShowInactive();
    }

    Windows().SetProgramCaption(QStringLiteral("Vellomy"));
    if (!Docs.HasDocuments())
        Windows().SetEditorModified(false);
    MarkProjectModified(QString());
    Windows().ResetHistory();
    // The marker follows the document now shown.
    Windows().ShowModifiedMark();
    Windows().ShowLength();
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

namespace {

// The unsaved-changes questions, document by document and then the project.
// Closing all and opening a project ask "se zmenil", the exit "se změnil":
// both texts are the program's own.
bool AskToSaveEach(const QString &changed)
{
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        if (!Docs.DocStates[i].Modified)
            continue;
        const TAnswer a = Dialogs().Confirm(QStringLiteral("Soubor ") + DocumentPath(Docs.OpenFiles[i]) + u' '
                                                + changed + QStringLiteral(".Uložit?"),
                                            TButtons::YesNoCancel);
        if (a == TAnswer::Cancel)
            return false;
        if (a == TAnswer::Yes) {
            if (!CopyBack(i))
                return false;
            Session().SetModified(i, false);
        }
    }
    if (CurrentProject.IsOpen && CurrentProject.Modified) {
        const TAnswer a = Dialogs().Confirm(QStringLiteral("Projekt ") + CurrentProject.Path + u' ' + changed
                                                + QStringLiteral(".Uložit?"),
                                            TButtons::YesNoCancel);
        if (a == TAnswer::Cancel)
            return false;
        if (a == TAnswer::Yes && !SaveProject(false, CurrentProject.Path))
            return false;
    }
    return true;
}

} // namespace

bool OfferToSaveModified()
{
    return AskToSaveEach(QStringLiteral("se zmenil"));
}

void ResetToInactive()
{
    Windows().ShowFirstPages();
    ShowInactive();
    Windows().SetEditorModified(false);
    Windows().SetProgramCaption(QStringLiteral("Vellomy"));
    CurrentProject.Modified = false;
    CurrentProject.IsOpen = false;
    // The grid, the workspace's caption and page control, the preview follow.
    Session().Reset();
    Windows().ResetHistory();
    Windows().ShowModifiedMark();
    Windows().ShowLength();
    Windows().SetProjectNotes({});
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
        Session().SetModified(Docs.ActiveDoc, false); // given up by the user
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
        SelectDocument(i - 1);
        if (Docs.ActiveDoc != i)
            return false;
        if (!TryStoreActiveWorkingCopy(&failure) && !OfferToSaveElsewhere(failure))
            return false;
    }
    if (!AskToSaveEach(QStringLiteral("se změnil")))
        return false;

    const auto saveSettings = [] {
        SaveHistory();
        try {
            Windows().SaveSettings();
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
    Session().SetFormat(i, content.format);
    Session().SetModified(i, false);
    Session().SetTextLost(i, false);
    DiskWatch::WriteSucceeded(wc);
    if (i == Docs.ActiveDoc) {
        const int caret = Windows().Caret();
        LoadEditor(content.text);
        Windows().SetCaret(std::min(caret, int(content.text.size())), /*scrollTo=*/false);
        Windows().ResetHistory();
        Windows().ShowModifiedMark();
        Windows().ShowLength();
    } else {
        content.text.replace(u'\n', QChar::ParagraphSeparator);
        Session().HoldText(i, content.text);
    }
    DiskWatch::Remember(i);
    return true;
}
