#include "workspace/workarea.h"
#include "editor/editor_focus.h"
#include "editor/source_editors.h"
#include "workspace/workspace_tabs.h"
#include "workspace/check_view.h"

#include "app_core/program_dir.h"
#include "buffer/document_shadow.h"
#include "buffer/rope_codec.h"
#include "assistant_ui/codeassistant.h"
#include "assistant_ui/completion_offer.h"
#include "colours/html_colour.h"
#include "colours_ui/palette.h"
#include "io/codec.h"
#include "io/text_file.h"
#include "documents/document_table.h"
#include "documents_ui/document_commands.h"
#include "documents/disk_state.h"
#include "documents_ui/disk_watch.h"
#include "io/durable_file.h"
#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"
#include "editor/after_paint.h"
#include "editor/elided_label.h"
#include "editor/htmledit.h"
#include "editor/keyboard_state.h"
#include "editor/line_gutter.h"
#include "workspace/markup_tools.h"
#include "inspector_ui/tag_hand_off.h"
#include "inspector_ui/taginsp_panel.h"
#include "markup_ui/insert_tag_program.h"
#include "markup/insertion_commands.h"
#include "settings/settings_reader.h"
#include "shell/dialogs.h"
#include "io/io_error.h"
#include "preview_ui/web_browser.h"
#include "translator/dhtml_safe.h"
#include "translator/html_translator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Flags raised by one event and consumed by the next (see the handlers).
int LastTextLength = 0;
bool TabPressed = false;
bool TabReplacePending = false;
bool SkipCaretHandlingOnce = false;
bool GutterSyncGuard = false;

constexpr int kPanelWidths[8] = {50, 80, 90, 50, 70, 70, 40, 0};

void SetBevel(QLabel *panel, bool lowered)
{
    // The tick sets the key panels twenty times a second: only a change repaints.
    const int style = QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised);
    if (panel->frameStyle() != style)
        panel->setFrameStyle(style);
}

// The special-character bar: codes 33..255 of the program's code page.
void BuildCharacterBar(TForm2 *w, QVBoxLayout *outer)
{
    w->StringGrid2 = new QTableWidget(1, 0, w);
    w->StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    w->StringGrid2->setAccessibleName(QStringLiteral("Speciální znaky"));
    w->StringGrid2->horizontalHeader()->hide();
    w->StringGrid2->verticalHeader()->hide();
    // Columns after the headers are hidden: a shown header measures the
    // label of every one of the 223 sections.
    w->StringGrid2->setColumnCount(223);
    w->StringGrid2->horizontalHeader()->setMinimumSectionSize(20);
    w->StringGrid2->horizontalHeader()->setDefaultSectionSize(20);
    w->StringGrid2->verticalHeader()->setDefaultSectionSize(20);
    w->StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w->StringGrid2->setFixedHeight(20 + 2 * w->StringGrid2->frameWidth()
                                + w->StringGrid2->horizontalScrollBar()->sizeHint().height());
    for (int c = 0; c < 223; ++c) {
        auto *item = new QTableWidgetItem(CharacterBarCharacter(c));
        item->setTextAlignment(Qt::AlignCenter);
        w->StringGrid2->setItem(0, c, item);
    }
    outer->addWidget(w->StringGrid2);
}

// The four tabs, empty.
void BuildTabs(TForm2 *w, QVBoxLayout *outer)
{
    w->PageControl1 = new QTabWidget(w);
    w->PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(w->PageControl1, 1);

    w->TabSheet1 = new QWidget;
    w->TabSheet2 = new QWidget;
    w->Vizual = new QWidget;
    w->TabSheet3 = new QWidget;
    w->PageControl1->addTab(w->TabSheet1, QStringLiteral("Editor HTML"));
    w->PageControl1->addTab(w->TabSheet2, QStringLiteral("Náhled (Chromium)"));
    w->PageControl1->addTab(w->Vizual, QStringLiteral("HTML Translator"));
    w->PageControl1->addTab(w->TabSheet3, QStringLiteral("Nápověda HTML"));
}

// Tab 0: gutter and editor; returns the tab's layout.
QVBoxLayout *BuildSourceTab(TForm2 *w)
{
    w->HTMLEditor1 = new THTMLEdit(w->TabSheet1);
    SetPageEditor(w->HTMLEditor1);
    w->HTMLEditor1->setObjectName(QStringLiteral("HTMLEditor1"));
    w->HTMLEditor1->setAccessibleName(QStringLiteral("Editor HTML"));
    QFont f1 = w->HTMLEditor1->font();
    f1.setFamily(QStringLiteral("Monospace"));
    f1.setStyleHint(QFont::TypeWriter);
    f1.setPointSize(10);
    w->HTMLEditor1->setFont(f1);
    w->HTMLEditor1->SetWantTabs(true);
    w->MarkupTools = CreateMarkupTools(w->HTMLEditor1); // abbreviations and tag pairs
    w->Gutter = new TLineGutter(w->HTMLEditor1, w->TabSheet1);
    w->Gutter->Bookmarks = [] {
        return Docs.HasDocuments() ? Docs.Active().Bookmarks
                                   : std::array<int, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    };
    QObject::connect(w->Gutter, &TLineGutter::Pressed, w, &TForm2::GutterPressed);
    w->PopupMenu1 = new QMenu(w);
    static const char *popupNames[] = {"Bookmark01", "Bookmark02", "Bookmark03", "Bookmark04",
                                       "Bookmark05", "Bookmark06", "Bookmark07", "Bookmark08",
                                       "Bookmar91", "Bookmark91"};
    for (int n = 0; n < 10; ++n) {
        QAction *a = w->PopupMenu1->addAction(QStringLiteral("Záložka %1").arg(n), w, [w, n] { w->ToggleBookmark(n); });
        a->setObjectName(QString::fromLatin1(popupNames[n]));
        a->setCheckable(true);
        w->PopupBookmarks << a;
    }
    auto *tab0 = new QVBoxLayout(w->TabSheet1);
    tab0->setContentsMargins(0, 0, 0, 0);
    tab0->setSpacing(0);
    auto *editorRow = new QHBoxLayout;
    editorRow->setSpacing(0);
    editorRow->addWidget(w->Gutter);
    editorRow->addWidget(w->HTMLEditor1, 1);
    tab0->addLayout(editorRow, 1);
    return tab0;
}

// Colours and bookmarks along the bottom of the editor.
void BuildColourAndBookmarkBar(TForm2 *w, QVBoxLayout *tab0)
{
    w->ToolBar1 = new QToolBar(QStringLiteral("Barvy a Záložky"), w->TabSheet1);
    w->ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    w->ToolBar1->setIconSize(QSize(14, 14));
    const auto addButton = [w](const QString &name, const QString &hint, const QIcon &icon,
                                  const QString &text) {
        auto *b = new QToolButton(w->ToolBar1);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        if (!icon.isNull())
            b->setIcon(icon);
        else
            b->setText(text);
        b->setAutoRaise(true);
        w->ToolBar1->addWidget(b);
        return b;
    };
    const auto swatch = [](const QColor &c) {
        QPixmap pm(14, 14);
        pm.fill(c);
        QPainter p(&pm);
        p.setPen(QColor(0x60, 0x60, 0x60)); // white needs an edge on a light bar
        p.drawRect(0, 0, 13, 13);
        return QIcon(pm);
    };
    QToolButton *custom = addButton(QStringLiteral("SpeedButton1"), QStringLiteral("Vlastní barva..."),
                                    QIcon(), QStringLiteral("…"));
    QObject::connect(custom, &QToolButton::clicked, w, &TForm2::CustomColourClick);
    w->ColourButtons << custom;
    QToolButton *palette = addButton(QStringLiteral("SpeedButton17"), QStringLiteral("Vložit barvu z palety"),
                                     QIcon(), QStringLiteral("P"));
    QObject::connect(palette, &QToolButton::clicked, w, [] { ShowPaletteWindow(QStringLiteral("Rich")); });
    w->ColourButtons << palette;
    // Each button inserts its colour's HTML name.
    struct Named { const char *button; QRgb rgb; };
    static const Named named[] = {
        {"SpeedButton2", 0x000000},  {"SpeedButton3", 0xFFFFFF},  {"SpeedButton5", 0x0000FF},
        {"SpeedButton16", 0xFF00FF}, {"SpeedButton15", 0x808080}, {"SpeedButton14", 0x008000},
        {"SpeedButton13", 0x00FF00}, {"SpeedButton12", 0x800000}, {"SpeedButton11", 0x000080},
        {"SpeedButton10", 0x808000}, {"SpeedButton9", 0x800080},  {"SpeedButton8", 0xFF0000},
        {"SpeedButton7", 0xC0C0C0},  {"SpeedButton6", 0x008080},  {"SpeedButton4", 0xFFFF00},
    };
    for (const Named &n : named) {
        const QColor colour = QColor::fromRgb(n.rgb);
        const QString name = ColorToHtml(ToTColor(colour));
        QToolButton *b = addButton(QString::fromLatin1(n.button), name, swatch(colour), name);
        QObject::connect(b, &QToolButton::clicked, w, [w, name] { w->ColourButtonClick(name); });
        w->ColourButtons << b;
    }
    w->ToolBar1->addSeparator();
    w->ToolBar1->addWidget(new QLabel(QStringLiteral(" Záložky: "), w->ToolBar1));
    static const char *bookmarkButtons[] = {"SpeedButton19", "SpeedButton20", "SpeedButton21",
                                            "SpeedButton22", "SpeedButton23", "SpeedButton24",
                                            "SpeedButton25", "SpeedButton27", "SpeedButton26",
                                            "SpeedButton29"};
    for (int i = 0; i < 10; ++i) {
        QToolButton *b = addButton(QString::fromLatin1(bookmarkButtons[i]), QStringLiteral("Záložka %1").arg(i),
                                   QIcon(), QString::number(i));
        QFont f(QStringLiteral("Comic Sans MS"));
        f.setBold(true);
        b->setFont(f);
        QObject::connect(b, &QToolButton::clicked, w, [w, i] { w->GoToBookmark(i); });
        w->BookmarkButtons << b;
    }
    tab0->addWidget(w->ToolBar1);
}

// Tabs 1 to 3: the preview, the translator's code editor and the HTML help.
void BuildOtherTabs(TForm2 *w)
{
    // Tab 1: preview of the working copy.
    w->WebBrowser1 = new TWebBrowser(w->TabSheet2);
    w->WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    auto *tab1 = new QVBoxLayout(w->TabSheet2);
    tab1->setContentsMargins(0, 0, 0, 0);
    tab1->addWidget(w->WebBrowser1);

    // Tab 2: the translator's code editor, laid out with the visual editor.
    w->HTMLEditor2 = new THTMLEdit(w->Vizual);
    SetTranslatorEditor(w->HTMLEditor2);
    w->HTMLEditor2->setObjectName(QStringLiteral("HTMLEditor2"));
    w->HTMLEditor2->setAccessibleName(QStringLiteral("Kód HTML Translatoru"));
    QFont f2 = w->HTMLEditor1->font(); // the source editor's font, smaller
    f2.setPointSize(8);
    w->HTMLEditor2->setFont(f2);
    w->HTMLEditor2->SetWantTabs(true);
    w->HTMLEditor2->SetText(QStringLiteral(";;Firsttouchvellie;;"));
    // The rest of the tab is built when it is first shown (see EnsureTranslator).
    auto *tab2 = new QHBoxLayout(w->Vizual);
    tab2->setContentsMargins(0, 0, 0, 0);

    // Tab 3: HTML help.
    w->WebBrowser2 = new TWebBrowser(w->TabSheet3);
    w->WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    auto *tab3 = new QVBoxLayout(w->TabSheet3);
    tab3->setContentsMargins(0, 0, 0, 0);
    tab3->addWidget(w->WebBrowser2);
    w->WebBrowser2->Navigate(ProgramDir() + QStringLiteral("Help/index.htm"));
}

void ConnectWorkspace(TForm2 *w)
{
    QObject::connect(w->HTMLEditor1, &QPlainTextEdit::textChanged, w, &TForm2::HTMLEditor1Change);
    QObject::connect(w->HTMLEditor1, &THTMLEdit::OnSelectionChange, w, &TForm2::HTMLEditor1SelectionChange);
    QObject::connect(w->HTMLEditor1, &THTMLEdit::OnKeyDown, w, &TForm2::HTMLEditor1KeyDown);
    QObject::connect(w->HTMLEditor2, &THTMLEdit::OnKeyDown, w, &TForm2::Keydownhandler);
    // The inspector follows the translator's code editor too.
    QObject::connect(w->HTMLEditor2, &THTMLEdit::OnSelectionChange, w, [w] {
        if (!SourceSyncGuard)
            RefreshInspector(w->HTMLEditor2);
    });
    // A tab picked by the user runs the tab-change handling, by a click, the
    // keyboard (Ctrl+Tab, Ctrl+PgDn on the tabs) or an accessibility action;
    // the program's own tab changes (opening, F1) do not.
    QObject::connect(w->PageControl1, &QTabWidget::currentChanged, w, [w](int index) {
        if (index >= 0 && !QuietTabChange())
            w->PageControl1Change(index);
    });
    // Ctrl+PgDn and Ctrl+PgUp turn the tabs from anywhere in the workspace,
    // as in the browsers and editors the user knows.
    for (const auto &[keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto *turn = new QShortcut(keys, w, nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(turn, &QShortcut::activated, w, [w, step = step] {
            const int n = w->PageControl1->count();
            w->PageControl1->setCurrentIndex((w->PageControl1->currentIndex() + step + n) % n);
        });
    }
    // Any way the translator's tab comes up (a click, a command, the program).
    QObject::connect(w->PageControl1, &QTabWidget::currentChanged, w, [w](int index) {
        if (index == TranslatorTab)
            w->EnsureTranslator();
    });
    QObject::connect(w->StringGrid2, &QTableWidget::cellClicked, w, [w](int, int column) { w->StringGrid2SelectCell(column); });
}

// The status bar's eight panels, in order.
QList<QLabel *> BuildStatusBar(TForm2 *w, QVBoxLayout *outer)
{
    w->StatusBar1 = new QStatusBar(w);
    w->StatusBar1->setSizeGripEnabled(true);
    const QString initial[8] = {QString(), QString(), QString(), QStringLiteral("Insert"),
                                QStringLiteral("Caps-Lock"), QStringLiteral("Num-Lock"),
                                QStringLiteral("CZ"),
                                QStringLiteral("Pro kontextovou nápovědu stiskněte F1 nad hledáným tagem")};
    QList<QLabel *> panels;
    for (int i = 0; i < 8; ++i) {
        // The hint ends in "…" where a narrow window cannot show it whole.
        QLabel *panel = kPanelWidths[i] > 0 ? new QLabel(initial[i], w->StatusBar1)
                                            : new TElidedLabel(initial[i], w->StatusBar1);
        if (kPanelWidths[i] <= 0)
            panel->setToolTip(initial[i]);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Filled by itself, so a new caret position repaints only the panel.
        panel->setAutoFillBackground(true);
        SetBevel(panel, false);
        if (kPanelWidths[i] > 0) {
            // Fixed both ways, a new text (the length and the caret at every
            // key) repaints the panel without laying out the status bar.
            panel->setFixedWidth(kPanelWidths[i]);
            panel->setFixedHeight(panel->sizeHint().height());
        } else // the hint panel gives way on a narrow window
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        w->StatusBar1->addWidget(panel, kPanelWidths[i] > 0 ? 0 : 1);
        panels << panel;
    }
    outer->addWidget(w->StatusBar1);
    return panels;
}

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Pracovní Plocha"));
    setAccessibleName(windowTitle());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    BuildCharacterBar(this, outer);
    BuildTabs(this, outer);
    QVBoxLayout *tab0 = BuildSourceTab(this);
    BuildColourAndBookmarkBar(this, tab0);

    {
        TLoadingScope loading;
        HTMLEditor1->ClearLines();
        HTMLEditor1->AddLine(InactiveWorkspaceText());
        HTMLEditor1->SetModified(false);
    }
    ReloadCodeVocabulary();

    BuildOtherTabs(this);

    m_panels = BuildStatusBar(this, outer);

    PageControl1->setEnabled(false);

    ConnectWorkspace(this);

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(40);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer1->start();

    Timer2 = new QTimer(this);
    Timer2->setInterval(50);
    connect(Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);
    Timer2->start();
    ResetHistory();

    WorkingCopyWriter::SetPauseFailureHandler([this](const QString &wc, const QString &message) {
        if (Docs.HasDocuments() && wc == Docs.ActiveFile()) {
            WorkingCopyWriter::TakeUnwritten(wc); // the editor holds the text
            PauseWriteFailed(wc, message);
            return true;
        }
        // Left meanwhile: its text stays held in the program and comes back
        // into the editor when the document is chosen again.
        DiskWatch::WriteFailed(wc, message);
        return true;
    });
}

TForm2::~TForm2()
{
    WorkingCopyWriter::SetPauseFailureHandler({});
    qApp->removeEventFilter(this);
}

QLabel *TForm2::Panel(int index) const
{
    return m_panels.value(index);
}

void TForm2::SetPanelText(int index, const QString &text)
{
    QLabel *p = Panel(index);
    if (!p || p->text() == text)
        return;
    p->setText(text);
    // A fixed panel grows to show its whole text (the length and the caret
    // of a page of megabytes), and goes back to its own width after.
    if (index >= 0 && index < int(std::size(kPanelWidths)) && kPanelWidths[index] > 0) {
        const int need = p->fontMetrics().horizontalAdvance(text) + 2 * p->margin() + 8;
        const int width = std::max(kPanelWidths[index], need);
        if (width != p->width())
            p->setFixedWidth(width);
    }
}

QString TForm2::PanelText(int index) const
{
    const QLabel *p = Panel(index);
    return p ? p->text() : QString();
}

namespace {

const TTextRope &ShadowOf(const THTMLEdit *editor)
{
    return TDocumentShadow::Of(editor->document())->Version();
}

// The editor brought to version by replacing only the piece that differs,
// so the view keeps its place and a long page is not rebuilt.
void ShowVersion(THTMLEdit *editor, const TTextRope &version)
{
    const TTextRope::TChange change = TTextRope::Diff(ShadowOf(editor), version);
    if (change.removed == 0 && change.inserted.isEmpty())
        return;
    editor->ReplaceRawRange(int(change.start), int(change.removed), change.inserted);
}

} // namespace

void TForm2::Ulozsoubor(const QString &wcPath)
{
    const Codec::TTextFormat format = Docs.HasDocuments() ? Docs.Active().Format : Codec::TTextFormat{};
    // Straight from the text's shadow: no list of lines, no whole-page copy.
    // After any write of it the writer thread still has under way.
    WorkingCopyWriter::WriteNow(wcPath, Codec::EncodeEditorText(ShadowOf(HTMLEditor1), format));
    if (Docs.HasDocuments() && wcPath == Docs.ActiveFile()) {
        WorkingCopyStale = false;
        WorkingCopyAgeMs = 0;
        DiskWatch::WriteSucceeded(wcPath);
    }
}

void TForm2::SetGutterVisible(bool visible)
{
    Gutter->setVisible(visible);
}

bool TForm2::GutterVisible() const
{
    return !Gutter->isHidden();
}

void TForm2::FormResize()
{
    // The tab contents follow the window through their layouts.
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm2::SetCompletionOffer(TCompletionOffer *offer)
{
    m_offer = offer;
}

void TForm2::SetPreviewWindow(QWidget *preview)
{
    m_preview = preview;
}

QWidget *TForm2::Window()
{
    return this;
}

int TForm2::ShownTab() const
{
    return PageControl1->currentIndex();
}

THTMLTranslator *TForm2::BuiltTranslator() const
{
    return Translator;
}

TWebBrowser *TForm2::PreviewBrowser() const
{
    return WebBrowser1;
}

QStatusBar *TForm2::StatusBarWidget() const
{
    return StatusBar1;
}

QToolButton *TForm2::PaletteButton() const
{
    return ColourButtons.value(1);
}

void TForm2::ShowTabQuietly(int index)
{
    ShowWorkspaceTabQuietly(index);
}

void TForm2::ApplyCheckSettings(const TCheckSettings &settings)
{
    if (CheckView)
        CheckView->Apply(settings);
}

THTMLTranslator *TForm2::EnsureTranslator()
{
    if (!Translator) {
        Translator = new THTMLTranslator(HTMLEditor2, Vizual);
        connect(Translator, &THTMLTranslator::TablePickerWanted, this, &TForm2::TablePickerWanted);
        Vizual->layout()->addWidget(Translator);
    }
    return Translator;
}

void TForm2::PageControl1Change(int index)
{
    if (Docs.HasDocuments()) {
        try {
            Ulozsoubor(Docs.ActiveFile());
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Pracovní kopii se nepodařilo zapsat."), e);
        }
    }
    LastTag1.clear();
    LastTag2.clear();
    ClearInspector();
    if (index == 1 && Docs.HasDocuments())
        WebBrowser1->Navigate(Docs.ActiveFile());
    if (index != 2)
        return;
    EnsureTranslator()->ResetBodySettings();
    FormResize();
    bool firstEntry = false;
    {
        QScopedValueRollback guard(TranslatorGuard, true);
        // The translator's editor starts with a marker until it is first shown.
        firstEntry = HTMLEditor2->Line(0) == QStringLiteral(";;Firsttouchvellie;;");
        if (firstEntry)
            HTMLEditor2->SetLine(0, QStringLiteral("<P>&nbsp;</P>"));
        if (HTMLEditor1->SelLength() > 0 && !HTMLEditor1->Overwrite())
            HTMLEditor2->SetText(HTMLEditor1->SelText());
        HTMLEditor2->setFocus();
        if (HTMLEditor2->Overwrite())
            HTMLEditor2->SetSelLength(1);
    }
    // The visual editor shows the first paragraph on the BODY colours at once.
    if (firstEntry)
        Translator->PushCodeToVisual();
}

void TForm2::ShowLength()
{
    SetPanelText(2, QStringLiteral("Délka: ") + QString::number(HTMLEditor1->TextLength()));
}

void TForm2::HTMLEditor1Change()
{
    UndoIdleMs = 0;
    if (!Docs.DocStates[0].Loading) {
        WorkingCopyStale = true;
        if (HTMLEditor1->CaretPos().y() == HTMLEditor1->LastCaretLine()) {
            // Typing on the caret's line refreshes the offer; deleting, a
            // tab and the program's own edits do not.
            if (!SourceSyncGuard && HTMLEditor1->TextLength() >= LastTextLength && !TabPressed && m_offer)
                RefreshOfferAfterPaint();
            TabPressed = false;
        } else if (m_offer) {
            m_offerRefreshPending = false;
            m_offer->DropShowRequest();
        }
        LastTextLength = HTMLEditor1->TextLength();
        FocusReturnTicks = 10;
        const int tabSize = UserSettings::TabSize();
        if (TabReplacePending && tabSize != 8) {
            TabReplacePending = false;
            // Only a tab just typed is turned into spaces.
            const int caret = HTMLEditor1->SelStart();
            const QPoint at = HTMLEditor1->CaretPos();
            int from = 0;
            const QString line = HTMLEditor1->LineAround(at.y(), at.x(), &from);
            if (at.x() > from && at.x() - from <= line.size() && line[at.x() - 1 - from] == u'\t') {
                TLoadingScope loading;
                QTextCursor c = HTMLEditor1->textCursor();
                c.setPosition(HTMLEditor1->OffsetToPosition(caret));
                c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
                c.insertText(QString(std::max(tabSize, 0) + 1, u' '));
                HTMLEditor1->setTextCursor(c);
            }
        }
        if (Docs.HasDocuments()) {
            emit PageEdited();
            DocumentSession().SetModified(Docs.ActiveDoc, true);
            DocumentSession().SetCaret(Docs.ActiveDoc, HTMLEditor1->SelStart());
        }
    } else {
        // A text the program loads is the measure for the next keystroke.
        LastTextLength = HTMLEditor1->TextLength();
    }
    ShowModifiedMark();
    // The count waits until the typed character is on the screen; keys that
    // come faster than the screen share one count.
    if (!m_lengthPending) {
        m_lengthPending = true;
        PostAfterPaint(this, [this] {
            m_lengthPending = false;
            ShowLength();
        });
    }
}

void TForm2::RefreshOfferAfterPaint()
{
    // The words for the caret are looked for once the typed character is
    // shown, and always before the caret's move answers the refresh.
    if (m_offerRefreshPending)
        return;
    m_offerRefreshPending = true;
    PostAfterPaint(this, [this] { RunPendingOfferRefresh(); });
}

void TForm2::RunPendingOfferRefresh()
{
    if (!m_offerRefreshPending)
        return;
    m_offerRefreshPending = false;
    if (m_offer)
        m_offer->RefreshOffer(false);
}

void TForm2::ShowModifiedMark()
{
    SetPanelText(1, Docs.HasDocuments() && Docs.Active().Modified ? QStringLiteral("Změněn") : QString());
}

void TForm2::HTMLEditor1SelectionChange()
{
    QScopedValueRollback guard(GutterSyncGuard, true);
    RunPendingOfferRefresh();
    if (m_offer)
        m_offer->AnswerShowRequest();
    // The block caret follows the caret in overwrite mode.
    if (HTMLEditor1->Overwrite() && HTMLEditor1->SelLength() == 0)
        HTMLEditor1->SetSelLength(1);
    if (HTMLEditor1->SelLength() > 0) {
        ClearInspector();
        LastTag1.clear();
    }
    if (SkipCaretHandlingOnce) {
        SkipCaretHandlingOnce = false;
        return;
    }
    Gutter->FollowCaret();
    // The caret's place shows while the code assistant's list is open too;
    // only the inspector waits for the list to close.
    const QPoint caret = HTMLEditor1->CaretPos();
    SetPanelText(0, QString::number(caret.y() + 1) + QStringLiteral(": ") + QString::number(caret.x() + 1));
    if (SourceSyncGuard || (m_offer && m_offer->OfferShown()))
        return;
    RefreshInspector(HTMLEditor1);
}

void TForm2::HTMLEditor1KeyDown(QKeyEvent *event, bool *handled)
{
    const int key = event->key();
    // Enter, Tab and Down while the popup is shown are the popup's to judge.
    if (m_offer && m_offer->EditorKeyDown(event)) {
        *handled = true;
        return;
    }
    // Tab before an abbreviation, Ctrl+E, Ctrl+M, "</" and ">" of the markup tools.
    if (MarkupTools && MarkupTools->KeyDown(event, m_offer && m_offer->OfferShown())) {
        if (m_offer)
            m_offer->HideOffer();
        *handled = true;
        return;
    }
    if (key == Qt::Key_Left && HTMLEditor1->Overwrite() && !(event->modifiers() & Qt::ShiftModifier)) {
        // The block steps back one character.
        const int s = HTMLEditor1->SelStart();
        HTMLEditor1->SetSelStart(std::max(0, s - 1));
        HTMLEditor1->SetSelLength(1);
        *handled = true;
        return;
    }
    if (key == Qt::Key_Escape) {
        if (m_offer)
            m_offer->HideOffer();
        HTMLEditor1->setFocus();
    }
    if (key == Qt::Key_Backspace && (event->modifiers() & Qt::AltModifier)) {
        Zpt1Click();
        *handled = true;
        return;
    }
    // A tab that moves the focus types nothing, so there is nothing to replace.
    if (key == Qt::Key_Tab && !HTMLEditor1->tabChangesFocus())
        TabReplacePending = true;
    HTMLEditor1->SetLastCaretOffset(HTMLEditor1->SelStart());
}

void TForm2::Keydownhandler(QKeyEvent *event, bool *handled)
{
    if (event->key() == Qt::Key_Left && HTMLEditor2->Overwrite() && !(event->modifiers() & Qt::ShiftModifier)) {
        const int s = HTMLEditor2->SelStart();
        HTMLEditor2->SetSelStart(std::max(0, s - 1));
        HTMLEditor2->SetSelLength(1);
        *handled = true;
    }
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && (watched == this || isAncestorOf(static_cast<QWidget *>(watched)))) {
        // Deliveries to parents after the focused widget ignored a key are not
        // new key presses.
        if (watched == QApplication::focusWidget() || !QApplication::focusWidget())
            return FormKeyDown(static_cast<QKeyEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm2::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier)) {
        // The space the combination types is dropped by the editor it goes
        // to; the completion list opens when there is something to offer.
        if (auto *editor = qobject_cast<THTMLEdit *>(QApplication::focusWidget()))
            editor->SetSwallowNextChar(true);
        if (m_offer && PageControl1->currentIndex() == 0 && Docs.HasDocuments()) {
            m_offer->RefreshOffer(true);
            m_offer->AnswerShowRequest();
        }
        return false;
    }
    if (event->key() == Qt::Key_Tab) {
        // A Tab that takes the offered word never reaches the editor, even
        // where Tab would move the focus.
        if (QApplication::focusWidget() == HTMLEditor1 && m_offer && m_offer->EditorKeyDown(event))
            return true;
        TabPressed = true;
    }
    // A Tab that moves the focus never reaches the editor's own key handling;
    // before an abbreviation it expands it all the same.
    if (event->key() == Qt::Key_Tab && MarkupTools && HTMLEditor1->tabChangesFocus()
        && QApplication::focusWidget() == HTMLEditor1 && MarkupTools->KeyDown(event, m_offer && m_offer->OfferShown()))
        return true;
    if (event->key() == Qt::Key_F1) {
        WebBrowser2->Navigate(QStringLiteral("file:///") + ProgramDir() + QStringLiteral("Help/index.htm#")
                              + HelpKeywordAtCaret());
        ShowWorkspaceTabQuietly(3);
        return true;
    }
    return false;
}

QString KeywordAround(const QString &line, int column)
{
    const auto delimiter = [](QChar ch) {
        return ch == u' ' || ch == u'<' || ch == u'>' || ch == u'/';
    };
    column = std::clamp(column, 0, int(line.size()));
    int start = column;
    while (start > 0 && !delimiter(line[start - 1]))
        --start;
    int end = column;
    while (end < line.size() && !delimiter(line[end]))
        ++end;
    return line.mid(start, end - start);
}

QString TForm2::HelpKeywordAtCaret() const
{
    const int tab = PageControl1->currentIndex();
    const THTMLEdit *editor = tab == 0 ? HTMLEditor1 : tab == 2 ? HTMLEditor2 : nullptr;
    if (!editor)
        return {};
    const QPoint caret = editor->CaretPos();
    return KeywordAround(editor->Line(caret.y()), caret.x());
}

void TForm2::StringGrid2SelectCell(int column)
{
    if (column < 0 || column >= 223)
        return;
    InsertTag(CharacterBarReference(column), QString(), 0);
}

void TForm2::ColourButtonClick(const QString &colourName)
{
    InsertTag(colourName, QString(), 0);
}

void TForm2::CustomColourClick()
{
    const auto colour = Dialogs().GetColor(Qt::white);
    if (!colour)
        return;
    const int tab = PageControl1->currentIndex();
    if (tab != 0 && tab != 2)
        return;
    InsertTag(ColorToHtml(ToTColor(colour->toRgb())), QString(), 0);
}

bool TForm2::PanelLowered(int index) const
{
    const QLabel *p = Panel(index);
    return p && (p->frameShadow() == QFrame::Sunken);
}

void TForm2::Timer1Timer()
{
    if (HTMLEditor1->SelLength() > 0 && !HTMLEditor1->Overwrite() && m_offer)
        m_offer->HideOffer();
    FocusReturnTicks = std::max(0, FocusReturnTicks - 1);
    // Typing right after a click into the refreshable preview goes on in the
    // editor: the focus is handed back directly, the pointer stays put.
    // In the one window the preview is a part of it, not a window of its own.
    const QWidget *preview = m_preview;
    const bool inPreview = preview && (QApplication::activeWindow() == preview
                                       || (!preview->isWindow() && preview->isAncestorOf(QApplication::focusWidget())));
    if (!HTMLEditor1->hasFocus() && FocusReturnTicks > 0 && inPreview) {
        activateWindow();
        HTMLEditor1->setFocus(Qt::OtherFocusReason);
    }
    SetBevel(Panel(3), HTMLEditor1->Overwrite());
    SetBevel(Panel(4), KeyboardState::CapsLock().value_or(false));
    SetBevel(Panel(5), KeyboardState::NumLock().value_or(false));
    const QString language = KeyboardState::LayoutLanguage();
    if (!language.isEmpty())
        SetPanelText(6, language);
}

void TForm2::ResetHistory()
{
    UndoHistory.Reset();
    emit UndoAvailable(false);
}

void TForm2::TakeSnapshot()
{
    const int length = UserSettings::HistoryLength();
    // A version of the text's shadow: it shares every untouched piece with
    // the snapshots before it, and taking it copies nothing.
    if (UndoHistory.TakeSnapshot(ShadowOf(HTMLEditor1), HTMLEditor1->SelStart(), length))
        emit UndoAvailable(UndoHistory.CanUndo());
}

void TForm2::Timer2Timer()
{
    // Only "more than 400 ms" matters: the count stops growing there.
    UndoIdleMs = std::min(UndoIdleMs + 50, 1000);
    if (UndoIdleMs > 400 && HTMLEditor1->Modified()) {
        TakeSnapshot();
        HTMLEditor1->SetModified(false);
        UndoIdleMs = 0;
    }
    // The working copy follows at each pause, and every 450 ms while the
    // typing goes on without one.
    if (WorkingCopyStale) {
        WorkingCopyAgeMs += 50;
        if (UndoIdleMs == 0 || UndoIdleMs > 400 || WorkingCopyAgeMs >= 450)
            HandOverWorkingCopyAtPause();
    }
}

bool TForm2::HandOverWorkingCopyAtPause()
{
    // What was typed survives the program's sudden end: the working copy is
    // the text offered back at the next open. Written at a pause, never per
    // keystroke, and on the writer thread: the user's thread hands over a
    // version of the text's shadow and neither copies nor encodes the page.
    if (!Docs.HasDocuments() || Docs.DocStates[0].Loading)
        return false;
    DiskState::PrepareWorkingCopyFile(DocumentPath(Docs.ActiveFile()), Docs.ActiveFile());
    DocumentSession().HandOverAtPause(Docs.ActiveDoc, ShadowOf(HTMLEditor1));
    WorkingCopyStale = false;
    WorkingCopyAgeMs = 0;
    return true;
}

void TForm2::WriteWorkingCopyAtPause()
{
    // The pause's write, its outcome known on return.
    if (!HandOverWorkingCopyAtPause())
        return;
    const QString wc = Docs.ActiveFile();
    WorkingCopyWriter::Wait(wc);
    if (const auto held = WorkingCopyWriter::TakeUnwritten(wc))
        PauseWriteFailed(wc, held->systemMessage);
    else
        DiskWatch::WriteSucceeded(wc);
}

void TForm2::PauseWriteFailed(const QString &wc, const QString &systemMessage)
{
    // Crash protection has stopped: the user hears of it now, once, and
    // the status bar shows it until a write succeeds again. The next pause
    // tries again.
    WorkingCopyStale = true;
    WorkingCopyAgeMs = 0;
    DiskWatch::WriteFailed(wc, systemMessage);
}

void TForm2::UndoStep()
{
    const auto state = UndoHistory.UndoStepVersion();
    if (!state)
        return;
    QScopedValueRollback guard(SourceSyncGuard, true);
    UndoIdleMs = 0;
    ShowVersion(HTMLEditor1, state->Text);
    HTMLEditor1->SetModified(false);
    HTMLEditor1->SetSelStart(state->Caret);
    HTMLEditor1->ScrollCaret();
    FocusEditorAfterCommand(HTMLEditor1);
    // The oldest snapshot kept counts as the saved text, as it always has,
    // also when more than Historylength steps have pushed the real one out.
    if (UndoHistory.UndoPos() == 0) {
        if (Docs.HasDocuments())
            DocumentSession().SetModified(Docs.ActiveDoc, false);
        SetPanelText(1, QString());
        emit UndoAvailable(false);
    }
}

void TForm2::Zpt1Click()
{
    if (PageControl1->currentIndex() == 2) {
        if (HTMLEditor2->hasFocus())
            HTMLEditor2->undo();
        else if (Translator && Translator->DHTMLEdit1->HasFocus())
            Translator->DHTMLEdit1->ExecCommand(DECMD::UNDO);
        return;
    }
    UndoStep();
}

void TForm2::GoToLine(int n)
{
    const int offset = HTMLEditor1->LineIndex(n - 1);
    if (offset < 0)
        return; // past the end of the text: nothing moves
    HTMLEditor1->SetSelStart(offset);
    HTMLEditor1->ScrollCaret();
    if (PageControl1->isEnabled())
        FocusEditorAfterCommand(HTMLEditor1);
}

void TForm2::GoToBookmark(int n)
{
    if (!Docs.HasDocuments() || n < 0 || n > 9)
        return;
    const int line = Docs.Active().Bookmarks[n];
    if (line != -1)
        GoToLine(line);
}

void TForm2::PlaceBookmark(int n, int line)
{
    if (line == -5 || !Docs.HasDocuments())
        return;
    const auto &marks = Docs.Active().Bookmarks;
    for (int k = 0; k < int(marks.size()); ++k) {
        if (marks[k] == line)
            DocumentSession().SetBookmark(Docs.ActiveDoc, k, -1);
    }
    DocumentSession().SetBookmark(Docs.ActiveDoc, n, line);
}

void TForm2::ToggleBookmark(int n)
{
    if (!Docs.HasDocuments())
        return;
    const auto &marks = Docs.Active().Bookmarks;
    if (marks[n] != -1 && marks[n] == ClickedLine)
        DocumentSession().SetBookmark(Docs.ActiveDoc, n, -1);
    else
        PlaceBookmark(n, ClickedLine);
    Gutter->update();
}

void TForm2::GutterPressed(Qt::MouseButton button, int line, const QPoint &globalPos)
{
    for (int n = 0; n < 10; ++n)
        PopupBookmarks[n]->setChecked(Docs.HasDocuments() && Docs.Active().Bookmarks[n] != -1);
    ClickedLine = line;
    if (button == Qt::RightButton) {
        PopupMenu1->popup(globalPos);
        return;
    }
    if (!GutterSyncGuard && line != -5 && Gutter->isEnabled())
        GoToLine(line);
}
