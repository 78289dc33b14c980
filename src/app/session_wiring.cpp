/*
 * Gives the document session its view of the windows and keeps the windows in step with the
 * session. TWorkspaceDocumentWindows answers the session's TDocumentWindows calls by reading and
 * writing the page editor, the workspace, the work panel and the main strip.
 * InstallDocumentWindows hands its single instance to SetDocumentWindows. ConnectSessionToWindows
 * then ties the session's signals to the open-files grid, the workspace's caption and status, and
 * the previews; it must run after those windows exist, because it dereferences them. Documents are
 * numbered from 1 and grid rows from 0, so the grid helpers use index - 1.
 */
#include "app/session_wiring.h"
#include "editor/source_editors.h"

#include "app/application.h"
#include "app/f_main.h"
#include "buffer/document_shadow.h"
#include "documents_ui/disk_watch.h"
#include "documents_ui/document_commands.h"
#include "documents_ui/document_windows.h"
#include "documents_ui/project_commands.h"
#include "editor/htmledit.h"
#include "editor/syntax_highlighter.h"
#include "workspace/workarea.h"
#include "workspace/workspace_tabs.h"
#include "imagemap/imagemap_commands.h"
#include "inspector_ui/tag_hand_off.h"
#include "inspector_ui/taginsp_panel.h"
#include "preview_ui/refreshable_preview.h"
#include "settings/load_config.h"
#include "settings/settings_reader.h"
#include "settings/userconfig.h"
#include "assistant_ui/codeassistant.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>

namespace {

class TWorkspaceDocumentWindows : public TDocumentWindows
{
public:
    // Built afresh from the user settings on each call, so a changed setting is seen by the next
    // command without any notice.
    TDocumentSettings Settings() const override
    {
        TDocumentSettings s;
        s.fileFilter = FileFilter;
        s.defaultExtension = UserSettings::DefaultExtension();
        s.fileFolder = UserSettings::FileFolder();
        s.projectFolder = UserSettings::ProjectFolder();
        s.autoSaveOnSwitch = UserSettings::AutoSaveAll();
        return s;
    }

    void SaveSettings() override { SaveConfig(); }

    void LoadEditor(const QString &text, TSyntaxKind kind) override
    {
        THTMLEdit *ed = PageEditor();
        ed->ClearLines();
        // Set on the emptied editor, so that the old text is not coloured again.
        ::SetSyntaxKind(ed, kind);
        // The lines in one string, as SetLines would join them (its long
        // lines cut as they go in).
        ed->SetText(text);
    }

    // Replaces the editor's content with one line coloured as HTML, whatever kind the last
    // document had.
    void ShowInactive(const QString &line) override
    {
        THTMLEdit *ed = PageEditor();
        ed->ClearLines();
        ::SetSyntaxKind(ed, TSyntaxKind::Html);
        ed->AddLine(line);
    }

    QString EditorRawText() const override { return PageEditor()->RawText(); }
    TTextRope EditorVersion() const override
    {
        // The shadow kept on the editor's document gives its version directly; without one, a rope
        // is built from the whole raw text on each call.
        const TDocumentShadow *shadow = TDocumentShadow::Of(PageEditor()->document());
        return shadow ? shadow->Version() : TTextRope(EditorRawText());
    }
    int Caret() const override { return PageEditor()->SelStart(); }

    void SetCaret(int pos, bool scrollTo) override
    {
        PageEditor()->SetSelStart(pos);
        if (scrollTo)
            PageEditor()->ScrollCaret();
    }

    void SetEditorModified(bool modified) override { PageEditor()->SetModified(modified); }
    void SetSyntaxKind(TSyntaxKind kind) override { ::SetSyntaxKind(PageEditor(), kind); }
    void WriteEditorText(const QString &path) override { WorkspaceWindow()->Ulozsoubor(path); }
    bool WorkingCopyStale() const override { return WorkspaceWindow()->WorkingCopyStale; }

    // restartAge puts the working copy's age back to zero; with false, only the stale flag
    // changes.
    void SetWorkingCopyStale(bool stale, bool restartAge) override
    {
        WorkspaceWindow()->WorkingCopyStale = stale;
        if (restartAge)
            WorkspaceWindow()->WorkingCopyAgeMs = 0;
    }

    void ResetHistory() override { WorkspaceWindow()->ResetHistory(); }
    void ShowEditorTab() override { ShowWorkspaceTabQuietly(0); }

    void ShowFirstPages() override
    {
        ShowWorkspaceTabQuietly(0);
        WorkPanel()->PageControl1->setCurrentIndex(0);
    }

    // Runs after the session has put another document into the editor, so the length and selection
    // shown are the new document's.
    void AfterSwitch() override
    {
        // The inspector reads the tag afresh; the map command waits for a MAP tag.
        LastTag1.clear();
        DisableMapEditCommand();
        WorkspaceWindow()->ShowLength();
        WorkspaceWindow()->HTMLEditor1SelectionChange();
    }

    void ShowLength() override { WorkspaceWindow()->ShowLength(); }
    void ShowModifiedMark() override { WorkspaceWindow()->ShowModifiedMark(); }

    void SetProgramCaption(const QString &caption) override
    {
        // The main strip may not exist yet, so the caption is dropped then.
        if (MainStripWindow())
            MainStripWindow()->setWindowTitle(caption);
    }

    QStringList ProjectNotes() const override
    {
        QStringList lines;
        const QTextDocument *doc = WorkPanel()->Memo1->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            lines << b.text();
        // A QTextDocument always holds at least one block, so an empty memo reads as one empty
        // line; it is cleared so that empty notes give an empty list, not [""].
        if (lines.size() == 1 && lines[0].isEmpty())
            lines.clear();
        return lines;
    }

    void SetProjectNotes(const QStringList &lines) override
    {
        // NotesLoading is true while the text is put in and goes back to its earlier value
        // afterwards, even if setPlainText is left early.
        QScopedValueRollback guard(WorkPanel()->NotesLoading, true);
        WorkPanel()->Memo1->setPlainText(lines.join(u'\n'));
    }

    void ShowHistoryMenu(const QStringList &paths) override
    {
        if (!MainStripWindow())
            return;
        // Only min(paths, menu items) entries are touched; with 3 paths and 10 items, items 0 to 2
        // are filled.
        for (int k = 0; k < paths.size() && k < MainStripWindow()->ZnovuOpenItems.size(); ++k) {
            QAction *item = MainStripWindow()->ZnovuOpenItems[k];
            const QString &p = paths[k];
            item->setVisible(true);
            const bool separator = p == QStringLiteral("-");
            item->setSeparator(separator);
            // A separator's text would be drawn beside its line.
            item->setText(separator ? QString() : p);
        }
    }
};

TWorkspaceDocumentWindows &WorkspaceWindows()
{
    // A function-local static, made on first use and kept until the program ends, so the pointer
    // given to SetDocumentWindows stays valid.
    static TWorkspaceDocumentWindows windows;
    return windows;
}

// The open-files grid: one row per document, or one saying none is open.
QTableWidget *Grid()
{
    return WorkPanel() ? WorkPanel()->StringGrid1 : nullptr;
}

void SetGridCell(int row, const QString &text)
{
    // Cells are made on first use, enabled and selectable but not editable.
    QTableWidgetItem *item = Grid()->item(row, 0);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid()->setItem(row, 0, item);
    }
    item->setText(text);
}

void GridOpened(int index)
{
    QScopedValueRollback guard(GridUpdating, true);
    // The first document takes over the single "none open" row instead of adding one: with
    // OpenDocCount 1, row 0 is rewritten.
    if (Docs.OpenDocCount > 1)
        Grid()->insertRow(index - 1);
    SetGridCell(index - 1, DocumentRowText(Docs, index));
}

void GridClosed(int index)
{
    QScopedValueRollback guard(GridUpdating, true);
    // The last row is kept and rewritten below, so the grid never has zero rows.
    if (Grid()->rowCount() > 1)
        Grid()->removeRow(index - 1);
    if (!Docs.HasDocuments())
        SetGridCell(0, NoDocumentRowText());
}

void GridReset()
{
    QScopedValueRollback guard(GridUpdating, true);
    // Cuts the grid to the one row that says no document is open.
    Grid()->setRowCount(1);
    SetGridCell(0, NoDocumentRowText());
}

void GridRowChanged(int index)
{
    QScopedValueRollback guard(GridUpdating, true);
    SetGridCell(index - 1, DocumentRowText(Docs, index));
}

void GridFollowsActive()
{
    QScopedValueRollback guard(GridUpdating, true);
    // ActiveDoc is 1-based, so document 3 selects row 2; with no documents the "none open" row 0
    // is selected.
    Grid()->setCurrentCell(Docs.HasDocuments() ? Docs.ActiveDoc - 1 : 0, 0);
}

} // namespace

void InstallDocumentWindows()
{
    SetDocumentWindows(&WorkspaceWindows());
}

void ConnectSessionToWindows()
{
    // Disk watching reports in the workspace's status bar.
    TDocumentSession *session = &DocumentSession();
    DiskWatch::Install(WorkspaceWindow(), WorkspaceWindow()->StatusBar1);

    // The grid on the work panel.
    QObject::connect(session, &TDocumentSession::documentOpened, WorkPanel(), &GridOpened);
    QObject::connect(session, &TDocumentSession::documentClosed, WorkPanel(), &GridClosed);
    QObject::connect(session, &TDocumentSession::documentsReset, WorkPanel(), &GridReset);
    QObject::connect(session, &TDocumentSession::fileChanged, WorkPanel(), [](int i) { GridRowChanged(i); });
    QObject::connect(session, &TDocumentSession::goneFromDiskChanged, WorkPanel(), [](int i) { GridRowChanged(i); });
    QObject::connect(session, &TDocumentSession::activeDocumentChanged, WorkPanel(), [] { GridFollowsActive(); });

    // The workspace: its tabs work only with a document, its caption names it,
    // the status bar marks it changed.
    QObject::connect(session, &TDocumentSession::documentsChanged, WorkspaceWindow(),
                     [] { WorkspaceWindow()->PageControl1->setEnabled(Docs.HasDocuments()); });
    // A document only shown again keeps its caption; every other change makes it anew.
    QObject::connect(session, &TDocumentSession::activeDocumentChanged, WorkspaceWindow(), [](int, TActiveChange why) {
        if (why != TActiveChange::Reshown)
            WorkspaceWindow()->setWindowTitle(WorkspaceCaption(Docs, why));
    });
    QObject::connect(session, &TDocumentSession::fileChanged, WorkspaceWindow(), [](int i) {
        // A change to the active document's file renames the caption as if it had just been
        // opened.
        if (i == Docs.ActiveDoc)
            WorkspaceWindow()->setWindowTitle(WorkspaceCaption(Docs, TActiveChange::Opened));
    });
    QObject::connect(session, &TDocumentSession::modifiedChanged, WorkspaceWindow(), [](int i) {
        if (i == Docs.ActiveDoc)
            WorkspaceWindow()->ShowModifiedMark();
    });

    // The previews show the active document; the map command waits for a MAP
    // tag in it.
    QObject::connect(session, &TDocumentSession::activeDocumentChanged, WorkspaceWindow(), [](int, TActiveChange why) {
        // Reshown leaves the previews and the map command as they were.
        if (why == TActiveChange::Reshown)
            return;
        PreviewFollowActiveDocument();
        DisableMapEditCommand();
    });
    // Without an inspector, the map command is not tied to the caret.
    if (TTagInspector *inspector = WorkPanel()->Inspector)
        QObject::connect(inspector, &TTagInspector::MapTagAtCaret, MainStripWindow()->EditovatImageMapu1, &QAction::setEnabled);

    // An edit of the settings: they change how the inspector reads and
    // writes, so it starts afresh; OK reloads the assistant's vocabulary.
    QObject::connect(SettingsDialog(), &TForm13::EditBegins, SettingsDialog(), [] {
        ClearInspector();
        LastTag1.clear();
        LastTag2.clear();
    });
    // Applied settings reload the assistant's vocabulary; the inspector was already cleared when
    // the edit began.
    QObject::connect(SettingsDialog(), &TForm13::EditApplied, SettingsDialog(), &ReloadCodeVocabulary);
}

void RemoveDocumentWindows()
{
    // The connections went with the windows they were made in.
    DiskWatch::Install(nullptr, nullptr);
    SetDocumentWindows(nullptr);
}
