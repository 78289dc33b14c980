/*
 * Wires find and replace in files into the program. One process-wide TState holds the dialog, the
 * results page and the running TSearchJob, together with the last query and replacement text. It
 * also keeps the undo steps owed to documents changed while hidden. RunFindInFiles gathers the
 * open documents' current texts and the paths of the chosen scope, replaces any earlier job and
 * starts a new one whose signals fill the page. The page's signals lead back to OpenSearchHit,
 * Stop and ApplyFileReplacements. SeedPendingUndo turns a recorded replacement into one history
 * step when its document is next shown.
 */
#include "search_ui/find_in_files_commands.h"
#include "editor/source_editors.h"
#include "editor/workspace_access.h"

#include "shell/dialogs.h"
#include "shell/program_windows.h"
#include "io/codec.h"
#include "io/text_file.h"
#include "documents_ui/document_commands.h"
#include "documents_ui/project.h"
#include "documents/project_file.h"
#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"
#include "editor/htmledit.h"
#include "io/io_error.h"
#include "search_ui/find_in_files_dialog.h"
#include "search/replace_in_files.h"
#include "search/search_job.h"
#include "search_ui/search_results_page.h"
#include "search_ui/find_in_files_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The QPointer fields turn null when their objects are deleted. The job has the page as parent, so
// deleting the page clears job too.
struct TState {
    QPointer<TFindInFilesDialog> dialog;
    QPointer<TSearchResultsPage> page;
    QPointer<TSearchJob> job;
    TSearchQuery query;
    QString with;
    bool replace = false;
    // Open documents changed by a replacement while not shown: the text
    // before and after, so their first "Zpět" once shown undoes it.
    QHash<QString, std::pair<QString, QString>> pendingUndo;
    TFindInFilesWindows *windows = nullptr;
};

TState &State()
{
    // Built on first use and shared by every function here.
    static TState s;
    return s;
}

QString Clean(const QString &path)
{
    // Absolute and cleaned, so different spellings of one file compare equal. It is the key of
    // openTexts and of the search paths.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Index 1..OpenDocCount of the open document at path (any spelling of it), or 0.
int OpenIndex(const QString &path)
{
    const QString wanted = Clean(path);
    // Open documents are counted from 1, and each entry's document path is compared, not the entry
    // itself.
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        if (Clean(DocumentPath(Docs.OpenFiles[i])) == wanted)
            return i;
    }
    return 0;
}

QString FromRaw(QString raw)
{
    // The editor's raw text marks lines with U+2029. Search, replacement and OpenText work with
    // LF, and ToRaw turns LF back.
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

QString ToRaw(QString text)
{
    text.replace(u'\n', QChar::ParagraphSeparator);
    return text;
}

// The current text of open document i, lines joined by LF: the editor's for
// the active one, the working copy's (or the text still on its way there)
// for the others. Throws EInOutError.
QString OpenText(int i)
{
    if (i == Docs.ActiveDoc)
        return FromRaw(PageEditor()->RawText());
    // The program's own text of a document not shown comes first: its
    // working copy may be missing or behind it.
    if (Docs.DocStates[i].HasHeldText)
        return FromRaw(Docs.DocStates[i].HeldText);
    const QString &wc = Docs.OpenFiles[i];
    // Text still waiting to be written is newer than the file, so it is taken before any read.
    if (std::optional<QString> pending = WorkingCopyWriter::PendingText(wc))
        return FromRaw(*pending);
    WorkingCopyWriter::Wait(wc);
    Codec::TTextFormat format = Docs.DocStates[i].Format;
    QString text = TextFile::ReadJoined(wc, &format).text;
    // The format found while reading is stored back, so a later write of this document keeps it.
    DocumentSession().SetFormat(i, format);
    return text;
}

QString Occurrences(int hits, int files)
{
    // Czech plural forms: 1, then 2 to 4, then the rest. Example: 3 hits in 1 file give "3 výskyty
    // v 1 souboru".
    const QString word = hits == 1 ? QStringLiteral("výskyt") : (hits >= 2 && hits <= 4) ? QStringLiteral("výskyty")
                                                                                          : QStringLiteral("výskytů");
    return QStringLiteral("%1 %2 v %3 %4")
        .arg(hits)
        .arg(word)
        .arg(files)
        .arg(files == 1 ? QStringLiteral("souboru") : QStringLiteral("souborech"));
}

// A document changed while not shown gets its replacement back as one step
// of the history once it is shown (a switch starts a new history).
void SeedPendingUndo()
{
    TState &s = State();
    // A step is seeded only into an empty history, and only once the windows are set.
    if (!s.windows || !Docs.HasDocuments() || !s.windows->HistoryEmpty())
        return;
    const auto it = s.pendingUndo.constFind(Docs.ActiveFile());
    if (it == s.pendingUndo.cend())
        return;
    const auto [before, after] = *it;
    // The entry is removed before the check, so one the text no longer fits is dropped rather than
    // kept.
    s.pendingUndo.erase(it);
    // If the document changed after the replacement, undoing to before would lose that change, so
    // no step is made.
    if (PageEditor()->RawText() != after)
        return;
    const int caret = PageEditor()->SelStart();
    s.windows->SeedHistory(before, after, caret);
}

void SearchFinished(bool stopped, int files, int hits, const QStringList &unreadable)
{
    TState &s = State();
    // The page may have been deleted meanwhile; then there is nothing to report on.
    if (!s.page)
        return;
    QString summary = hits == 0 ? QStringLiteral("„%1“ nebylo nalezeno.").arg(s.query.text)
                                : QStringLiteral("„%1“: %2.").arg(s.query.text, Occurrences(hits, files));
    if (stopped)
        summary += QStringLiteral(" Hledání bylo zastaveno.");
    // The job is asked directly, since the signal does not carry the limit.
    if (s.job && s.job->HitLimitReached())
        summary += QStringLiteral(" Hledání skončilo po %1 výskytech, zpřesněte hledaný text.").arg(TSearchJob::kMaxHits);
    if (!unreadable.isEmpty())
        summary += QStringLiteral(" Nelze přečíst: %1 (%2).")
                       .arg(unreadable.size())
                       .arg(QDir::toNativeSeparators(unreadable.first()));
    if (s.replace && hits > 0)
        summary += QStringLiteral(" Zrušte zaškrtnutí u toho, co se nemá nahradit, a stiskněte „Nahradit označené“.");
    // The summary is built up in a fixed order: the hit count, then a stop, the hit limit, the
    // unreadable files, and the replace hint.
    s.page->Finish(summary);
}

} // namespace

void SetFindInFilesWindows(TFindInFilesWindows *windows)
{
    // windows may stay null; every use of it here checks first.
    State().windows = windows;
}

void FindInFilesHistoryEmptied()
{
    SeedPendingUndo();
}

TFindInFilesDialog *FindInFilesDialog1()
{
    TState &s = State();
    // Created once. Its search request runs RunFindInFiles, which reads the query back from this
    // same dialog.
    if (!s.dialog) {
        s.dialog = new TFindInFilesDialog(MainStripOrNull());
        QObject::connect(s.dialog, &TFindInFilesDialog::SearchRequested, s.dialog, [] { RunFindInFiles(); });
    }
    return s.dialog;
}

TSearchResultsPage *SearchResultsPage()
{
    TState &s = State();
    if (!s.page) {
        // Created once. It is added to the panel only when the windows are known, and the page is
        // the context of its connections, so they end with it.
        s.page = new TSearchResultsPage;
        if (s.windows)
            s.windows->AddPanelPage(s.page, QStringLiteral("Hledání"));
        QObject::connect(s.page, &TSearchResultsPage::HitActivated, s.page, &OpenSearchHit);
        QObject::connect(s.page, &TSearchResultsPage::StopRequested, s.page, [] {
            if (State().job)
                State().job->Stop();
        });
        QObject::connect(s.page, &TSearchResultsPage::ReplaceRequested, s.page, [] { ApplyFileReplacements(); });
    }
    return s.page;
}

TSearchJob *CurrentSearchJob()
{
    return State().job;
}

void OpenFindInFiles(bool replace)
{
    TFindInFilesDialog *d = FindInFilesDialog1();
    d->SetReplaceMode(replace);
    // The folder is filled only while it is empty: first the active document's folder, otherwise
    // the home folder.
    if (d->Folder->text().isEmpty())
        d->Folder->setText(Docs.HasDocuments() ? QFileInfo(DocumentPath(Docs.ActiveFile())).absolutePath()
                                               : QDir::homePath());
    // A word selected in the editor is what the user most likely wants found.
    const QString selected = Docs.HasDocuments() ? PageEditor()->SelText() : QString();
    // Only a selection on one line is taken; a multi-line one would not fit the field.
    if (!selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r'))
        d->FindWhat->setText(selected);
    // Its first show puts it over the workspace, as every dialog of the main
    // strip: a move of its own here would leave it off by the frame's margins.
    d->show();
    d->raise();
    d->activateWindow();
    d->FindWhat->setFocus();
    d->FindWhat->selectAll();
}

void RunFindInFiles()
{
    TState &s = State();
    TFindInFilesDialog *d = FindInFilesDialog1();
    // When the dialog's own check fails, nothing is started.
    if (!d->Check())
        return;
    QStringList paths;
    QHash<QString, QString> openTexts;
    QString folder;
    // Every open document's text is gathered in every scope, so its file is searched in that text
    // wherever it is found. Only the narrower scopes add these documents to the paths.
    const bool needOpen = d->Scope() != TFindInFilesDialog::TScope::Folder;
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        const QString path = Clean(DocumentPath(Docs.OpenFiles[i]));
        try {
            openTexts.insert(path, OpenText(i));
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Pracovní kopii souboru ") + path + QStringLiteral(" nelze přečíst."), e);
            continue;
        }
        if (needOpen)
            paths << path;
    }
    switch (d->Scope()) {
    case TFindInFilesDialog::TScope::OpenDocuments:
        if (paths.isEmpty()) {
            Dialogs().Information(QStringLiteral("Není otevřen žádný dokument."));
            return;
        }
        break;
    case TFindInFilesDialog::TScope::Project: {
        if (!CurrentProject.IsOpen) {
            Dialogs().Information(QStringLiteral("Není otevřen žádný projekt."));
            return;
        }
        // The documents of the project as saved, and those added since.
        if (const TReadResult<TProjectFile> read = ProjectFile::Read(CurrentProject.Path); read.ok()) {
            for (const QString &doc : read.value().documents) {
                if (!paths.contains(Clean(doc)))
                    paths << Clean(doc);
            }
        }
        break;
    }
    case TFindInFilesDialog::TScope::Folder:
        folder = Clean(d->Folder->text().trimmed());
        // The trimmed field is tested for emptiness as typed, apart from the directory test on the
        // cleaned path.
        if (d->Folder->text().trimmed().isEmpty() || !QFileInfo(folder).isDir()) {
            Dialogs().Information(QStringLiteral("Složka „%1“ neexistuje.").arg(d->Folder->text().trimmed()));
            return;
        }
        break;
    }

    if (s.job) {
        // The previous job is stopped before deletion. Its destructor also stops the threads and
        // waits for them, so none of its signals outlive it.
        s.job->Stop();
        delete s.job;
    }
    s.query = d->Query();
    s.replace = d->ReplaceMode();
    s.with = d->ReplaceWith->text();
    TSearchResultsPage *page = SearchResultsPage();
    const QString what = s.replace ? QStringLiteral("Hledám „%1“ k nahrazení „%2“…").arg(s.query.text, s.with)
                                   : QStringLiteral("Hledám „%1“…").arg(s.query.text);
    page->Begin(what, s.replace, folder);
    // The replacement text goes to the job only in replace mode. The page is the job's parent, so
    // deleting the page deletes the job.
    s.job = new TSearchJob(s.query, s.replace ? std::optional<QString>(s.with) : std::nullopt, page);
    QObject::connect(s.job, &TSearchJob::FileFound, page, &TSearchResultsPage::AddFile);
    QObject::connect(s.job, &TSearchJob::Progress, page, &TSearchResultsPage::SetProgress);
    QObject::connect(s.job, &TSearchJob::Finished, page, &SearchFinished);
    // Started only after the connections, because the job reports from its threads at once and an
    // earlier signal would be lost.
    s.job->Start(paths, folder, d->Masks->text(), openTexts);

    d->hide();
    if (s.windows)
        s.windows->ShowPanelPage(page);
    // The list takes the keys: arrows through the hits, Enter opens one.
    page->Results->setFocus();
}

void OpenSearchHit(const QString &path, const TLineHit &hit)
{
    const int open = OpenIndex(path);
    const QString target = open > 0 ? DocumentPath(Docs.OpenFiles[open]) : path;
    // The document is opened unless it is already the active one.
    if (open == 0 || open != Docs.ActiveDoc)
        OpenDocument(target);
    // The test is repeated after opening, because opening can fail or leave another document
    // active.
    if (!Docs.HasDocuments() || OpenIndex(path) != Docs.ActiveDoc)
        return; // not opened: the open command has told the user why
    THTMLEdit *ed = PageEditor();
    const int start = ed->LineIndex(hit.line);
    const int end = ed->LineIndex(hit.endLine);
    if (start < 0)
        return; // the text has lost that line since the search
    const int from = std::min(start + hit.column, ed->TextLength());
    const int to = end < 0 ? ed->TextLength() : std::min(end + hit.endColumn, ed->TextLength());
    ed->SetSelStart(from);
    ed->SetSelLength(std::max(0, to - from));
    ed->ScrollCaret();
    if (QWidget *workspace = Workspace() ? Workspace()->Window() : nullptr) {
        workspace->show();
        workspace->raise();
        workspace->activateWindow();
    }
    ed->setFocus();
}

void ApplyFileReplacements()
{
    TState &s = State();
    // Replacing is refused while a search runs, since the list may still be growing.
    if (!s.page || (s.job && s.job->IsRunning()))
        return;
    // The matcher is built again from the saved query and used with the replacement text saved at
    // the same time, so it fits the hits on the page.
    const TTextMatcher matcher(s.query);
    int total = 0, files = 0;
    QStringList failures;
    for (const TSearchResultsPage::TChosen &c : s.page->Chosen()) {
        // Files with nothing ticked are skipped without being read.
        if (!c.ticked.contains(true))
            continue;
        int count = 0;
        const int i = OpenIndex(c.file.path);
        if (i == 0) {
            // A file that is not open is changed on disk; an error leaves it as it was.
            const QString error =
                ReplaceInFiles::ReplaceInFile(c.file.path, matcher, s.with, c.file.hits, c.ticked, &count);
            if (!error.isEmpty())
                failures << QDir::toNativeSeparators(c.file.path) + QStringLiteral(" – ") + error;
        } else {
            QString text;
            try {
                text = OpenText(i);
            } catch (const EInOutError &e) {
                failures << QDir::toNativeSeparators(c.file.path) + QStringLiteral(" – ") + e.systemMessage();
                continue;
            }
            const std::optional<QString> changed =
                ReplaceInFiles::ReplacedText(text, matcher, s.with, c.file.hits, c.ticked, &count);
            // No result means the text no longer fits the hits found, so the document is left
            // unchanged.
            if (!changed) {
                failures << QDir::toNativeSeparators(c.file.path) + QStringLiteral(" – dokument se od hledání změnil");
                continue;
            }
            if (i == Docs.ActiveDoc) {
                // One step of the editor's history: the state before, then after.
                THTMLEdit *ed = PageEditor();
                // Snapshots on both sides of the change make the replacement one step of the
                // editor's history.
                if (Workspace())
                    Workspace()->TakeSnapshot();
                const int caret = ed->SelStart();
                ed->ReplaceRawText(ToRaw(*changed));
                ed->SetSelStart(std::min(caret, ed->TextLength()));
                if (Workspace())
                    Workspace()->TakeSnapshot();
                ed->SetModified(false);
            } else {
                const QString &wc = Docs.OpenFiles[i];
                const QString raw = ToRaw(*changed);
                try {
                    // A document that is open but not shown is changed through its working copy,
                    // encoded in that document's own format.
                    WorkingCopyWriter::WriteNow(wc, Codec::EncodeEditorText(raw, Docs.DocStates[i].Format));
                } catch (const EInOutError &e) {
                    failures << QDir::toNativeSeparators(c.file.path) + QStringLiteral(" – ") + e.systemMessage();
                    continue;
                }
                DocumentSession().SetModified(i, true);
                // The text the program holds for it is the one shown when the
                // document comes back, so it takes the replacement too.
                if (Docs.DocStates[i].HasHeldText)
                    DocumentSession().HoldText(i, raw);
                // Keyed by the working copy, the name SeedPendingUndo later looks up through
                // ActiveFile. The texts are stored raw, as the editor holds them.
                s.pendingUndo.insert(wc, {ToRaw(text), raw});
            }
        }
        // Only files where something was replaced count toward the summary.
        if (count > 0) {
            total += count;
            ++files;
        }
    }
    QString summary = QStringLiteral("Provedeno %1 nahrazení v %2 %3.")
                          .arg(total)
                          .arg(files)
                          .arg(files == 1 ? QStringLiteral("souboru") : QStringLiteral("souborech"));
    if (!failures.isEmpty())
        summary += QStringLiteral("\n\nTyto soubory nebylo možné změnit (zůstaly beze změny):\n") + failures.join(u'\n');
    // The page is retired after replacing, and the same summary is also shown in a dialog.
    s.page->Retire(summary);
    Dialogs().Information(summary);
}

void InstallFindInFilesCommands(QWidget *form, QMenu *editMenu, QToolBar *bar, QAction *after)
{
    QAction *find = new QAction(QStringLiteral("Hledat v souborech..."), form);
    find->setObjectName(QStringLiteral("HledatVSouborech1"));
    QAction *replace = new QAction(QStringLiteral("Nahradit v souborech..."), form);
    replace->setObjectName(QStringLiteral("NahraditVSouborech1"));
    // The menu items carry no keys (those come from the settings); the two
    // keys of these commands work from every window of the program.
    for (const auto &[action, keys] : {std::pair{find, "Ctrl+Shift+F"}, std::pair{replace, "Ctrl+Shift+H"}}) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), form);
        shortcut->setObjectName(QStringLiteral("shortcut_") + action->objectName());
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    }
    QAction *before = nullptr;
    const QList<QAction *> actions = editMenu->actions();
    const qsizetype at = actions.indexOf(after);
    // The items go after the given action, or are appended when that action is missing or last.
    if (at >= 0 && at + 1 < actions.size())
        before = actions[at + 1];
    editMenu->insertAction(before, find);
    editMenu->insertAction(before, replace);
    QObject::connect(find, &QAction::triggered, form, [] { OpenFindInFiles(false); });
    QObject::connect(replace, &QAction::triggered, form, [] { OpenFindInFiles(true); });

    auto *button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("SpeedButtonFindInFiles"));
    button->setIcon(QIcon(form->style()->standardPixmap(QStyle::SP_DirIcon)));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    // Takes the size of the neighbouring button when that button exists.
    if (const QWidget *sibling = bar->findChild<QWidget *>(QStringLiteral("SpeedButton13")))
        button->setFixedSize(sibling->size());
    button->setToolTip(find->text());
    button->setAccessibleName(find->text());
    QObject::connect(button, &QToolButton::clicked, find, &QAction::trigger);
    // Beside the find and replace buttons.
    QAction *next = nullptr;
    const QList<QAction *> tools = bar->actions();
    // The loop stops before the last action. If SpeedButton13 is last or absent, next stays null
    // and the button is appended; if it appears more than once, the last one wins.
    for (qsizetype k = 0; k + 1 < tools.size(); ++k) {
        const QWidget *w = bar->widgetForAction(tools[k]);
        if (w && w->objectName() == QStringLiteral("SpeedButton13"))
            next = tools[k + 1];
    }
    bar->insertWidget(next, button);
}

void DestroyFindInFiles()
{
    TState &s = State();
    // The job is stopped before the deletes. Deleting it first keeps the page's deletion from
    // deleting it a second time, since QPointer has already cleared it by then.
    if (s.job)
        s.job->Stop();
    delete s.job;
    delete s.dialog;
    delete s.page;
    // Recorded undo steps are dropped along with the windows they were meant for.
    s.pendingUndo.clear();
}
