// The source editor's tools for hand-written markup: Emmet abbreviations
// (Tab or Ctrl+E, their fields, wrapping a selection) and tag pairs (the
// pair around the caret highlighted, jumping and selecting, renaming both
// names at once, closing the open element on "</", an end tag on ">").
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTimer>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;
class THTMLEdit;
struct TEmmetStyle;
struct TEmmetField;
enum class TSyntaxKind;
enum class TCommandAction;

class TMarkupTools : public QObject
{
    Q_OBJECT

public:
    explicit TMarkupTools(THTMLEdit *editor);
    ~TMarkupTools() override;

    // What the settings say at the moment of use.
    struct TSettings {
        bool linkedRename = true; // renaming a tag's name renames its partner
        bool autoEndTag = false;  // ">" of a start tag adds its end tag
    };
    std::function<TSettings()> Settings;
    std::function<TEmmetStyle()> Style;
    std::function<TSyntaxKind()> Kind;
    std::function<bool()> Active; // a document is open and this editor is shown
    std::function<void()> BeforeEdit; // before an expansion or a wrap changes the text

    // The editor's key, before the editor sees it; true when taken.
    // popupShown: the completion popup is up (Tab is its own, except in the
    // fields of an expansion).
    bool KeyDown(QKeyEvent *event, bool popupShown);

    // The commands; each says in a Czech message why it did nothing
    // (message null: the key's silent variant).
    bool ExpandAbbreviation(bool forTab, QString *message = nullptr);
    bool WrapWithAbbreviation(const QString &abbreviation, QString *message = nullptr);
    void WrapCommand(); // the prompt, then WrapWithAbbreviation
    bool GoToMatchingTag(QString *message = nullptr);
    bool SelectTag(QString *message = nullptr);

    // The prompt of "Zabalit do zkratky"; tests replace it.
    static inline std::function<std::optional<QString>(QWidget *parent, const QString &last)> AskAbbreviation;

    // The highlighted names (document positions and lengths), for tests and painting.
    QList<QPair<int, int>> HighlightedNames() const { return m_highlight; }
    // Brings the highlight up to date now instead of after the event loop.
    void UpdateNow();
    bool InFields() const { return !m_fields.isEmpty(); }

private:
    void CaretMoved();
    void UpdateHighlight();
    void ShowHighlight();
    void ContentsChange(int position, int removed, int added);
    void SyncPartner();
    bool NextField();
    // Writes an expansion over [from, to) and puts the caret at its first field.
    void PlaceExpansion(int from, int to, const QString &text, const QList<TEmmetField> &fields);
    bool LinkedKey(QKeyEvent *event);
    bool CloseElement();
    bool AddEndTag();
    void Replace(int from, int to, const QString &text, bool joinPrevious = false);
    void ReplaceOne(QTextCursor &c, int from, int to, const QString &text);

    QPointer<THTMLEdit> m_editor;
    QTimer m_caretTimer;
    QList<QPair<int, int>> m_highlight;
    // The pair whose names are linked: positions in the document, the name
    // being edited first. Valid while the caret stays on one of them.
    struct TLink {
        bool active = false;
        int edited = 0, editedLength = 0;
        int partner = 0, partnerLength = 0;
        bool pending = false;
    } m_link;
    int m_openName = -1, m_openLength = 0, m_closeName = -1, m_closeLength = 0;
    bool m_busy = false; // our own changes are no user edits
    bool m_typed = false; // the text changed since the caret last moved
    // The fields of the last expansion still to visit, and its extent.
    QList<QTextCursor> m_fields;
    // After "</" was completed, the name and ">" the user goes on typing are
    // taken as already there: typing a whole end tag gives it once.
    QTextCursor m_typeOverAt;
    QString m_typeOverRest;
    QTextCursor m_expansion;
    QString m_lastWrap = QStringLiteral("ul>li*");
};

// Wires the tools to the program: settings from the settings dialog, the
// style of "Vkládat tagy velkými", the active document's kind and encoding.
TMarkupTools *CreateMarkupTools(THTMLEdit *editor);

// A menu command of the tools on the main editor: nothing without a document
// or off the source tab, else the command with its message when it cannot.
void RunMarkupTool(TCommandAction action);
