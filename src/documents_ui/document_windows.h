// What the document commands need of the windows: the editor that shows the
// active document, the settings of the moment and a few signs after a
// command. The windows implement it at start; without them (tests of the
// commands' rules, tools) a headless stand-in keeps the editor's text in memory.
#pragma once

#include "documents/file_filter.h"
#include "editor_core/syntax_rules.h"

#include <QString>
#include <QStringList>

// The settings the commands read at the moment they run.
struct TDocumentSettings {
    QString defaultExtension = QStringLiteral("htm");
    QString fileFolder;
    QString projectFolder;
    bool autoSaveOnSwitch = false;
    // The file dialogs' filter, "desc|*.a;*.b|...".
    QString fileFilter = FileFilterText::Default();
};

class TDocumentWindows
{
public:
    virtual ~TDocumentWindows() = default;

    virtual TDocumentSettings Settings() const = 0;
    // The settings into config.ini, as the program ends. Throws EInOutError.
    virtual void SaveSettings() = 0;

    // The editor, filled as the program's own change (lines joined by LF).
    virtual void LoadEditor(const QString &text, TSyntaxKind kind) = 0;
    // The single line shown while no document is open.
    virtual void ShowInactive(const QString &line) = 0;
    // The editor's own text, U+2029 between lines.
    virtual QString EditorRawText() const = 0;
    virtual int Caret() const = 0;
    virtual void SetCaret(int pos, bool scrollTo) = 0;
    virtual void SetEditorModified(bool modified) = 0;
    virtual void SetSyntaxKind(TSyntaxKind kind) = 0;
    // Writes the editor's text in the active document's format to path.
    // Throws EInOutError.
    virtual void WriteEditorText(const QString &path) = 0;
    // Typed since the working copy was last written, and for how long.
    virtual bool WorkingCopyStale() const = 0;
    virtual void SetWorkingCopyStale(bool stale, bool restartAge = false) = 0;

    // The undo history starts again from the editor's text.
    virtual void ResetHistory() = 0;
    // The workspace's first tab, as the program's own change.
    virtual void ShowEditorTab() = 0;
    // ... and the work panel's first page.
    virtual void ShowFirstPages() = 0;
    // After a switch: the length panel and the caret-move handling, caret unmoved.
    virtual void AfterSwitch() = 0;
    virtual void ShowLength() = 0;
    virtual void ShowModifiedMark() = 0;
    virtual void SetProgramCaption(const QString &caption) = 0;

    // The project's notes on the work panel.
    virtual QStringList ProjectNotes() const = 0;
    virtual void SetProjectNotes(const QStringList &lines) = 0;
    // The recent-files menu shows paths (a "-" is a separator).
    virtual void ShowHistoryMenu(const QStringList &paths) = 0;
};

// The windows in use; the headless stand-in until the windows install theirs.
TDocumentWindows &DocumentWindows();
// Not owned; nullptr goes back to the headless stand-in.
void SetDocumentWindows(TDocumentWindows *windows);

// The stand-in: the editor is a string, the rest is remembered for a look.
class THeadlessDocumentWindows : public TDocumentWindows
{
public:
    TDocumentSettings settings;
    QString text; // LF between lines
    TSyntaxKind kind = TSyntaxKind::Html;
    int caret = 0;
    bool editorModified = false;
    bool stale = false;
    QString programCaption;
    QStringList notes;
    QStringList historyMenu;

    TDocumentSettings Settings() const override { return settings; }
    void SaveSettings() override {} // no settings dialog holds any
    void LoadEditor(const QString &t, TSyntaxKind k) override;
    void ShowInactive(const QString &line) override;
    QString EditorRawText() const override;
    int Caret() const override { return caret; }
    void SetCaret(int pos, bool) override { caret = pos; }
    void SetEditorModified(bool modified) override { editorModified = modified; }
    void SetSyntaxKind(TSyntaxKind k) override { kind = k; }
    void WriteEditorText(const QString &path) override;
    bool WorkingCopyStale() const override { return stale; }
    void SetWorkingCopyStale(bool s, bool) override { stale = s; }
    void ResetHistory() override {}
    void ShowEditorTab() override {}
    void ShowFirstPages() override {}
    void AfterSwitch() override {}
    void ShowLength() override {}
    void ShowModifiedMark() override {}
    void SetProgramCaption(const QString &caption) override { programCaption = caption; }
    QStringList ProjectNotes() const override { return notes; }
    void SetProjectNotes(const QStringList &lines) override { notes = lines; }
    void ShowHistoryMenu(const QStringList &paths) override { historyMenu = paths; }
};
