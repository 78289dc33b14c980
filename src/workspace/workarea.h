// The workspace window: the source editor on its tabs, the special-character
// bar, the colour and bookmark bar and the status bar, and the handlers that
// tie typing and caret moves to the rest of the program.
#pragma once

#include "editor_core/undo_history.h"
#include "editor/workspace_access.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QTabWidget;
class QTableWidget;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class THTMLEdit;
class TLineGutter;
class TWebBrowser;
class THTMLTranslator;
class TCompletionOffer;
class TMarkupTools;
class TCheckView;

class TForm2 : public QWidget, public TWorkspaceAccess
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    QTableWidget *StringGrid2 = nullptr; // special characters, codes 33..255
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;        // "Editor HTML"
    QWidget *TabSheet2 = nullptr;        // preview
    QWidget *Vizual = nullptr;           // "HTML Translator"
    QWidget *TabSheet3 = nullptr;        // "Nápověda HTML"
    THTMLEdit *HTMLEditor1 = nullptr;
    THTMLEdit *HTMLEditor2 = nullptr;
    // The rest of the "HTML Translator" tab: built when the tab is first
    // shown, so it costs nothing at start; null before that.
    THTMLTranslator *Translator = nullptr;
    THTMLTranslator *EnsureTranslator();
    // HTMLEditor1's tools for abbreviations and tag pairs, made with it.
    TMarkupTools *MarkupTools = nullptr;
    // Checking as the user types on HTMLEditor1, its list and counts placed
    // by the start of the program; null until then.
    QPointer<TCheckView> CheckView;

    // What the start of the program hands over once every window exists:
    // the code assistant's popup, which judges keys while it is shown, and
    // the refreshable preview, from which typing returns to the editor.
    void SetCompletionOffer(TCompletionOffer *offer);
    void SetPreviewWindow(QWidget *preview);
    // Ticks left before the workspace takes the focus back from the preview
    // (set by typing, counted down by Timer1).
    int FocusReturnTicks = 0;

    // What the commands below the workspace ask of it.
    QWidget *Window() override;
    int ShownTab() const override;
    THTMLTranslator *BuiltTranslator() const override;
    TWebBrowser *PreviewBrowser() const override;
    QStatusBar *StatusBarWidget() const override;
    QToolButton *PaletteButton() const override;
    void ShowTabQuietly(int index) override;
    void ApplyCheckSettings(const TCheckSettings &settings) override;
    TLineGutter *Gutter = nullptr;
    TWebBrowser *WebBrowser1 = nullptr;
    TWebBrowser *WebBrowser2 = nullptr;
    QToolBar *ToolBar1 = nullptr;        // "Barvy a Záložky"
    QList<QToolButton *> ColourButtons;  // SpeedButton1 (custom), SpeedButton17 (palette), named colours
    QList<QToolButton *> BookmarkButtons; // "0" … "9"
    QStatusBar *StatusBar1 = nullptr;
    QTimer *Timer1 = nullptr;            // the 40 ms workspace tick
    QTimer *Timer2 = nullptr;            // the 50 ms snapshot tick
    Trichhistory UndoHistory;
    int UndoIdleMs = 0;                  // since the last change, in steps of 50

    // The gutter's bookmark popup: "Záložka 0" … "Záložka 9".
    QMenu *PopupMenu1 = nullptr;
    QList<QAction *> PopupBookmarks;
    int ClickedLine = -5;

    // Caret to the start of line n (from 1), scrolled into view.
    void GoToLine(int n);
    void GoToBookmark(int n);
    void ToggleBookmark(int n);
    void PlaceBookmark(int n, int line);
    void GutterPressed(Qt::MouseButton button, int line, const QPoint &globalPos);

    // The snapshot history of HTMLEditor1.
    void ResetHistory();
    void TakeSnapshot() override;
    void UndoStep();
    void Timer2Timer();
    // The active document's working copy at a pause in typing: handed to the
    // writer thread as a version of the text (false: no document to write).
    bool HandOverWorkingCopyAtPause();
    // The same, waiting for the write and telling its outcome.
    void WriteWorkingCopyAtPause();
    void PauseWriteFailed(const QString &wc, const QString &systemMessage);
    bool WorkingCopyStale = false; // typed since the working copy was written
    int WorkingCopyAgeMs = 0;      // how long it has been stale
    // "Zpět": the translator tab's own editor there, the snapshots elsewhere.
    void Zpt1Click();

    // The eight status panels, from 0.
    QLabel *Panel(int index) const;
    void SetPanelText(int index, const QString &text) override;
    QString PanelText(int index) const;
    bool PanelLowered(int index) const;

    // Writes every line of HTMLEditor1, each followed by CR LF, into wcPath in
    // the active document's encoding. Throws EInOutError; the file is
    // replaced only once it is complete.
    void Ulozsoubor(const QString &wcPath) override;

    void SetGutterVisible(bool visible) override;
    bool GutterVisible() const;

    // The word around the caret of the shown editor, for the HTML help.
    QString HelpKeywordAtCaret() const;

    // Handlers.
    void FormResize();
    void PageControl1Change(int index);
    void HTMLEditor1Change();
    void HTMLEditor1SelectionChange() override;
    void HTMLEditor1KeyDown(QKeyEvent *event, bool *handled);
    void Keydownhandler(QKeyEvent *event, bool *handled);
    // Window-level keys, seen before the focused control; true when consumed.
    bool FormKeyDown(QKeyEvent *event);
    void StringGrid2SelectCell(int column);
    void Timer1Timer();
    void ColourButtonClick(const QString &colourName) override;
    void CustomColourClick() override;

    // Panel 2: "Délka: " + text length.
    void ShowLength();
    // Panel 1: "Změněn" while the active document is modified.
    void ShowModifiedMark();

signals:
    // A step back became possible or impossible.
    void UndoAvailable(bool available);
    // The user changed the active document's text (not the program loading it).
    void PageEdited();
    // The translator's table button asks for the table-size picker.
    void TablePickerWanted();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLabel *> m_panels;
    // The code assistant's refresh for the last keystroke, run after its paint.
    void RefreshOfferAfterPaint();
    void RunPendingOfferRefresh();

    TCompletionOffer *m_offer = nullptr;
    bool m_offerRefreshPending = false;
    bool m_lengthPending = false;
    QPointer<QWidget> m_preview;
};

// The word around column c of line: delimited by space, "<", ">" and "/".
QString KeywordAround(const QString &line, int column);

// The workspace window: its one instance, made and deleted by the start of
// the program (null before and after).
TForm2 *WorkspaceWindow();
