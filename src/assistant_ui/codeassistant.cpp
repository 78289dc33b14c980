/*
 * A frameless, always-on-top popup that offers vocabulary words for the caret of the page editor
 * and writes the chosen one into the text. ShowCodeAssistant reads the caret's context, using a
 * script index kept per document, fills the one-column list and records a show request;
 * AnswerShowRequest then shows or hides the popup and clears that request. Keys reach it along two
 * paths: EditorKeyDown while the editor has focus, and GridKeyDown through the event filter once
 * the list has focus. Both save or restore the editor's last caret offset, which InsertCandidate
 * relies on. The flags m_showRequest, m_listWanted and m_rowChosen carry state between these
 * calls.
 */
#include "assistant_ui/codeassistant.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "assistant/assist_context.h"
#include "assistant/code_vocabulary.h"
#include "assistant/script_index.h"
#include "documents_ui/document_commands.h"
#include "documents/document_session.h"
#include "documents/document_table.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "editor/lone_modifier.h"
#include "io/io_error.h"
#include "editor/workspace_access.h"
#include "inspector_ui/tag_hand_off.h"
#include "settings/load_config.h"
#include "settings/settings_reader.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableWidget>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// The single row shown when no word fits. It is looked up like any word, so unless the vocabulary
// holds it, no entry is found and nothing is inserted.
const QString kNone = u"žádné"_s;

// Null when there is no workspace; every caller returns early on null.
THTMLEdit *Editor()
{
    return Workspace() ? PageEditor() : nullptr;
}

} // namespace

TCodeassistant::TCodeassistant(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"Codeassistant"_s);
    setAccessibleName(u"Code Filler"_s);
    // Showing the offer must not take the keyboard from the editor.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(258, 98);
    // The black background shows as a one-pixel frame around the list.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    Grid = new QTableWidget(1, 1, this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setAccessibleName(u"Nabízená slova"_s);
    // The grid is inset one pixel on each side of the 258×98 window, leaving the black one-pixel
    // frame.
    Grid->setGeometry(1, 1, 256, 96);
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setMinimumSectionSize(16);
    Grid->verticalHeader()->setDefaultSectionSize(16);
    Grid->setColumnWidth(0, 250);
    Grid->setShowGrid(false);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setTabKeyNavigation(false);
    QFont f(u"MS Sans Serif"_s);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    f.setBold(true);
    Grid->setFont(f);
    // Key presses of the grid go through eventFilter to GridKeyDown.
    Grid->installEventFilter(this);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { GridDblClick(); });
    // A row the user clicks lets KeyTakesWord accept Enter or Tab even when nothing of the word
    // was typed.
    connect(Grid, &QTableWidget::cellPressed, this, [this] { m_rowChosen = true; });
    // Starts with the single kNone row, so m_candidates is never empty.
    ResetList();
    // The page's script blocks are indexed as it opens, not at the first
    // key typed into it, which would wait for the whole page to be read.
    connect(&DocumentSession(), &TDocumentSession::documentOpened, this, [this] { Index(); });
}

void TCodeassistant::ResetList()
{
    SetCandidates({});
}

// Called at each keystroke. The rows are rebuilt only when the words differ from the current ones.
// The selection always returns to the first row, and m_rowChosen is cleared, because the new list
// has not been chosen from yet.
void TCodeassistant::SetCandidates(const QStringList &words)
{
    m_rowChosen = false;
    const QStringList rows = words.isEmpty() ? QStringList{kNone} : words;
    if (rows != m_candidates) {
        m_candidates = rows;
        // Updates are held while rows are added, so a list of many words repaints once rather than
        // once per row.
        Grid->setUpdatesEnabled(false);
        Grid->clearContents();
        Grid->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            Grid->setItem(r, 0, new QTableWidgetItem(rows[r]));
        Grid->setUpdatesEnabled(true);
    }
    Grid->setCurrentCell(0, 0);
    Grid->scrollToTop();
}

QStringList TCodeassistant::Candidates() const
{
    return m_candidates;
}

// Keeps one index for the document the page editor shows, and replaces it when the editor shows
// another one. Building an index scans the whole document, which is why the constructor also calls
// this as a page opens.
TScriptIndex *TCodeassistant::Index()
{
    THTMLEdit *editor = Editor();
    if (!editor)
        return nullptr;
    if (!m_index || m_index->Document() != editor->document()) {
        delete m_index;
        m_index = new TScriptIndex(editor->document(), this);
    }
    return m_index;
}

namespace {

// The facts about the editor's caret that the candidates depend on.
Assist::TContext CaretContext(THTMLEdit *editor, TScriptIndex *index)
{
    // The line is only the part around the caret, and the column is counted from that part's
    // start. For example, with caret x 5000 and start 4900, the column is 100. The createdWithNew
    // callback holds the index pointer, so the context must not outlive that index.
    const QPoint caret = editor->CaretPos();
    Assist::TContext context;
    // Of a very long line the part around the caret: this runs at each key.
    int start = 0;
    context.line = editor->LineAround(caret.y(), caret.x(), &start);
    context.column = caret.x() - start;
    if (Docs.HasDocuments()) {
        const QString name = ExtractFileName(DocumentPath(Docs.ActiveFile()));
        context.scriptFile = Assist::IsScriptFileName(name);
        context.styleFile = Assist::IsStyleFileName(name);
    }
    const int position = editor->textCursor().position();
    context.inScriptBlock = index->InScriptBlock(position);
    context.block = index->BlockAt(position);
    context.inspectedAttributes = InspectedAttributeNames;
    context.createdWithNew = [index](const QString &name, const QString &type) {
        return index->CreatedWithNew(name, type);
    };
    return context;
}

} // namespace

// With a selection, no new words are computed; the popup is only moved if it is shown or
// requested. An empty result still replaces the rows with kNone but leaves no request, so the next
// AnswerShowRequest hides the popup.
void TCodeassistant::ShowCodeAssistant(bool byRequest)
{
    THTMLEdit *editor = Editor();
    if (!editor)
        return;
    if (!UserSettings::CodeFiller()) {
        m_showRequest = false;
        return;
    }
    if (editor->SelLength() == 0) {
        const Assist::TContext context = CaretContext(editor, Index());
        // After a blank or ">" in text nothing is offered unasked: the next
        // Enter must break the line.
        if (!byRequest && !Assist::OpensByItself(context)) {
            m_showRequest = false;
            if (isVisible())
                SetShown(false);
            return;
        }
        const QStringList words = Assist::FillCandidates(
            CodeVocabulary, context, Assist::TypedWord(context.line, context.column));
        SetCandidates(words);
        m_showRequest = !words.isEmpty();
        if (m_showRequest)
            editor->setFocus();
    }
    // Finding the caret's rectangle lays its line out: only a popup that is
    // or will be shown needs it.
    if (m_showRequest || isVisible())
        Place();
}

void TCodeassistant::RefreshOffer(bool byRequest)
{
    ShowCodeAssistant(byRequest);
}

// Second half of the two-step show. Each request is answered once, then dropped.
void TCodeassistant::AnswerShowRequest()
{
    SetShown(m_showRequest);
    m_showRequest = false;
}

void TCodeassistant::DropShowRequest()
{
    m_showRequest = false;
}

void TCodeassistant::HideOffer()
{
    SetShown(false);
}

bool TCodeassistant::OfferShown() const
{
    return isVisible();
}

// The popup sits 24 px right of and 4 px below the caret's bottom-left corner. When it would pass
// the screen's bottom, it moves above the caret, 4 px over its top. The clamp keeps it inside
// horizontally: with an available right edge of 1919 and width 258, x is at most 1661. The
// std::max keeps a popup wider than the screen at its left edge.
void TCodeassistant::Place()
{
    THTMLEdit *editor = Editor();
    if (!editor)
        return;
    const QRect caret = editor->cursorRect();
    const QPoint below = editor->viewport()->mapToGlobal(caret.bottomLeft());
    QPoint at(below.x() + 24, below.y() + 4);
    if (const QScreen *screen = editor->screen()) {
        // Kept on the screen: above the caret when there is no room below.
        const QRect area = screen->availableGeometry();
        if (at.y() + height() > area.bottom())
            at.setY(editor->viewport()->mapToGlobal(caret.topLeft()).y() - height() - 4);
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::max(at.y(), area.top()));
    }
    move(at);
}

// Place runs only when the popup becomes visible. Hiding clears m_listWanted, so changeEvent again
// hands activation back to the editor.
void TCodeassistant::SetShown(bool shown)
{
    if (shown) {
        if (!isVisible()) {
            Place();
            show();
        }
        raise();
    } else if (isVisible()) {
        m_listWanted = false;
        hide();
    }
}

// m_listWanted is set before activateWindow, or changeEvent would pass the activation straight
// back to the editor.
void TCodeassistant::FocusList()
{
    m_listWanted = true;
    activateWindow();
    Grid->setFocus();
}

void TCodeassistant::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Some platforms activate every window they show: the user goes on
    // typing in the editor until the list is asked for.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_listWanted && Workspace()) {
        Workspace()->Window()->activateWindow();
        if (PageEditor())
            PageEditor()->setFocus();
    }
}

bool TCodeassistant::ListHasFocus() const
{
    return Grid->hasFocus();
}

// m_listWanted is cleared even if the popup was already hidden. With restoreCaret, the caret
// returns to the offset EditorKeyDown saved.
void TCodeassistant::BackToEditor(bool restoreCaret)
{
    SetShown(false);
    m_listWanted = false;
    THTMLEdit *editor = Editor();
    if (!editor)
        return;
    Workspace()->Window()->activateWindow();
    editor->setFocus();
    if (restoreCaret)
        editor->SetSelStart(editor->LastCaretOffset());
}

namespace {

// Only an HTML attribute counts as a check word, and only when the parameter separator setting is
// on. If the list cannot be read, the failure is reported and the word is inserted as an ordinary
// attribute.
bool IsCheckWord(const TCodeVocabulary::TEntry *entry, bool paramSeparator)
{
    if (!entry || entry->KindWord != TCodeVocabulary::TKindWord::HtmlParam || !paramSeparator)
        return false;
    try {
        return TCodeVocabulary::IsCheckParameter(CheckIndexPath(), entry->Record.Word);
    } catch (const EInOutError &e) {
        ReportIoError(u"Seznam zaškrtávacích parametrů se nepodařilo načíst."_s, e);
    }
    return false;
}

Assist::TInsertStyle InsertStyle()
{
    return {UserSettings::UpperCase(), UserSettings::ParamSeparator()};
}

} // namespace

// The entry is read from the list before BackToEditor hides it. The caret is then reset to the
// saved offset, because the plan is worked out from that caret's line and column.
void TCodeassistant::InsertCandidate()
{
    THTMLEdit *editor = Editor();
    if (!editor)
        return;
    const QTableWidgetItem *item = Grid->currentItem();
    const TCodeVocabulary::TEntry *entry = item ? CodeVocabulary.FindWord(item->text()) : nullptr;
    const Assist::TInsertStyle style = InsertStyle();
    const bool isCheck = IsCheckWord(entry, style.paramSeparator);
    BackToEditor(false);
    if (!entry)
        return; // "žádné", or a word the vocabulary lost meanwhile
    // SourceSyncGuard is true only for this edit, and its old value returns when the scope ends.
    QScopedValueRollback guard(SourceSyncGuard, true);
    editor->SetSelStart(editor->LastCaretOffset());
    const QPoint caret = editor->CaretPos();
    const Assist::TInsertion plan =
        Assist::PlanInsertion(editor->Line(caret.y()), caret.x(), *entry, style, isCheck);
    // The plan's start and length count within the line: LineIndex gives the line's offset and
    // OffsetToPosition turns the sum into a document position.
    const int lineStart = editor->LineIndex(caret.y());
    QTextCursor c = editor->textCursor();
    c.setPosition(editor->OffsetToPosition(lineStart + plan.start));
    c.setPosition(editor->OffsetToPosition(lineStart + plan.start + plan.length), QTextCursor::KeepAnchor);
    c.insertText(plan.text);
    // caretBack places the caret inside what was inserted, but never before the start of its
    // block.
    c.setPosition(std::max(c.block().position(), c.position() - plan.caretBack));
    editor->setTextCursor(c);
    // Any pending request is dropped, so a later AnswerShowRequest does not reopen the popup.
    m_showRequest = false;
}

// Decides whether Enter or Tab takes the current word. A key takes it when part of the word was
// typed, so the plan starts before the caret: for example "<ta" with caret 3 and a plan start of
// 1. It also takes it when the user chose a row.
bool TCodeassistant::KeyTakesWord() const
{
    THTMLEdit *editor = Editor();
    const QTableWidgetItem *item = Grid->currentItem();
    const TCodeVocabulary::TEntry *entry = item ? CodeVocabulary.FindWord(item->text()) : nullptr;
    if (!editor || !entry)
        return false;
    const QPoint caret = editor->CaretPos();
    const QString line = editor->Line(caret.y());
    const Assist::TInsertStyle style = InsertStyle();
    const Assist::TInsertion plan =
        Assist::PlanInsertion(line, caret.x(), *entry, style, IsCheckWord(entry, style.paramSeparator));
    const bool typed = plan.start < caret.x();
    if (!typed && !m_rowChosen)
        return false;
    // A word typed out in full: taking it would change nothing, so the key
    // keeps its own meaning.
    return !(line.mid(plan.start, plan.length) == plan.text && plan.caretBack == 0);
}

// Returns true when the key is consumed and must not reach the editor. Plain means without Shift,
// Ctrl or Alt.
bool TCodeassistant::EditorKeyDown(QKeyEvent *event)
{
    if (!isVisible())
        return false;
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) && plain) {
        // The caret offset is saved first, because InsertCandidate and BackToEditor restore the
        // caret from it.
        if (THTMLEdit *editor = Editor())
            editor->SetLastCaretOffset(editor->SelStart());
        if (KeyTakesWord()) {
            InsertCandidate();
            return true;
        }
        // Nothing of the word typed: the line breaks (or the tab goes on) as
        // if the popup had not been there.
        m_showRequest = false;
        SetShown(false);
        return false;
    }
    if (key == Qt::Key_Down && !(event->modifiers() & Qt::ShiftModifier)) {
        // Down goes into the list at its second word; the caret stays.
        if (THTMLEdit *editor = Editor())
            editor->SetLastCaretOffset(editor->SelStart());
        // The first row is already current, so Down moves to the second. A single row stays
        // current.
        if (Grid->rowCount() > 1)
            Grid->setCurrentCell(1, 0);
        m_rowChosen = true;
        FocusList();
        return true;
    }
    return false;
}

void TCodeassistant::GridDblClick()
{
    InsertCandidate();
}

// Setting handled to false lets the table move its own selection.
void TCodeassistant::GridKeyDown(QKeyEvent *event, bool *handled)
{
    *handled = true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        InsertCandidate();
        return;
    case Qt::Key_Escape:
        BackToEditor(false);
        return;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        m_rowChosen = true;
        *handled = false; // the list moves itself
        return;
    case Qt::Key_Up:
        // Up on the first row leaves the list and returns the caret to where it was.
        if (Grid->currentRow() <= 0) {
            BackToEditor(true);
        } else {
            m_rowChosen = true;
            *handled = false;
        }
        return;
    case Qt::Key_Home:
        Grid->setCurrentCell(0, 0);
        m_rowChosen = true;
        return;
    case Qt::Key_End:
        Grid->setCurrentCell(Grid->rowCount() - 1, 0);
        m_rowChosen = true;
        return;
    default:
        break;
    }
    // A lone Shift or Ctrl press does not close the list, so the user can still combine keys.
    if (IsLoneModifierKey(event->key()))
        return;
    // Any other key is the user going on typing: it goes to the editor at
    // the caret the popup was opened for.
    BackToEditor(true);
    if (THTMLEdit *editor = Editor()) {
        // The key goes to the editor as a copy sent at once; the original is reported handled, so
        // the grid never acts on it.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                       event->isAutoRepeat(), event->count());
        QCoreApplication::sendEvent(editor, &copy);
    }
}

bool TCodeassistant::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        bool handled = false;
        GridKeyDown(static_cast<QKeyEvent *>(event), &handled);
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusAssistList()
{
    // Only a visible popup takes the focus; otherwise the call does nothing.
    if (!CodeAssistantPopup() || !CodeAssistantPopup()->isVisible())
        return;
    CodeAssistantPopup()->FocusList();
}

void ReloadCodeVocabulary()
{
    // A file that cannot be read leaves the previous words in place; only that case has a reason
    // and is reported.
    const TReadResult<QStringList> read = CodeVocabulary.LoadVocabulary(VocabularyPath());
    // Only a file that could not be read at all is told; stray bytes cost the words they hold.
    if (!read.reason().isEmpty())
        Dialogs().Information(read.message());
}

QString CheckIndexPath()
{
    // Read by IsCheckParameter on every check. A missing file means that no attribute is a check
    // attribute.
    return ProgramDir() + u"Data/Taginspektor/checkindex.if"_s;
}
