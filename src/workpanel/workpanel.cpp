/*
 * Builds the work panel, a tool window with three tabs: Projekt, where the open-files grid sits
 * over the tag inspector in a vertical splitter; the file manager; and Poznámky, the project
 * notes. The inspector's share of the splitter is read from the settings file when the page is
 * built and recomputed on each drag. It is saved half a second after the last drag and applied
 * again whenever the splitter is resized. One event filter handles both the splitter's resizes and
 * Ctrl+Tab in the notes.
 */
#include "workpanel/workpanel.h"

#include "documents_ui/document_commands.h"
#include "documents_ui/project.h"
#include "documents_ui/project_commands.h"
#include "documents/working_copy.h"
#include "workpanel/file_manager.h"
#include "inspector_ui/taginsp_panel.h"
#include "workpanel/file_properties.h"
#include "workpanel_core/panel_split.h"
#include "settings/load_config.h"
#include "io/io_error.h"

#include <QAction>
#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QVBoxLayout>

TForm3::TForm3(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Pracovní Panel"));
    setAccessibleName(windowTitle());
    resize(DesignedWidth, 600);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    outer->addWidget(PageControl1);

    // BuildProjectPage must come first, because the popup and the connection below use
    // StringGrid1. The tabs end in the order Projekt, Správce souborů, Poznámky, which are the
    // three that WidthForPageNames measures.
    BuildProjectPage();
    BuildGridPopup();
    FileManager = new TFileManager;
    PageControl1->addTab(FileManager, QStringLiteral("Správce souborů"));
    BuildNotesPage();

    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                // Row -1 means the grid has no current cell, and a change that stays on the same
                // row does not select the document again.
                if (row >= 0 && row != previousRow)
                    StringGrid1SelectCell(row);
            });
}

// The page "Projekt": the open files over the tag inspector, split as the user left it.
void TForm3::BuildProjectPage()
{
    Projekt = new QWidget;
    PageControl1->addTab(Projekt, QStringLiteral("Projekt"));
    auto *page = new QVBoxLayout(Projekt);
    Label1 = new QLabel(QStringLiteral("Otevřené Soubory:"), Projekt);
    page->addWidget(Label1);

    // Starts with one row holding a placeholder that can be selected but not edited.
    StringGrid1 = new QTableWidget(1, 1, Projekt);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(Label1->text());
    Label1->setBuddy(StringGrid1);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *empty = new QTableWidgetItem(QStringLiteral("Žádný Otevřený Soubor"));
    empty->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    StringGrid1->setItem(0, 0, empty);
    Split = new QSplitter(Qt::Vertical, Projekt);
    Split->setObjectName(QStringLiteral("Split"));
    // Neither pane can be dragged shut.
    Split->setChildrenCollapsible(false);
    Split->addWidget(StringGrid1);
    Inspector = new TTagInspector(Projekt);
    Split->addWidget(Inspector);
    page->addWidget(Split, 1);
    // The share is read before the splitter has any size, so it takes effect at the first resize,
    // through eventFilter.
    m_share = PanelSplit::ReadInspectorShare(ConfigPath());
    // The user's split is kept once the dragging has stopped for a moment.
    m_saveSplit = new QTimer(this);
    m_saveSplit->setSingleShot(true);
    m_saveSplit->setInterval(500);
    connect(Split, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = Split->sizes();
        // Example: a list of 300 px and an inspector of 500 px give (500000 + 400) / 800 = 625
        // thousandths. A missing size counts as 0.
        m_share = PanelSplit::ShareOf(sizes.value(0), sizes.value(1));
        // Each drag restarts the single-shot timer, so SaveSplit writes once, 500 ms after the
        // last move.
        m_saveSplit->start();
    });
    connect(m_saveSplit, &QTimer::timeout, this, &TForm3::SaveSplit);
    // The share, not the pixels, is what the user chose: it holds at any height.
    Split->installEventFilter(this);
}

// The open-files grid's popup menu.
void TForm3::BuildGridPopup()
{
    popupprojekt = new QMenu(this);
    Pidat1 = popupprojekt->addAction(QStringLiteral("Přidat..."), this, [] { OpenCommand(); });
    Zavt1 = popupprojekt->addAction(QStringLiteral("Zavřít"), this, [] { CloseDocument(); });
    ZavtVe1 = popupprojekt->addAction(QStringLiteral("Zavřít Vše"), this, [] { CloseAllDocuments(); });
    popupprojekt->addSeparator();
    Vlastnosti1 = popupprojekt->addAction(QStringLiteral("Vlastnosti"), this, &TForm3::Vlastnosti1Click);
    // The requested point is in the viewport's coordinates, so it is mapped through the viewport
    // rather than the grid.
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupprojekt->popup(StringGrid1->viewport()->mapToGlobal(at)); });
}

// The page "Poznámky": the project's notes under their explanation.
void TForm3::BuildNotesPage()
{
    Poznamky = new QWidget;
    PageControl1->addTab(Poznamky, QStringLiteral("Poznámky"));
    auto *notes = new QVBoxLayout(Poznamky);
    Memo2 = new QPlainTextEdit(Poznamky);
    Memo2->setReadOnly(true);
    Memo2->setPlainText(QStringLiteral("Zde si můžete napsat a uložit vaše \n"
                                       "poznámky k právě otevřenému projektu.\n"
                                       "Pokud není žádný projekt otevřen je tato \n"
                                       "plocha neaktivní."));
    // Four lines at the font's line spacing plus 14 pixels, enough for the four lines of text
    // above.
    Memo2->setFixedHeight(Memo2->fontMetrics().lineSpacing() * 4 + 14);
    Memo2->setFrameShape(QFrame::NoFrame);
    Memo2->setAccessibleName(QStringLiteral("Poznámky k projektu"));
    notes->addWidget(Memo2);
    Memo1 = new QPlainTextEdit(Poznamky);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Poznámky"));
    // Tab types a tab character here, and only Ctrl+Tab leaves the notes, through eventFilter.
    Memo1->setTabChangesFocus(false);
    Memo1->installEventFilter(this);
    notes->addWidget(Memo1, 1);
    Button2 = new QPushButton(QStringLiteral("Vložit dnešní datum"), Poznamky);
    Button2->setAccessibleName(Button2->text());
    notes->addWidget(Button2);
    // textChanged also fires when the program fills the notes, so Memo1Change checks NotesLoading.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm3::Memo1Change);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
}

int TForm3::WidthForPageNames() const
{
    // The first three pages, and room for the arrows the bar shows when the
    // pages added later do not fit beside them.
    const QTabBar *bar = PageControl1->tabBar();
    int width = 0;
    for (int i = 0; i < std::min(3, bar->count()); ++i)
        width += bar->tabRect(i).width();
    width += 2 * style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, bar);
    // Example: tabs of 80, 90 and 70 pixels, scroll buttons of 16 and a frame of 2 give 240 + 32 +
    // 4 + 4 = 280.
    return width + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 4;
}

void TForm3::ApplySplit()
{
    const QList<int> sizes = Split->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Before the first layout both sizes are 0, so the share waits for a real height.
    if (total <= 0)
        return;
    // Example: a share of 625 over 800 pixels gives 800 * 625 / 1000 = 500 for the inspector and
    // 300 for the list.
    const int inspector = PanelSplit::InspectorHeight(m_share, total);
    Split->setSizes({total - inspector, inspector});
}

void TForm3::SaveSplit()
{
    try {
        PanelSplit::WriteInspectorShare(ConfigPath(), m_share);
    } catch (const EInOutError &) {
        // A settings file that cannot be written costs only the split's size.
    }
}

void TForm3::StringGrid1SelectCell(int row)
{
    SelectDocument(row);
}

void TForm3::Vlastnosti1Click()
{
    if (!Docs.HasDocuments())
        return;
    ShowFileProperties(DocumentPath(Docs.ActiveFile()), this);
}

void TForm3::Memo1Change()
{
    // Edits count only while a project is open and the program is not filling the notes.
    if (CurrentProject.IsOpen && !NotesLoading)
        MarkProjectModified(QStringLiteral(" "));
}

void TForm3::Button2Click()
{
    // Inserts the date in the default locale's short format at the caret.
    Memo1->insertPlainText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // Focus returns to the notes, since the button's click took it.
    Memo1->setFocus();
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    // The stored share is applied to the new height. The event is not consumed, so the splitter
    // still lays itself out.
    if (watched == Split && event->type() == QEvent::Resize)
        ApplySplit();
    // Ctrl+Tab in the notes goes back to the open files instead of typing a tab.
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Qt reports Shift+Tab as Key_Backtab, so Ctrl+Shift+Tab is caught too.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && (key->modifiers() & Qt::ControlModifier)) {
            PageControl1->setCurrentWidget(Projekt);
            // The key is consumed, so the notes never receive it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
