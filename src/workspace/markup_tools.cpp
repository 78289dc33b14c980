/*
 * Adds tag tools to one HTML source editor: it highlights the names of the tag pair around the
 * caret, keeps both names of a pair equal while one is renamed, writes end tags after "</" and
 * ">", expands and wraps Emmet abbreviations with fields reached by Tab, and jumps to or selects a
 * matching tag. Each feature reads a bounded window of text around the caret, with the joins of
 * long lines left out, scans it with TagPairs and maps offsets back to document positions.
 * UpdateHighlight stores the pair's name positions, and ContentsChange and LinkedKey use them to
 * start a rename kept in m_link. The tools' own edits set m_busy so that ContentsChange ignores
 * them. KeyDown handles keys, CreateMarkupTools ties the callbacks to the user settings and the
 * active document, and RunMarkupTool runs the menu commands.
 */
#include "workspace/markup_tools.h"
#include "buffer/line_joins.h"
#include "editor/source_editors.h"

#include "shell/dialogs.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "editor/lone_modifier.h"
#include "editor_core/syntax_rules.h"
#include "workspace/workarea.h"
#include "emmet/emmet_engine.h"
#include "emmet/emmet_expansion.h"
#include "inspector_ui/tag_hand_off.h"
#include "markup/insert_tag.h"
#include "markup_ui/insert_tag_program.h"
#include "markup/insertion_commands.h"
#include "markup/tag_pairs.h"
#include "settings/settings_reader.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <utility>

namespace {

// How far around the caret the tags are read: about a screen either way,
// the pairs a person sees together, bounded so a long page costs no more.
constexpr int kKeystrokeRadius = 4 * 1024;
// While the user types, the highlight waits for a short pause.
constexpr int kTypingPauseMs = 150;
// The commands the user asks for may look further.
constexpr int kCommandRadius = 1024 * 1024;

// Marks our highlight among the editor's extra selections.
constexpr int kHighlightProperty = QTextFormat::UserProperty + 0x3232;

// A stretch of the document as plain text. joinOffsets and joinPositions are parallel lists, both
// ascending as WindowAround builds them, and the binary searches below rely on that order.
struct TTextWindow {
    QString text; // line breaks as "\n"; the joins of a long line left out
    int origin = 0; // document position of its first character
    std::vector<int> joinOffsets; // offsets in text that follow a join left out
    std::vector<int> joinPositions; // those joins' document positions

    // The document position of an offset in text (after a join at it).
    int Doc(qsizetype offset) const
    {
        // Counts the joins at or before offset (upper_bound), since each one is a document
        // character that comes before text[offset]. Example: origin 100 and one join at offset 5
        // (position 105): offset 5 gives 100+5+1 = 106, offset 4 gives 104.
        const auto before = std::upper_bound(joinOffsets.begin(), joinOffsets.end(), int(offset)) - joinOffsets.begin();
        return origin + int(offset) + int(before);
    }
    // The offset in text of a document position.
    int Local(int pos) const
    {
        // Subtracts only the joins strictly before pos (lower_bound), so a position on a join maps
        // to the offset of the character after it. Example: a join at 105 and origin 100: pos 105
        // and pos 106 both give 5, pos 104 gives 4.
        const auto before = std::lower_bound(joinPositions.begin(), joinPositions.end(), pos) - joinPositions.begin();
        return pos - origin - int(before);
    }
};

TTextWindow WindowAround(QTextDocument *doc, int pos, int radius)
{
    // Leaving out the final paragraph mark keeps end off the position the document cannot select
    // up to.
    const int last = doc->characterCount() - 1; // without the final paragraph mark
    TTextWindow w;
    // The window is clamped to the document. Example: pos 10 with radius 4096 gives origin 0.
    w.origin = std::max(0, pos - radius);
    const int end = std::min(last, pos + radius);
    QTextCursor c(doc);
    c.setPosition(w.origin);
    c.setPosition(end, QTextCursor::KeepAnchor);
    const QString read = c.selectedText();
    // A long line shown as several blocks is read as the one line it is.
    const TLineJoins *joins = TLineJoins::Of(doc);
    // An empty list stands in when the document has no joins, so the loop below needs no second
    // branch.
    const std::vector<int> none;
    const std::vector<int> &at = joins ? joins->Positions() : none;
    // Starts at the first join at or after the window's origin, then advances in step with i,
    // which works because the positions are ascending.
    auto j = std::lower_bound(at.begin(), at.end(), w.origin);
    w.text.reserve(read.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        // The character at a join's position is dropped, and the offset the next kept character
        // will have is recorded.
        if (j != at.end() && *j == w.origin + i) {
            w.joinOffsets.push_back(int(w.text.size()));
            w.joinPositions.push_back(*j);
            ++j;
            continue;
        }
        const QChar ch = read[i];
        // selectedText returns block breaks as U+2029, and these become "\n" so the tag scan and
        // the line searches see ordinary line ends.
        w.text.append(ch == QChar::ParagraphSeparator ? QChar(u'\n') : ch);
    }
    return w;
}

bool IsNameChar(QChar c)
{
    // Only ASCII letters and digits count, plus "-", ":", "_" and "."; an accented letter is not a
    // name character.
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u':' || c == u'_' || c == u'.';
}

QString TextBetween(QTextDocument *doc, int from, int to)
{
    QTextCursor c(doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QString text = c.selectedText();
    // The joins of a long line shown as several blocks are no characters.
    if (const TLineJoins *joins = TLineJoins::Of(doc)) {
        const std::vector<int> &at = joins->Positions();
        // Walks back from the first join at or after to and removes joins in [from, to) from the
        // end first, so earlier indices stay valid. Example: from 10, to 20, joins at 12 and 15:
        // index 5 is removed, then index 2.
        for (auto j = std::lower_bound(at.begin(), at.end(), to); j != at.begin();) {
            --j;
            if (*j < from)
                break;
            text.remove(*j - from, 1);
        }
    }
    return text;
}

// The prompt of "Zabalit do zkratky": one line, OK and Storno.
std::optional<QString> PromptForAbbreviation(QWidget *parent, const QString &last)
{
    // A modal dialog with the last abbreviation preselected, so typing replaces it. Cancel or
    // closing gives nullopt, and OK returns the text as entered, which may be blank
    // (WrapWithAbbreviation refuses blank).
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("AbbreviationPrompt"));
    dialog.setWindowTitle(QStringLiteral("Zabalit do zkratky"));
    auto *label = new QLabel(QStringLiteral("Zkratka (např. ul>li* udělá z každého řádku položku):"), &dialog);
    auto *edit = new QLineEdit(last, &dialog);
    edit->setAccessibleName(QStringLiteral("Zkratka"));
    label->setBuddy(edit);
    edit->selectAll();
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}

} // namespace

TMarkupTools::TMarkupTools(THTMLEdit *editor) : QObject(editor), m_editor(editor)
{
    // Defaults for an editor used alone: default settings and style, HTML, and always active.
    // CreateMarkupTools replaces all of them.
    Settings = [] { return TSettings(); };
    Style = [] { return TEmmetStyle(); };
    Kind = [] { return TSyntaxKind::Html; };
    Active = [] { return true; };
    // Filled in only when it is empty, so a prompt set before this point is kept.
    if (!AskAbbreviation)
        AskAbbreviation = PromptForAbbreviation;
    // One timer collects caret moves, and each start sets its own delay in CaretMoved.
    m_caretTimer.setSingleShot(true);
    m_caretTimer.setInterval(0);
    connect(&m_caretTimer, &QTimer::timeout, this, &TMarkupTools::UpdateHighlight);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &TMarkupTools::CaretMoved);
    connect(editor->document(), &QTextDocument::contentsChange, this, &TMarkupTools::ContentsChange);
}

TMarkupTools::~TMarkupTools() = default;

void TMarkupTools::CaretMoved()
{
    // A caret moved by typing waits for a pause; any other move shows at once.
    m_caretTimer.start(std::exchange(m_typed, false) ? kTypingPauseMs : 0);
}

void TMarkupTools::UpdateNow()
{
    // Stops the pending timer so the same highlight is not worked out a second time.
    m_caretTimer.stop();
    UpdateHighlight();
}

void TMarkupTools::UpdateHighlight()
{
    // Cleared first, so an inactive editor or a caret outside any pair shows nothing, and -1 stops
    // a rename from starting on stale positions.
    m_highlight.clear();
    m_openName = m_closeName = -1;
    if (!m_editor || !Active()) {
        ShowHighlight();
        return;
    }
    const int pos = m_editor->textCursor().position();
    if (m_link.active) {
        // While a name is being renamed, its pair stays the one linked, even
        // when the name is empty for a moment.
        if (pos >= m_link.edited && pos <= m_link.edited + m_link.editedLength) {
            m_highlight = {{m_link.edited, m_link.editedLength}, {m_link.partner, m_link.partnerLength}};
            ShowHighlight();
            return;
        }
        m_link = {};
    }
    // Only pairs inside a 4 KB window either way of the caret are found while typing.
    const TTextWindow w = WindowAround(m_editor->document(), pos, kKeystrokeRadius);
    const TagPairs::TTagScan scan(w.text);
    const TagPairs::TElement e = scan.PairAround(w.Local(pos));
    if (e.valid()) {
        const TagPairs::TTag &open = scan.Tags()[size_t(e.open)];
        const TagPairs::TTag &close = scan.Tags()[size_t(e.close)];
        m_openName = w.Doc(open.nameStart);
        // The length runs from the first name character to the last in document positions, so a
        // join inside the name is counted. Example: "div" at offsets 10 to 12 with a join at 11:
        // Doc(10) = origin+10, Doc(12) = origin+13, length 4. An empty name gets length 0.
        m_openLength = open.nameLength > 0 ? w.Doc(open.nameStart + open.nameLength - 1) + 1 - m_openName : 0;
        m_closeName = w.Doc(close.nameStart);
        m_closeLength = close.nameLength > 0 ? w.Doc(close.nameStart + close.nameLength - 1) + 1 - m_closeName : 0;
        m_highlight = {{m_openName, m_openLength}, {m_closeName, m_closeLength}};
    }
    ShowHighlight();
}

void TMarkupTools::ShowHighlight()
{
    if (!m_editor)
        return;
    QList<QTextEdit::ExtraSelection> all = m_editor->extraSelections();
    // Removes only the selections marked by kHighlightProperty, so extra selections from other
    // features stay.
    all.removeIf([](const QTextEdit::ExtraSelection &s) { return s.format.hasProperty(kHighlightProperty); });
    // A base colour with lightness below 128 counts as a dark palette and gets the darker
    // background.
    const bool dark = m_editor->palette().color(QPalette::Base).lightness() < 128;
    for (const auto &[start, length] : std::as_const(m_highlight)) {
        // An empty name, such as one erased during a rename, gets no selection.
        if (length <= 0)
            continue;
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(m_editor->document());
        s.cursor.setPosition(start);
        s.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        s.format.setBackground(dark ? QColor(0x3A, 0x55, 0x75) : QColor(0xC8, 0xE0, 0xFF));
        s.format.setProperty(kHighlightProperty, true);
        all.append(s);
    }
    m_editor->setExtraSelections(all);
}

void TMarkupTools::ContentsChange(int position, int removed, int added)
{
    // Edits made by Replace and LinkedKey run with m_busy set and must neither start nor move a
    // link.
    if (m_busy)
        return;
    // A long line's pieces cut or joined anew: the pair's positions are stale.
    if (const TLineJoins *joins = m_editor ? TLineJoins::Of(m_editor->document()) : nullptr; joins && joins->Internal()) {
        m_link = {};
        m_openName = m_closeName = -1;
        return;
    }
    // Read by CaretMoved to delay the highlight until typing pauses.
    m_typed = true;
    const auto within = [&](int start, int length) {
        // The removed range must lie within the name, ends included, so typing right after its
        // last character still counts.
        return position >= start && position + removed <= start + length;
    };
    if (!m_link.active) {
        // A rename starts only when the setting is on, document 0 is not loading, and
        // UpdateHighlight has found a pair.
        const bool linkable = Settings().linkedRename && !Docs.DocStates[0].Loading && m_openName >= 0;
        // An edit in the open name links it to the close name, and an edit in the close name links
        // it the other way.
        if (linkable && within(m_openName, m_openLength))
            m_link = {true, m_openName, m_openLength, m_closeName, m_closeLength, false};
        else if (linkable && within(m_closeName, m_closeLength))
            m_link = {true, m_closeName, m_closeLength, m_openName, m_openLength, false};
        else {
            // Any other change leaves the pair's positions stale.
            m_openName = m_closeName = -1;
            // The edit stands outside both names, so the highlight waits for the next
            // UpdateHighlight.
            return;
        }
    } else if (!within(m_link.edited, m_link.editedLength)) {
        // An edit outside the linked name ends the rename.
        m_link = {};
        m_openName = m_closeName = -1;
        return;
    }
    // Example: typing one character into a name at 10 of length 3, with the partner at 30, gives
    // length 4 and partner 31. A partner before the name does not move.
    const int delta = added - removed;
    m_link.editedLength += delta;
    if (m_link.partner > m_link.edited)
        m_link.partner += delta;
    if (!m_link.pending) {
        // The partner follows once the editor has finished this change.
        m_link.pending = true;
        // The pending flag keeps several changes in one pass of the event loop to one SyncPartner.
        QTimer::singleShot(0, this, &TMarkupTools::SyncPartner);
    }
}

void TMarkupTools::SyncPartner()
{
    m_link.pending = false;
    if (!m_link.active || !m_editor)
        return;
    QTextDocument *doc = m_editor->document();
    // Read without joins, so it compares with the partner as text.
    const QString name = TextBetween(doc, m_link.edited, m_link.edited + m_link.editedLength);
    // all_of holds for an empty name, so erasing the whole name keeps the rename going.
    if (!std::all_of(name.begin(), name.end(), IsNameChar)) {
        // A space or ">" typed after the name: no longer a rename.
        m_link = {};
        return;
    }
    // Example: partner "div" at 5 and edited name at 20 now "span": the partner grows by 1, so the
    // edited name moves to 21.
    if (TextBetween(doc, m_link.partner, m_link.partner + m_link.partnerLength) != name) {
        const int delta = int(name.size()) - m_link.partnerLength;
        // One step with the typing for undo, and the program's own change.
        Replace(m_link.partner, m_link.partner + m_link.partnerLength, name, true);
        if (m_link.partner < m_link.edited)
            m_link.edited += delta;
        m_link.partnerLength = int(name.size());
    }
    // Rescans at once. With the caret still in the linked name, UpdateHighlight keeps the link and
    // shows both names.
    UpdateNow();
}

void TMarkupTools::Replace(int from, int to, const QString &text, bool joinPrevious)
{
    // Both flags are set for the edit and restored when the function returns, even early.
    QScopedValueRollback busy(m_busy, true);
    QScopedValueRollback guard(SourceSyncGuard, true);
    QTextCursor c(m_editor->document());
    // Joining the previous edit block puts this change into the user's last undo step, and
    // otherwise it becomes a step of its own.
    if (joinPrevious)
        c.joinPreviousEditBlock();
    else
        c.beginEditBlock();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.insertText(text);
    c.endEditBlock();
}

bool TMarkupTools::KeyDown(QKeyEvent *event, bool popupShown)
{
    if (!m_editor || !Active())
        return false;
    // The keypad flag is masked off so the exact comparisons with Ctrl below still hold.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+E is consumed even when expanding fails, and the reason is shown.
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_E) {
        QString message;
        if (!ExpandAbbreviation(false, &message))
            Dialogs().Information(message);
        return true;
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_M) {
        QString message;
        if (!GoToMatchingTag(&message))
            Dialogs().Information(message);
        return true;
    }
    if (event->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
        // The fields of an expansion come first: the popup offers words for
        // what is being typed into them, Tab goes on to the next one.
        if (NextField())
            return true;
        // With a popup shown, Tab is left to the popup. ExpandAbbreviation is called without a
        // message here, so a failure is silent and Tab reaches the editor.
        return !popupShown && ExpandAbbreviation(true);
    }
    // Escape drops the fields but is not consumed.
    if (event->key() == Qt::Key_Escape)
        m_fields.clear();
    // Shortcuts, overwrite mode and a selection leave the key to the editor.
    if (mods & (Qt::ControlModifier | Qt::AltModifier) || m_editor->Overwrite()
        || m_editor->textCursor().hasSelection())
        return false;
    // A modifier pressed on its own (the Shift before ">") types nothing and
    // must not end typing over the completed end tag.
    if (IsLoneModifierKey(event->key()))
        return false;
    // After CloseElement inserted "/name>", keys that match the rest, typed at the end of the
    // insert, are swallowed. Example: after "<" inside <ul>, "/" writes "/ul>", then typing "u",
    // "l", ">" adds nothing; any other key ends this.
    if (!m_typeOverRest.isEmpty()) {
        const bool atEnd = m_editor->textCursor().position() == m_typeOverAt.position();
        if (atEnd && event->text().size() == 1 && event->text()[0] == m_typeOverRest[0]) {
            m_typeOverRest.remove(0, 1);
            return true;
        }
        m_typeOverRest.clear();
    }
    // Linked rename comes before the end-tag checks, so a name key is handled here once.
    if (LinkedKey(event))
        return true;
    if (event->text() == u"/")
        return CloseElement();
    // Typing ">" completes the end tag only when the setting is on.
    if (event->text() == u">" && Settings().autoEndTag)
        return AddEndTag();
    return false;
}

void TMarkupTools::ReplaceOne(QTextCursor &c, int from, int to, const QString &text)
{
    // Works on the caller's cursor, inside the caller's edit block.
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.insertText(text);
}

bool TMarkupTools::LinkedKey(QKeyEvent *event)
{
    // A name character, Backspace or Delete in a linked name changes both
    // names in one edit, so one step back undoes both.
    if (!Settings().linkedRename || m_editor->SwallowsNextChar() || Docs.DocStates[0].Loading)
        return false;
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool del = event->key() == Qt::Key_Delete;
    const QString typed = event->text();
    // Only name characters, Backspace and Delete are handled; anything else goes to the editor.
    if (!backspace && !del && !(typed.size() == 1 && IsNameChar(typed[0])))
        return false;
    const int pos = m_editor->textCursor().position();
    // A running timer means the pair positions are stale, and they are recomputed only when the
    // caret is on a tag name.
    if (m_caretTimer.isActive()) {
        // Only a caret on a tag's name needs the pair now: "<name" or "</name"
        // before it on the caret's line, read once from the line's text (a
        // character looked up in the document searches its pieces, and a
        // cursor placed there lays the line out for its x).
        const QTextBlock block = m_editor->document()->findBlock(pos);
        // At most 66 characters before the caret are read, and at most 63 name characters are
        // stepped back over. Example: "<div" with the caret after "v": k stops at index 0 on "<",
        // so the caret is on a name.
        const int start = std::max(block.position(), pos - 66);
        const QString text = block.text().mid(start - block.position(), pos - start);
        qsizetype k = text.size() - 1;
        while (k >= 0 && text.size() - k < 64 && IsNameChar(text[k]))
            --k;
        const bool onName = k >= 0 && (text[k] == u'<' || (text[k] == u'/' && k > 0 && text[k - 1] == u'<'));
        if (!onName)
            return false;
        UpdateNow();
    }
    int edited, editedLength, partner, partnerLength;
    // Both ends are included, so the caret right after the last name character is on the name.
    const auto on = [pos](int start, int length) { return start >= 0 && pos >= start && pos <= start + length; };
    // An active link wins over the pair found by the scan.
    if (m_link.active && on(m_link.edited, m_link.editedLength)) {
        edited = m_link.edited, editedLength = m_link.editedLength;
        partner = m_link.partner, partnerLength = m_link.partnerLength;
    } else if (on(m_openName, m_openLength)) {
        edited = m_openName, editedLength = m_openLength, partner = m_closeName, partnerLength = m_closeLength;
    } else if (on(m_closeName, m_closeLength)) {
        edited = m_closeName, editedLength = m_closeLength, partner = m_openName, partnerLength = m_openLength;
    } else {
        return false;
    }
    // In the text's own positions: a join of a long line shown as several
    // blocks may stand inside the name.
    const int rawPos = m_editor->PositionToRaw(pos);
    const int local = rawPos - m_editor->PositionToRaw(edited);
    QString name = TextBetween(m_editor->document(), edited, edited + editedLength);
    int from = pos, to = pos, caret = pos;
    QString inserted;
    if (backspace) {
        // Backspace at the start of the name or Delete at its end is left to the editor.
        if (local == 0)
            return false;
        name.remove(local - 1, 1);
        // Mapping the raw position before the caret back to the document puts a join that lies in
        // between into the removed range.
        from = m_editor->RawToPosition(rawPos - 1);
        caret = from;
    } else if (del) {
        if (local == name.size())
            return false;
        name.remove(local, 1);
        to = m_editor->RawToPosition(rawPos + 1, false);
    } else {
        name.insert(local, typed);
        inserted = typed;
        // The caret is placed one past pos after the insert.
        caret = pos + 1;
    }
    QScopedValueRollback busy(m_busy, true);
    QTextCursor c(m_editor->document());
    c.beginEditBlock();
    // The later of the two first, so the earlier one's positions hold.
    if (partner > edited) {
        ReplaceOne(c, partner, partner + partnerLength, name);
        ReplaceOne(c, from, to, inserted);
    } else {
        ReplaceOne(c, from, to, inserted);
        ReplaceOne(c, partner, partner + partnerLength, name);
    }
    c.endEditBlock();
    // Whichever name comes second moves by the change of the first.
    const int grown = int(inserted.size()) - (to - from); // of the edited name in the document
    const int shift = partner < edited ? int(name.size()) - partnerLength : 0;
    // Example: "<div></div>" with "x" typed after "div" (pos 4): the close name at 7 becomes
    // "divx", then "x" goes in at 4; grown 1, shift 0, so the link is edited 1 length 4 and
    // partner 8 length 4.
    m_link = {true, edited + shift, editedLength + grown, partner > edited ? partner + grown : partner,
              int(name.size()), false};
    QTextCursor moved = m_editor->textCursor();
    // The caret moves by shift when the partner, which comes before, changed length.
    moved.setPosition(caret + shift);
    m_editor->setTextCursor(moved);
    m_highlight = {{m_link.edited, m_link.editedLength}, {m_link.partner, m_link.partnerLength}};
    ShowHighlight();
    return true;
}

bool TMarkupTools::NextField()
{
    // Holds the fields of the last expansion that are still to be visited.
    if (m_fields.isEmpty())
        return false;
    const int pos = m_editor->textCursor().position();
    // m_expansion follows edits, so typing into a field keeps the caret inside its range.
    if (pos < m_expansion.selectionStart() || pos > m_expansion.selectionEnd()) {
        // The caret left the expansion: its fields are done with.
        m_fields.clear();
        return false;
    }
    // takeFirst visits each field once, in order.
    m_editor->setTextCursor(m_fields.takeFirst());
    return true;
}

bool TMarkupTools::ExpandAbbreviation(bool forTab, QString *message)
{
    const auto fail = [&](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    if (!m_editor || !Active())
        return fail(QStringLiteral("Zkratku lze rozbalit jen v editoru otevřeného dokumentu."));
    QTextCursor cur = m_editor->textCursor();
    // Only a one-character selection in overwrite mode is accepted, and expansion then starts at
    // its start.
    if (cur.hasSelection() && !(m_editor->Overwrite() && cur.selectionEnd() - cur.selectionStart() == 1))
        return fail(QStringLiteral("Zkratka se rozbaluje před kurzorem, bez výběru. Vybraný text zabalí příkaz „Zabalit do zkratky“."));
    const int pos = cur.selectionStart();
    const TTextWindow w = WindowAround(m_editor->document(), pos, kKeystrokeRadius);
    const TagPairs::TTagScan scan(w.text);
    // nullopt means no abbreviation belongs here, and the message says which places those are.
    const std::optional<TEmmetSyntax> syntax = EmmetSyntaxAt(scan, w.Local(pos), Kind());
    if (!syntax)
        return fail(QStringLiteral("Zde se zkratky nerozbalují: kurzor je uvnitř tagu, komentáře, skriptu nebo bloku PHP."));
    // The caret's line as far as the window reaches (a very long line, a
    // minified page, is read only near the caret), across the joins of a
    // line shown as several blocks: an abbreviation a join cuts is whole.
    const int local = w.Local(pos);
    // Finds the caret's line in the window text, where "\n" marks block breaks and joins are
    // already gone.
    const qsizetype lineStart = local > 0 ? w.text.lastIndexOf(u'\n', local - 1) + 1 : 0;
    qsizetype lineEnd = w.text.indexOf(u'\n', local);
    if (lineEnd < 0)
        lineEnd = w.text.size();
    const QString line = w.text.mid(lineStart, lineEnd - lineStart);
    qsizetype from = 0;
    if (*syntax == TEmmetSyntax::InlineCss)
        from = std::max<qsizetype>(0, scan.PlaceAt(local).valueStart - lineStart);
    const TExpansionPlan plan = PlanExpansion(TEmmetEngine::Shared(), line, local - lineStart, *syntax, Style(),
                                              forTab, from);
    if (!plan.ok)
        return fail(plan.message);
    // The abbreviation ends at the caret, on the caret's side of a join.
    const int end = plan.end == local - lineStart ? pos : w.Doc(lineStart + plan.end);
    PlaceExpansion(w.Doc(lineStart + plan.start), end, plan.text, plan.fields);
    return true;
}

void TMarkupTools::PlaceExpansion(int from, int to, const QString &text, const QList<TEmmetField> &fields)
{
    // Called before the change, so the snapshot holds the text without the expansion.
    if (BeforeEdit)
        BeforeEdit();
    Replace(from, to, text);
    m_expansion = QTextCursor(m_editor->document());
    m_expansion.setPosition(from);
    // m_expansion covers the inserted text, and the field offsets count from its start.
    m_expansion.setPosition(from + int(text.size()), QTextCursor::KeepAnchor);
    m_fields.clear();
    for (const TEmmetField &f : fields) {
        QTextCursor c(m_editor->document());
        c.setPosition(from + int(f.start));
        c.setPosition(from + int(f.start + f.length), QTextCursor::KeepAnchor);
        m_fields.append(c);
    }
    // The caret at the first field, else after the expansion.
    QTextCursor caret(m_editor->document());
    caret.setPosition(from + int(text.size()));
    // The first field is taken out of the list here, so Tab goes on to the second.
    m_editor->setTextCursor(m_fields.isEmpty() ? caret : m_fields.takeFirst());
    m_editor->ensureCursorVisible();
}

bool TMarkupTools::WrapWithAbbreviation(const QString &abbreviation, QString *message)
{
    const auto fail = [&](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    if (!m_editor || !Active())
        return fail(QStringLiteral("Zabalit lze jen text v editoru otevřeného dokumentu."));
    QTextCursor cur = m_editor->textCursor();
    if (!cur.hasSelection())
        return fail(QStringLiteral("Nejprve vyberte text, který se má zabalit."));
    if (abbreviation.trimmed().isEmpty())
        return fail(QStringLiteral("Zadejte zkratku, například ul>li*."));
    const int start = cur.selectionStart();
    int end = cur.selectionEnd();
    // Whole lines selected down to the next line's start keep their last break.
    while (end > start && m_editor->document()->characterAt(end - 1) == QChar::ParagraphSeparator)
        --end;
    cur.setPosition(start);
    cur.setPosition(end, QTextCursor::KeepAnchor);
    QStringList lines;
    // Blank lines are dropped and every other line is trimmed. Each becomes one item for the
    // abbreviation to repeat, as with ul>li*.
    for (const QString &l : cur.selectedText().split(QChar::ParagraphSeparator)) {
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    }
    const QTextBlock block = m_editor->document()->findBlock(start);
    const QString text = block.text();
    // The first line's indent is measured, but only the part before start is passed, in case the
    // selection begins inside the indent.
    qsizetype indentEnd = 0;
    while (indentEnd < text.size() && (text[indentEnd] == u' ' || text[indentEnd] == u'\t'))
        ++indentEnd;
    const TEmmetResult r = TEmmetEngine::Shared().Expand(abbreviation.trimmed(), TEmmetSyntax::Html, Style(),
                                                         text.left(std::min<qsizetype>(indentEnd, start - block.position())),
                                                         lines);
    if (!r.ok)
        return fail(r.error);
    PlaceExpansion(start, end, r.text, r.fields);
    return true;
}

void TMarkupTools::WrapCommand()
{
    if (!m_editor || !Active())
        return;
    QString message;
    // The selection is checked before the prompt, so the user is not asked for an abbreviation
    // that cannot be used.
    if (!m_editor->textCursor().hasSelection()) {
        Dialogs().Information(QStringLiteral("Nejprve vyberte text, který se má zabalit."));
        return;
    }
    const std::optional<QString> abbreviation = AskAbbreviation(m_editor->window(), m_lastWrap);
    if (!abbreviation)
        return;
    // Remembered even when the wrap fails, so the prompt offers it again.
    m_lastWrap = *abbreviation;
    if (!WrapWithAbbreviation(*abbreviation, &message))
        Dialogs().Information(message);
    // Focus goes back to the editor after the prompt or the message.
    m_editor->setFocus();
}

bool TMarkupTools::GoToMatchingTag(QString *message)
{
    if (!m_editor || !Active()) {
        if (message)
            *message = QStringLiteral("Párový tag lze hledat jen v editoru otevřeného dokumentu.");
        return false;
    }
    const int pos = m_editor->textCursor().position();
    // Commands look up to 1 MB either way, so distant pairs are found.
    const TTextWindow w = WindowAround(m_editor->document(), pos, kCommandRadius);
    const TagPairs::TTagScan scan(w.text);
    const int local = w.Local(pos);
    int target = -1;
    // On a tag, the target is its partner. Otherwise it is the open tag of the enclosing element,
    // and the caret goes to the target's "<".
    const int at = scan.TagAt(local);
    if (at >= 0)
        target = scan.Partner(at);
    if (target < 0) {
        const TagPairs::TElement e = scan.Enclosing(local);
        if (e.valid())
            target = e.open;
    }
    if (target < 0) {
        if (message)
            *message = QStringLiteral("U kurzoru není žádný párový tag.");
        return false;
    }
    QTextCursor c = m_editor->textCursor();
    c.setPosition(w.Doc(scan.Tags()[size_t(target)].start));
    m_editor->setTextCursor(c);
    m_editor->ensureCursorVisible();
    return true;
}

bool TMarkupTools::SelectTag(QString *message)
{
    if (!m_editor || !Active()) {
        if (message)
            *message = QStringLiteral("Tag lze vybrat jen v editoru otevřeného dokumentu.");
        return false;
    }
    QTextCursor c = m_editor->textCursor();
    const int from = c.selectionStart();
    const int to = c.selectionEnd();
    const TTextWindow w = WindowAround(m_editor->document(), from, kCommandRadius);
    const TagPairs::TTagScan scan(w.text);
    // Both ends of the current selection are given, so the element found surrounds the whole
    // selection.
    const TagPairs::TElement e = scan.ElementAround(w.Local(from), w.Local(to));
    if (!e.valid()) {
        if (message)
            *message = QStringLiteral("Kolem kurzoru není žádný další párový tag.");
        return false;
    }
    c.setPosition(w.Doc(scan.Tags()[size_t(e.open)].start));
    // The end is one past the document position of the close tag's last character, so a join
    // inside the tag is counted.
    c.setPosition(w.Doc(scan.Tags()[size_t(e.close)].end - 1) + 1, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
    m_editor->ensureCursorVisible();
    return true;
}

bool TMarkupTools::CloseElement()
{
    const int pos = m_editor->textCursor().position();
    // Only a "/" typed right after "<" closes an element.
    if (pos < 1 || m_editor->document()->characterAt(pos - 1) != u'<')
        return false;
    const TTextWindow w = WindowAround(m_editor->document(), pos, kKeystrokeRadius);
    // Only what stands before the "<" counts.
    const TagPairs::TTagScan scan(QStringView(w.text).left(w.Local(pos - 1)));
    const TagPairs::TPlace place = scan.PlaceAt(w.Local(pos - 1));
    using TagPairs::TRegion;
    // End tags are written only in text, a script body or a style body, and not inside a tag or
    // comment.
    if (place.region != TRegion::Text && place.region != TRegion::ScriptBody && place.region != TRegion::StyleBody)
        return false;
    // The innermost element still open before the "<", and empty when there is none.
    const QString name = scan.InnermostOpen(w.Local(pos - 1));
    if (name.isEmpty())
        return false;
    // Writes "/name>" for the consumed "/" and records the rest of it for typing over.
    Replace(pos, pos, u'/' + name + u'>');
    m_typeOverAt = m_editor->textCursor();
    m_typeOverRest = name + u'>';
    return true;
}

bool TMarkupTools::AddEndTag()
{
    const int pos = m_editor->textCursor().position();
    const TTextWindow w = WindowAround(m_editor->document(), pos, kKeystrokeRadius);
    // Only the text before the caret is scanned, so the ">" that is typed is not part of it yet.
    const QStringView before = QStringView(w.text).left(w.Local(pos));
    const TagPairs::TTagScan scan(before);
    const TagPairs::TPlace place = scan.PlaceAt(before.size());
    // The caret must stand inside the last tag scanned.
    if (place.region != TagPairs::TRegion::Tag || place.tag != int(scan.Tags().size()) - 1)
        return false;
    const TagPairs::TTag &tag = scan.Tags()[size_t(place.tag)];
    // Only an unfinished start tag gets an end tag; "/" just before the caret makes it
    // self-closing.
    if (tag.kind != TagPairs::TTagKind::Start || tag.complete || before.endsWith(u'/'))
        return false;
    // A ">" typed inside a quoted value is text of the value.
    if (place.valueStart > 0 && (before[place.valueStart - 1] == u'"' || before[place.valueStart - 1] == u'\''))
        return false;
    const QString name = scan.Name(place.tag);
    // Void elements such as br get no end tag.
    if (name.isEmpty() || TagPairs::IsVoidElement(name))
        return false;
    // Example: "<div" with the caret at its end becomes "<div></div>", and the caret moves to
    // pos+1, between the tags.
    Replace(pos, pos, QStringLiteral("></") + name + u'>');
    QTextCursor c = m_editor->textCursor();
    c.setPosition(pos + 1);
    m_editor->setTextCursor(c);
    return true;
}

TMarkupTools *CreateMarkupTools(THTMLEdit *editor)
{
    auto *tools = new TMarkupTools(editor);
    // Settings are read at each call, so changed options apply without new tools.
    tools->Settings = [] {
        TMarkupTools::TSettings s;
        s.linkedRename = UserSettings::LinkedRename();
        s.autoEndTag = UserSettings::AutoEndTag();
        return s;
    };
    tools->Style = [] {
        const TMarkupStyle markup = CurrentMarkupStyle();
        TEmmetStyle style;
        style.upperCase = markup.upperCase;
        style.xhtml = markup.slashEnd;
        style.indent = EmmetIndent(UserSettings::TabSize());
        // The charset is set only with an open document: Windows-1250 for that encoding, UTF-8 for
        // any other.
        if (Docs.HasDocuments())
            style.charset = Docs.Active().Format.encoding == Codec::TextEncoding::Windows1250
                                ? QStringLiteral("windows-1250")
                                : QStringLiteral("UTF-8");
        return style;
    };
    tools->Kind = [] {
        return Docs.HasDocuments() ? SyntaxKindForPath(DocumentPath(Docs.ActiveFile())) : TSyntaxKind::Html;
    };
    // Active only while this editor is the page editor and the editor tab is the current one.
    tools->Active = [editor] {
        return Docs.HasDocuments() && WorkspaceWindow() && PageEditor() == editor
               && WorkspaceWindow()->PageControl1->currentIndex() == EditorTab;
    };
    // Zpět steps back over the expansion alone.
    tools->BeforeEdit = [] {
        if (WorkspaceWindow())
            WorkspaceWindow()->TakeSnapshot();
    };
    return tools;
}

void RunMarkupTool(TCommandAction action)
{
    TForm2 *workspace = WorkspaceWindow();
    // Commands run only with a workspace and its tools, an open document and the editor tab shown.
    if (!workspace || !workspace->MarkupTools || !Docs.HasDocuments() || workspace->PageControl1->currentIndex() != EditorTab)
        return;
    TMarkupTools *tools = workspace->MarkupTools;
    QString message;
    // done stays true for WrapCommand, which shows its own messages, and for any other action.
    bool done = true;
    switch (action) {
    case TCommandAction::ExpandAbbreviation:
        done = tools->ExpandAbbreviation(false, &message);
        break;
    case TCommandAction::WrapWithAbbreviation:
        tools->WrapCommand();
        break;
    case TCommandAction::GoToMatchingTag:
        done = tools->GoToMatchingTag(&message);
        break;
    case TCommandAction::SelectTag:
        done = tools->SelectTag(&message);
        break;
    default:
        break;
    }
    if (!done)
        Dialogs().Information(message);
    // Focus returns to the editor after any message.
    PageEditor()->setFocus();
}
