/*
 * Carries out the project and recent-files commands over the document session, reaching prompts
 * through Dialogs and the windows through DocumentWindows. A project is written from the session's
 * open paths and the notes panel. It is read back by closing every document and opening its list
 * without adding each document to the history. CurrentProject then records the project's name,
 * path and clean state, and the caption shows its name. The history is added to after each
 * successful project save or open, and its menu is rebuilt from History.MenuPaths.
 */
#include "documents_ui/project_commands.h"

#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "io/text_file.h"
#include "documents_ui/document_commands.h"
#include "documents/file_filter.h"
#include "documents/document_identity.h"
#include "documents_ui/document_windows.h"
#include "documents/history.h"
#include "documents_ui/project.h"
#include "documents/project_file.h"
#include "documents/working_copy.h"
#include "io/io_error.h"

#include <QFileInfo>

namespace {

const QString &ProjectFilter()
{
    // The string is a list of description and pattern pairs separated by "|", the same form as
    // TDocumentSettings::fileFilter.
    static const QString f = QStringLiteral("Soubor VPQ(*.vpq)|*.vpq|Všechny soubory(*.*)|*.*");
    return f;
}

QString ProjectFolder()
{
    return DocumentWindows().Settings().projectFolder;
}

QStringList NotesLines()
{
    return DocumentWindows().ProjectNotes();
}

void SetNotes(const QStringList &lines)
{
    DocumentWindows().SetProjectNotes(lines);
}

void ShowProjectCaption()
{
    DocumentWindows().SetProgramCaption(QStringLiteral("Vellomy - ") + CurrentProject.Name);
}

} // namespace

void MarkProjectModified(const QString &separator)
{
    // With no project open the call does nothing, so edits outside a project leave the caption
    // alone.
    if (!CurrentProject.IsOpen)
        return;
    CurrentProject.Modified = true;
    DocumentWindows().SetProgramCaption(QStringLiteral("Vellomy - ") + CurrentProject.Name + separator
                                        + QStringLiteral("(Změněn)"));
}

void SaveProjectCommand()
{
    // A project with no documents is never written.
    if (!Docs.HasDocuments()) {
        Dialogs().Information(QStringLiteral("Nejsou otevřeny žádné soubory!"));
        return;
    }
    if (CurrentProject.IsOpen) {
        // An open project is rewritten under its own path without the overwrite question.
        SaveProject(false, CurrentProject.Path);
        return;
    }
    TFileRequest r;
    r.title = QStringLiteral("Uložit Projekt");
    r.defaultExtension = QStringLiteral("vpq");
    r.filter = ProjectFilter();
    r.initialDir = ProjectFolder();
    const auto choice = Dialogs().GetSaveFileName(r);
    if (!choice)
        return;
    // The typed name goes through AddExtensionFromFilter with the chosen filter, falling back to
    // vpq. A new file gets the overwrite question.
    SaveProject(true, AddExtensionFromFilter(choice->fileName, ProjectFilter(), choice->filterIndex,
                                             QStringLiteral("vpq")));
}

bool SaveProject(bool askOverwrite, const QString &spelledPath)
{
    // The path is made canonical so that the history and CurrentProject.Path hold one spelling of
    // a project.
    const QString path = CanonicalDocumentPath(spelledPath);
    if (askOverwrite && QFileInfo::exists(path)
        && Dialogs().Confirm(QStringLiteral("Soubor již existuje.Přepsat?"), TButtons::YesNo) != TAnswer::Yes)
        return false;
    TProjectFile project;
    // OpenFiles is 1-based: entries 1 through OpenDocCount become the project's list, in session
    // order.
    for (int i = 1; i <= Docs.OpenDocCount; ++i)
        project.documents << DocumentPath(Docs.OpenFiles[i]);
    project.notes = NotesLines();
    try {
        // On failure this returns before the history or CurrentProject change, so the previous
        // project stays current.
        ProjectFile::Write(path, project);
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Projekt ") + path + QStringLiteral(" se nepodařilo uložit."), e);
        return false;
    }
    AddToHistory(Thistorie::Project, path);
    // After a save-as, CurrentProject now names the new file.
    CurrentProject.Name = ExtractFileName(path);
    CurrentProject.Modified = false;
    CurrentProject.IsOpen = true;
    CurrentProject.Path = path;
    ShowProjectCaption();
    return true;
}

void OpenProjectCommand()
{
    TFileRequest r;
    r.title = QStringLiteral("Otevřít Projekt");
    r.defaultExtension = DocumentWindows().Settings().defaultExtension;
    r.filter = ProjectFilter();
    r.initialDir = ProjectFolder();
    const QStringList chosen = Dialogs().GetOpenFileNames(r);
    // Only the first chosen file is opened.
    if (!chosen.isEmpty())
        OpenProject(chosen.first());
}

bool OpenProject(const QString &spelledPath)
{
    // The history keeps the project by its one absolute name.
    const QString path = CanonicalDocumentPath(spelledPath);
    // Read and check first: a project that cannot be opened must not cost
    // the documents that are open now.
    const TReadResult<TProjectFile> read = ProjectFile::Read(path);
    if (!read.ok()) {
        Dialogs().Information(read.message());
        return false;
    }
    const TProjectFile &project = read.value();
    // The active document's text is stored before any question; if storing fails, nothing has been
    // closed yet.
    if (!StoreActiveWorkingCopy())
        return false;
    if (!OfferToSaveModified())
        return false;

    // Close what is open without further questions, then open the project's
    // documents as ordinary documents.
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        try {
            // A working copy that cannot be deleted is reported and the loop goes on to the next
            // document.
            DeleteWorkingCopy(Docs.OpenFiles[i]);
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Pracovní kopii ") + Docs.OpenFiles[i]
                              + QStringLiteral(" se nepodařilo smazat."),
                          e);
        }
    }
    ResetToInactive();
    // The old project's state is dropped here; the new project's fields are set only after its
    // documents are open.
    CurrentProject = TProjekt{};
    SetNotes(project.notes);

    // The project's documents are kept out of the history; only the project file is added, below.
    TOpenOptions quiet;
    quiet.addToHistory = false;
    OpenDocuments(project.documents, quiet);
    // Document 1 is shown first; the caption and the grid follow the session.
    if (Docs.HasDocuments() && Docs.ActiveDoc != 1)
        SelectDocument(0);
    DocumentWindows().ShowFirstPages();

    CurrentProject.Name = ExtractFileName(path);
    CurrentProject.Path = path;
    CurrentProject.IsOpen = true;
    CurrentProject.Modified = false;
    ShowProjectCaption();
    AddToHistory(Thistorie::Project, path);
    DocumentWindows().SetEditorModified(true);
    return true;
}

QString HistoryPath()
{
    return ProgramDir() + QStringLiteral("history.dat");
}

void AddToHistory(int kind, const QString &path)
{
    History.AddToHistory(kind, path);
    RefreshHistoryMenu();
}

void RefreshHistoryMenu()
{
    // RefreshMenuPaths returns how many MenuPaths entries are in use, and only those reach the
    // menu.
    const int used = History.RefreshMenuPaths();
    QStringList paths;
    for (int k = 0; k < used; ++k)
        paths << History.MenuPaths[k];
    DocumentWindows().ShowHistoryMenu(paths);
}

void OpenHistoryItem(int k)
{
    // An index out of range, an empty entry or a "-" separator does nothing.
    if (k < 0 || k >= int(History.MenuPaths.size()))
        return;
    const QString path = History.MenuPaths[k];
    if (path.isEmpty() || path == QStringLiteral("-"))
        return;
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only a name ending exactly in ".vpq" (case-sensitive) opens as a project; anything else
    // opens as a document.
    if (dot >= 0 && name.mid(dot) == QStringLiteral(".vpq"))
        OpenProject(path);
    else
        OpenDocument(path);
}

void LoadHistory()
{
    // An unreadable history is no reason to bother the user: the list starts afresh.
    History = Thistorie::Read(HistoryPath()).value();
    RefreshHistoryMenu();
}

void SaveHistory()
{
    try {
        // A failed write is reported here and not rethrown.
        History.Save(HistoryPath());
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Historii naposledy otevřených souborů se nepodařilo uložit."), e);
    }
}
