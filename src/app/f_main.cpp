/*
 * Builds the main strip window: a menu bar from a fixed skeleton table and then the
 * insertion-command table, toolbar bands whose buttons stand for menu actions, quick-insert tabs,
 * and the handlers those commands run. The constructor builds the menus before the control bar,
 * because band buttons read the actions the menus create through pointers to members, and the
 * find-in-files commands need both. Items and quick buttons from the insertion table all go
 * through RunInsertionCommand, while clipboard items go through ClipboardCommand to whichever
 * editor of the workspace holds the focus. Leaving goes through ExitCleanup, and m_exiting lets
 * the quit's own close pass without a second cleanup.
 */
#include "app/f_main.h"
#include "editor/source_editors.h"

#include "app/application.h"
#include "shell/dialogs.h"
#include "app/faboutvellomy.h"
#include "help/help_form.h"
#include "app_core/program_dir.h"
#include "colours/html_colour.h"
#include "colours_ui/palette.h"
#include "conversion_ui/fileconvertor.h"
#include "io/io_error.h"
#include "settings/shortcut_buttons.h"
#include "documents_ui/document_commands.h"
#include "documents_ui/project_commands.h"
#include "settings/settings_command.h"
#include "preview_ui/refreshable_preview.h"
#include "preview_ui/externalbrowsers.h"
#include "documents/working_copy.h"
#include "workspace/find_replace.h"
#include "search_ui/find_in_files_commands.h"
#include "editor/htmledit.h"
#include "workspace/markup_tools.h"
#include "editor/editor_focus.h"
#include "workspace/workarea.h"
#include "imagemap/imagemap_commands.h"
#include "markup_ui/case_commands.h"
#include "markup/insert_tag.h"
#include "markup_ui/insert_tag_program.h"
#include "markup/insertion_commands.h"
#include "templates/newfiledialog.h"
#include "templates/savetemplate.h"
#include "markup_ui/tablesize.h"
#include "translator/dhtml_safe.h"
#include "translator/html_translator.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <vector>

namespace {

// Height of every band and quick-insert button: band buttons are 23 by 22 pixels, quick buttons at
// least 24 wide, and the shortcut band gets the same height.
constexpr int ButtonHeight = 22;

// Used by the View items and after an editor clipboard command to put the workspace or the work
// panel in front with the focus.
void BringUp(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

// A short label for the quick-insert buttons the design draws as pictures.
QString ShortLabel(const TInsertionCommand &c)
{
    // A caption from the table wins; otherwise the label is looked up by command name and falls
    // back to the hint, so "fastb" with no caption shows "B", and an unlisted name shows its hint.
    if (!c.caption.isEmpty())
        return c.caption;
    static const QHash<QString, QString> labels{
        {QStringLiteral("Fastp"), QStringLiteral("P")},
        {QStringLiteral("Fastbr"), QStringLiteral("BR")},
        {QStringLiteral("fastfont"), QStringLiteral("FONT")},
        {QStringLiteral("fastspan"), QStringLiteral("SPAN")},
        {QStringLiteral("fastb"), QStringLiteral("B")},
        {QStringLiteral("fasti"), QStringLiteral("I")},
        {QStringLiteral("fasta"), QStringLiteral("A")},
        {QStringLiteral("fastimg"), QStringLiteral("IMG")},
        {QStringLiteral("SpeedButton1"), QStringLiteral("@")},
        {QStringLiteral("SpeedButton5"), QStringLiteral("Střed")},
        {QStringLiteral("fastfont2"), QStringLiteral("FONT")},
        {QStringLiteral("fastspan2"), QStringLiteral("SPAN")},
        {QStringLiteral("fastb2"), QStringLiteral("B")},
        {QStringLiteral("fasti2"), QStringLiteral("I")},
        {QStringLiteral("fastsub"), QStringLiteral("SUB")},
        {QStringLiteral("fastsup"), QStringLiteral("SUP")},
        {QStringLiteral("fasttable"), QStringLiteral("TABLE")},
        {QStringLiteral("fasttd"), QStringLiteral("TD")},
        {QStringLiteral("fasttr"), QStringLiteral("TR")},
        {QStringLiteral("fastth"), QStringLiteral("TH")},
        {QStringLiteral("Fasttablesize"), QStringLiteral("Buňky")},
        {QStringLiteral("fastul"), QStringLiteral("UL")},
        {QStringLiteral("fastol"), QStringLiteral("OL")},
        {QStringLiteral("fastli"), QStringLiteral("LI")},
        {QStringLiteral("fastform"), QStringLiteral("FORM")},
        {QStringLiteral("fastradiob"), QStringLiteral("Radio")},
        {QStringLiteral("fastcheckb"), QStringLiteral("Check")},
        {QStringLiteral("SpeedButton9"), QStringLiteral("write()")},
        {QStringLiteral("SpeedButton22"), QStringLiteral("<? ?>")},
        {QStringLiteral("SpeedButton23"), QStringLiteral("echo")},
    };
    return labels.value(c.name, c.hint);
}

// The integers 0 to 3 mean cut, copy, paste and delete, and every other value selects all;
// ClipboardCommand passes int(op), so TClipboardOp must keep that order.
void ApplyClipboardOp(THTMLEdit *editor, int op)
{
    switch (op) {
    case 0:
        editor->cut();
        break;
    case 1:
        editor->copy();
        break;
    case 2:
        editor->paste();
        break;
    case 3: {
        // Delete works on a copy of the cursor and writes it back so the editor's caret follows;
        // with nothing selected nothing is removed.
        QTextCursor cursor = editor->textCursor();
        cursor.removeSelectedText();
        editor->setTextCursor(cursor);
        break;
    }
    default:
        editor->selectAll();
        break;
    }
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vellomy"));
    // The accessible name is the title, "Vellomy", so tools that find windows by name find the
    // strip.
    setAccessibleName(windowTitle());
    // A fixed strip: no maximise box, not resizable.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Order matters: BuildMenus creates the actions that the bands read through pointers to
    // members in BuildControlBar, and InstallFindInFilesCommands needs the "pravy1" menu, ToolBar1
    // and Nahradit2, which exist only after both.
    BuildMenus();
    BuildControlBar();
    InstallFindInFilesCommands(this, findChild<QMenu *>(QStringLiteral("pravy1")), ToolBar1, Nahradit2);
    // A failed icon load is reported and the window is still built, with the rest of its commands.
    try {
        Shortcuts->LoadShortcutIcons();
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Zástupce programů se nepodařilo načíst."), e);
    }

    // The designed captions name the entities; the program shows the signs.
    Copyright1->setText(QStringLiteral("Copyright ©"));
    rademark1->setText(QStringLiteral("Trademark ™"));
    Registered1->setText(QStringLiteral("Registered ®"));
}

namespace {

// One piece of the main menu's skeleton, in the order it appears: a top
// menu, a submenu, an item or a separator. `in` is the path of captions of
// the menu it goes into (the form the insertion table names its menus by);
// the insertion table's items are added to these menus after the skeleton.
struct TMenuEntry {
    // Toggle is an Item made checkable; Top goes on the menu bar; Separator uses only `in`.
    enum TKind { Top, Submenu, Item, Toggle, Separator };
    TKind kind;
    // For example u"HTML/Tagy"; a top menu's own path is its caption without the '&'.
    const char16_t *in;
    const char *name = nullptr;
    const char16_t *caption = nullptr;
    // Required for Item and Toggle: BuildMenuSkeleton writes the new action through it without a
    // check.
    QAction *TForm1::*action = nullptr; // where the window keeps the item
    void (*run)(TForm1 *) = nullptr;    // null: connected elsewhere
    bool enabled = true;
    // Used only by Submenu entries; when null the submenu is reached only through the path map.
    QMenu *TForm1::*menu = nullptr;     // where the window keeps the submenu
};

TMenuEntry TopMenu(const char *name, const char16_t *caption)
{
    // A top menu has no parent, so `in` is empty.
    return {TMenuEntry::Top, u"", name, caption};
}

TMenuEntry Submenu(const char16_t *in, const char *name, const char16_t *caption,
                   QMenu *TForm1::*menu = nullptr)
{
    // Fills the aggregate in field order: no action and no run function, enabled, then the submenu
    // member.
    return {TMenuEntry::Submenu, in, name, caption, nullptr, nullptr, true, menu};
}

// Items default to enabled; Zpt1 and EditovatImageMapu1 pass false and are switched on by other
// code.
TMenuEntry Item(const char16_t *in, const char *name, const char16_t *caption, QAction *TForm1::*action,
                void (*run)(TForm1 *), bool enabled = true)
{
    return {TMenuEntry::Item, in, name, caption, action, run, enabled};
}

TMenuEntry Separator(const char16_t *in)
{
    return {TMenuEntry::Separator, in};
}

// Case changes need a document: the inactive editor's message stays.
template <void (*Command)(bool), bool Upper>
void WithDocument(TForm1 *)
{
    // Each instantiation is a plain function, so it fits the run pointer; ZmensitText1 runs
    // ChangeTextCase(false) only while Docs has documents.
    if (Docs.HasDocuments())
        Command(Upper);
}

const std::vector<TMenuEntry> &MainMenuSkeleton()
{
    using F = TForm1;
    // Built once. Each entry's `in` must match a path added by an earlier entry, because
    // BuildMenuSkeleton looks the parent up at the moment it reaches the entry.
    static const std::vector<TMenuEntry> entries{
        TopMenu("Soubor1", u"&Soubor"),
        Item(u"Soubor", "Nov1", u"Nový...", &F::Nov1, [](F *) { Form4->Nov1Click(); }),
        Item(u"Soubor", "Otevt1", u"Otevřít...", &F::Otevt1, [](F *) { OpenCommand(); }),
        Item(u"Soubor", "OtevtProjekt1", u"Otevřít Projekt...", &F::OtevtProjekt1,
             [](F *) { OpenProjectCommand(); }),
        // "Otervřít" is the program's own spelling, kept as users know it.
        Submenu(u"Soubor", "ZnovuOpen", u"Znovu Otervřít", &F::ZnovuOpen),
        Separator(u"Soubor"),
        Item(u"Soubor", "Ulozit", u"Uložit", &F::Ulozit, [](F *) { SaveCommand(); }),
        Item(u"Soubor", "Ulozitjako", u"Uložit Jako...", &F::Ulozitjako, [](F *) { SaveAsCommand(); }),
        Item(u"Soubor", "UloitJakoablonu1", u"Uložit Jako Šablonu...", &F::UloitJakoablonu1,
             [](F *) { Form5->UloitJakoablonu1Click(); }),
        Item(u"Soubor", "Ulozitprojekt", u"Uložit Projekt...", &F::Ulozitprojekt,
             [](F *) { SaveProjectCommand(); }),
        Item(u"Soubor", "Ulozvse", u"Uložit Vše", &F::Ulozvse, [](F *) { SaveAllCommand(); }),
        Separator(u"Soubor"),
        Item(u"Soubor", "Zavri", u"Zavřít", &F::Zavri, [](F *) { CloseDocument(); }),
        Item(u"Soubor", "Zavrivse", u"Zavři Vše", &F::Zavrivse, [](F *) { CloseAllDocuments(); }),
        Separator(u"Soubor"),
        Item(u"Soubor", "Tisk", u"Tisk...", &F::Tisk, [](F *f) { f->TiskClick(); }),
        Separator(u"Soubor"),
        Item(u"Soubor", "Konec1", u"Konec", &F::Konec1, [](F *f) { f->Konec1Click(); }),

        TopMenu("pravy1", u"Úp&ravy"),
        Item(u"Úpravy", "Zpt1", u"Zpět", &F::Zpt1, nullptr, false), // follows the undo history
        Separator(u"Úpravy"),
        Item(u"Úpravy", "Kopruj1", u"Vyjmout", &F::Kopruj1, [](F *f) { f->Kopruj1Click(); }),
        Item(u"Úpravy", "Kopruj2", u"Kopírovat", &F::Kopruj2, [](F *f) { f->Kopruj2Click(); }),
        Item(u"Úpravy", "Vlo1", u"Vložit", &F::Vlo1, [](F *f) { f->Vlo1Click(); }),
        Item(u"Úpravy", "Sma1", u"Smazat", &F::Sma1, [](F *f) { f->Sma1Click(); }),
        Item(u"Úpravy", "VyberVe1", u"Vybrat Vše", &F::VyberVe1, [](F *f) { f->VyberVe1Click(); }),
        Separator(u"Úpravy"),
        Item(u"Úpravy", "Najt1", u"Najít...", &F::Najt1, [](F *) { OpenFindDialog(); }),
        Item(u"Úpravy", "Nahradit1", u"Najít Další", &F::Nahradit1, [](F *) { FindNextCommand(); }),
        Item(u"Úpravy", "Nahradit2", u"Nahradit...", &F::Nahradit2, [](F *) { OpenReplaceDialog(); }),

        // Its table items (character bar, tab switching) follow the skeleton.
        TopMenu("Zobrazit1", u"&Zobrazit"),
        Item(u"Zobrazit", "PracovnPlocha1", u"Pracovní Plocha", &F::PracovnPlocha1,
             [](F *) { BringUp(Form2); }),
        Item(u"Zobrazit", "PraconPanel1", u"Pracovní Panel", &F::PraconPanel1, [](F *) { BringUp(Form3); }),
        {TMenuEntry::Toggle, u"Zobrazit", "ObnovovanNvrh1", u"Obnovovaný Návrh", &F::ObnovovanNvrh1,
         [](F *) { ObnovovanNvrh1Click(); }},

        TopMenu("Formt1", u"&Formát"),
        Submenu(u"Formát", "KaskdovStyly1", u"Kaskádové Styly"),
        Separator(u"Formát"),
        Item(u"Formát", "ZmensitText1", u"Zmenšit Text", &F::ZmensitText1, &WithDocument<&ChangeTextCase, false>),
        // "Zvetšit" and the other misspelt captions are the program's own; users know them so.
        Item(u"Formát", "ZvetsitText1", u"Zvetšit Text", &F::ZvetsitText1, &WithDocument<&ChangeTextCase, true>),
        Item(u"Formát", "UpravitTagynavelkapismena1", u"Tagy Na Velké", &F::UpravitTagynavelkapismena1,
             &WithDocument<&ConvertTagCase, true>),
        Item(u"Formát", "agyNaMal1", u"Tagy Na Malé", &F::agyNaMal1, &WithDocument<&ConvertTagCase, false>),

        // The insertion table fills the submenus.
        TopMenu("HTML1", u"&HTML"),
        Submenu(u"HTML", "Tagy1", u"Tagy"),
        Submenu(u"HTML/Tagy", "Nadpisy1", u"Nadpisy"),
        Submenu(u"HTML/Tagy", "Tabulky1", u"Tabulky"),
        Submenu(u"HTML/Tagy", "Seznamy1", u"Seznamy"),
        Submenu(u"HTML/Tagy", "Styl1", u"Styl"),
        Submenu(u"HTML/Tagy", "Formt2", u"Formát"),
        Submenu(u"HTML", "SpecilnZnaky1", u"Speciální Znaky"),
        Item(u"HTML", "VytvoitImageMapu1", u"Vytvořit Image Mapu", &F::VytvoitImageMapu1,
             [](F *) { VytvoitImageMapu1Click(); }),
        // Enabled while the tag at the caret is a MAP tag.
        Item(u"HTML", "EditovatImageMapu1", u"Editovat Image Mapu", &F::EditovatImageMapu1,
             [](F *) { EditovatImageMapu1Click(); }, false),
        Submenu(u"HTML", "VloitBarvu1", u"Vložit Barvu"),
        Item(u"HTML", "ZobrazitNhled1", u"Zobrazit Náhled", &F::ZobrazitNhled1, [](F *) { ExternalPreview(); }),
        Submenu(u"HTML", "Vloit1", u"Vložit"),
        Submenu(u"HTML", "Zloky1", u"Záložky"),
        Submenu(u"HTML", "ZkratkyTagy1", u"Zkratky a párové tagy"),

        TopMenu("Nastaven1", u"&Nastavení"),
        Item(u"Nastavení", "Uivatelsk1", u"Uživatelská...", &F::Uivatelsk1, [](F *) { Uivatelsk1Click(); }),
        Item(u"Nastavení", "KonvertorSoubor2", u"Konvertor Souborů...", &F::KonvertorSoubor2,
             [](F *) { FFileConvertor->exec(); }),
        Item(u"Nastavení", "ExternProhliee2", u"Externí Prohližeče...", &F::ExternProhliee2,
             [](F *) { Form7->exec(); }),

        TopMenu("Npovda1", u"Nápo&věda"),
        Item(u"Nápověda", "JakpracovatsVellomy1", u"Jak pracovat s Vellomy", &F::JakpracovatsVellomy1,
             [](F *) { JakpracovatsVellomy1Click(); }),
        Item(u"Nápověda", "SyntaxeHTML1", u"Syntaxe HTML", &F::SyntaxeHTML1, [](F *f) { f->SyntaxeHTML1Click(); }),
        Separator(u"Nápověda"),
        Item(u"Nápověda", "Aktualizace1", u"Aktualizace", &F::Aktualizace1, [](F *f) { f->Aktualizace1Click(); }),
        Item(u"Nápověda", "OProgramu1", u"O Programu", &F::OProgramu1, [](F *) { AboutVellomy->exec(); }),
    };
    return entries;
}

// Builds the skeleton into the window's menu bar; returns its menus by path.
QHash<QString, QMenu *> BuildMenuSkeleton(TForm1 *window)
{
    // Keys are caption paths: "Soubor" for a top menu, "HTML/Tagy/Nadpisy" for a nested submenu.
    QHash<QString, QMenu *> menus;
    for (const TMenuEntry &e : MainMenuSkeleton()) {
        // A separator has no caption and gets an empty string.
        const QString caption = QString::fromUtf16(e.caption ? e.caption : u"");
        // For a top menu `in` is empty and the lookup gives null, which is not used.
        QMenu *parent = menus.value(QString::fromUtf16(e.in));
        switch (e.kind) {
        case TMenuEntry::Top: {
            QMenu *m = window->menuBar()->addMenu(caption);
            m->setObjectName(QString::fromLatin1(e.name));
            // The key drops the accelerator mark, so "&Soubor" is found as "Soubor" and "Úp&ravy"
            // as "Úpravy", the paths the items name.
            menus.insert(QString(caption).remove(u'&'), m);
            break;
        }
        case TMenuEntry::Submenu: {
            QMenu *m = parent->addMenu(caption);
            m->setObjectName(QString::fromLatin1(e.name));
            m->setAccessibleName(caption);
            // The key is the parent path plus '/' plus the caption as written: "HTML" and "Tagy"
            // give "HTML/Tagy", the `in` of "Nadpisy1".
            menus.insert(QString::fromUtf16(e.in) + u'/' + caption, m);
            if (e.menu)
                window->*e.menu = m;
            break;
        }
        case TMenuEntry::Separator:
            parent->addSeparator();
            break;
        case TMenuEntry::Item:
        case TMenuEntry::Toggle: {
            QAction *a = parent->addAction(caption);
            a->setObjectName(QString::fromLatin1(e.name));
            a->setEnabled(e.enabled);
            a->setCheckable(e.kind == TMenuEntry::Toggle);
            // Stores the action in the window's member so the bands and CreateWindows reach it,
            // for example Zpt1 for the undo connection.
            window->*e.action = a;
            // A null run function leaves the action unconnected here; Zpt1 is connected in
            // CreateWindows once the workspace exists.
            if (e.run)
                QObject::connect(a, &QAction::triggered, window, [window, run = e.run] { run(window); });
            break;
        }
        }
    }
    return menus;
}

} // namespace

// Adds the reopen entries and every menu item of the insertion table to the skeleton, then keeps
// the table actions the window uses directly.
void TForm1::BuildMenus()
{
    QHash<QString, QMenu *> menus = BuildMenuSkeleton(this);
    // Eleven object names, one for each reopen entry; the count of the loop and of this array must
    // stay equal.
    const char *names[] = {"N11", "N21", "N31", "N6", "N41", "N51", "N61", "N71", "N81", "N91", "N101"};
    for (int k = 0; k < 11; ++k) {
        // Entry k opens history item k (0 to 10); it starts hidden with no text, and
        // ZnovuOpenItems keeps the entries in the order of k.
        QAction *entry = ZnovuOpen->addAction(QString(), this, [k] { OpenHistoryItem(k); });
        entry->setObjectName(QString::fromLatin1(names[k]));
        entry->setVisible(false);
        ZnovuOpenItems << entry;
    }

    QMenu *html = menus.value(QStringLiteral("HTML"));
    for (const TInsertionCommand &c : InsertionCommands()) {
        if (!c.isMenuItem())
            continue;
        // The table's menu path is joined as in the skeleton, so {"HTML","Tagy","Nadpisy"} finds
        // the "HTML/Tagy/Nadpisy" menu.
        QMenu *menu = menus.value(c.menu.join(u'/'));
        if (!menu) // a path the skeleton lacks goes under "HTML", never lost
            menu = html;
        QAction *a = menu->addAction(c.caption);
        a->setObjectName(c.name);
        a->setVisible(c.visible);
        // Only the character-bar item is checkable, and it starts with the table's checked state.
        if (c.action == TCommandAction::ToggleCharacterBar) {
            a->setCheckable(true);
            a->setChecked(c.checked);
        }
        const TInsertionCommand *command = &c; // the table lives as long as the program
        connect(a, &QAction::triggered, this, [this, command] { RunInsertionCommand(*command); });
        // This map by name is what Command() reads, and so what the lookups below and other
        // windows read.
        m_commands.insert(c.name, a);
        if (c.action == TCommandAction::GoToBookmark)
            BookmarkItems << a;
        // The source editor takes these keys itself; the menu only names them.
        if (c.action == TCommandAction::ExpandAbbreviation)
            a->setText(c.caption + QStringLiteral("\tCtrl+E"));
        else if (c.action == TCommandAction::GoToMatchingTag)
            a->setText(c.caption + QStringLiteral("\tCtrl+M"));
    }
    // These run after the loop because the actions exist only now; a name absent from the table
    // leaves the member null.
    Seznamznak1 = Command(QStringLiteral("Seznamznak1"));
    P2 = Command(QStringLiteral("P2"));
    Q1 = Command(QStringLiteral("Q1"));
    PipojitStylZeSouboru1 = Command(QStringLiteral("PipojitStylZeSouboru1"));
    NezalomitelnMezera1 = Command(QStringLiteral("NezalomitelnMezera1"));
    Copyright1 = Command(QStringLiteral("Copyright1"));
    rademark1 = Command(QStringLiteral("rademark1"));
    Registered1 = Command(QStringLiteral("Registered1"));
    Vlastn1 = Command(QStringLiteral("Vlastn1"));
    ZPalety1 = Command(QStringLiteral("ZPalety1"));
    DnenDatum1 = Command(QStringLiteral("DnenDatum1"));
}

namespace {

// A fixed band of 16-pixel icons: it cannot be moved, and its one-pixel margins and zero spacing
// pack the buttons together.
QToolBar *NewBand(QWidget *parent, const char *name, const QString &caption)
{
    auto *bar = new QToolBar(caption, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAccessibleName(caption);
    bar->setIconSize(QSize(16, 16));
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setContentsMargins(1, 1, 1, 1);
    bar->layout()->setSpacing(0);
    bar->setMovable(false);
    return bar;
}

// A button of a band, in the order of the band; a null button is a separator.
struct TBandButton {
    // A null member marks a separator; the other fields are then not read.
    QToolButton *TForm1::*button;
    QAction *TForm1::*action = nullptr;
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    const char16_t *hint = nullptr; // null: the action's own text
    const char *name = nullptr;
};

// A button that runs an action and follows its enabled state, with its own
// hint (two buttons may serve one command under different hints).
void AddBandButtons(TForm1 *window, QToolBar *bar, std::initializer_list<TBandButton> buttons)
{
    for (const TBandButton &entry : buttons) {
        if (!entry.button) {
            bar->addSeparator();
            continue;
        }
        // The action member must already be filled by BuildMenus; it is read at once for the hint
        // and the enabled state.
        QAction *action = window->*entry.action;
        // With no hint of its own the button uses the action's text: SpeedButton20 shows "Jak
        // pracovat s Vellomy".
        const QString hint = entry.hint ? QString::fromUtf16(entry.hint) : action->text();
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(entry.name));
        // The 16-pixel picture alone: the full icon reads every size of it.
        b->setIcon(QIcon(window->style()->standardPixmap(entry.icon)));
        b->setIconSize(QSize(16, 16));
        b->setAutoRaise(true);
        b->setFixedSize(ButtonHeight + 1, ButtonHeight);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        // Starts as the action is and follows it afterwards: SpeedButton18 is disabled with Zpt1
        // until the UndoAvailable connection in CreateWindows enables it.
        b->setEnabled(action->isEnabled());
        // A click triggers the action, so the command lives in one place; SpeedButton17 and
        // SpeedButton21 both trigger ObnovovanNvrh1 and so toggle its check.
        QObject::connect(b, &QToolButton::clicked, action, &QAction::trigger);
        QObject::connect(action, &QAction::enabledChanged, b, &QWidget::setEnabled);
        bar->addWidget(b);
        window->*entry.button = b;
    }
}

// ControlBar1 must exist: BuildControlBar creates it before calling this.
void BuildBands(TForm1 *w)
{
    using F = TForm1;
    // "Standart" and "Zbrazit" below are the program's own spellings, kept as users know them.
    w->ToolBar1 = NewBand(w->ControlBar1, "ToolBar1", QStringLiteral("Standart"));
    AddBandButtons(w, w->ToolBar1, {
        {&F::Newfile, &F::Nov1, QStyle::SP_FileIcon, u"Nový Soubor...", "Newfile"},
        {&F::Openfile, &F::Otevt1, QStyle::SP_DialogOpenButton, u"Otevřít Soubor...", "Openfile"},
        {&F::Savefile, &F::Ulozit, QStyle::SP_DialogSaveButton, u"Uložit", "Savefile"},
        {&F::Saveall, &F::Ulozvse, QStyle::SP_DriveFDIcon, u"Uložit Vše", "Saveall"},
        {nullptr},
        {&F::SpeedButton18, &F::Zpt1, QStyle::SP_ArrowBack, u"Zpět", "SpeedButton18"},
        {&F::SpeedButton12, &F::Najt1, QStyle::SP_FileDialogContentsView, u"Najít...", "SpeedButton12"},
        {&F::SpeedButton13, &F::Nahradit2, QStyle::SP_FileDialogInfoView, u"Nahradit...", "SpeedButton13"},
        {nullptr},
        {&F::SpeedButton15, &F::PracovnPlocha1, QStyle::SP_FileDialogDetailedView, u"Zobrazit Pracovní plochu",
         "SpeedButton15"},
        {&F::SpeedButton16, &F::PraconPanel1, QStyle::SP_FileDialogListView, u"Zbrazit Pracovní panel",
         "SpeedButton16"},
        {&F::SpeedButton17, &F::ObnovovanNvrh1, QStyle::SP_BrowserReload, u"Zobrazit Obnovovaný náhled",
         "SpeedButton17"},
        {nullptr},
        {&F::SpeedButton2, &F::VytvoitImageMapu1, QStyle::SP_FileDialogNewFolder, u"Vytvořit Image Mapu",
         "SpeedButton2"},
        {&F::SpeedButton3, &F::EditovatImageMapu1, QStyle::SP_FileDialogStart, u"Editovat Image Mapu",
         "SpeedButton3"},
    });

    w->ToolBar2 = NewBand(w->ControlBar1, "ToolBar2", QStringLiteral("Jiné"));
    AddBandButtons(w, w->ToolBar2, {
        {&F::Preview, &F::ZobrazitNhled1, QStyle::SP_ComputerIcon, u"Náhled", "Preview"},
        // The design gives the help button no hint; it says what it does.
        {&F::SpeedButton20, &F::JakpracovatsVellomy1, QStyle::SP_DialogHelpButton, nullptr, "SpeedButton20"},
        {&F::SpeedButton21, &F::ObnovovanNvrh1, QStyle::SP_BrowserReload, u"Obnovovaný Náhled", "SpeedButton21"},
    });

    w->ToolBar3 = NewBand(w->ControlBar1, "ToolBar3", QStringLiteral("Panel Zástupců"));
    // The third band is filled by TShortcutButtons at the same button height, and the window keeps
    // the list of its buttons.
    w->Shortcuts = new TShortcutButtons(w, w->ToolBar3, ButtonHeight);
    w->ShortcutButtons = w->Shortcuts->Buttons;
}

// A quick-insert button of the insertion table.
QToolButton *NewQuickButton(const TInsertionCommand &c)
{
    // Made without a parent; adding it to a row's layout puts it on that tab's page.
    auto *b = new QToolButton;
    b->setObjectName(c.name);
    b->setText(ShortLabel(c));
    b->setToolTip(c.hint);
    b->setAccessibleName(c.hint);
    b->setAutoRaise(true);
    b->setFixedHeight(ButtonHeight);
    b->setMinimumWidth(ButtonHeight + 2);
    // Only the exact opening tags "<B>" and "<I>" change the font; any other spelling stays plain.
    if (c.open == QStringLiteral("<B>") || c.open == QStringLiteral("<I>")) {
        QFont f = b->font();
        f.setBold(c.open == QStringLiteral("<B>"));
        f.setItalic(c.open == QStringLiteral("<I>"));
        b->setFont(f);
    }
    return b;
}

// Two rows of bands on the left, the quick-insert tabs over both rows on
// the right.
void LayOutControlBar(TForm1 *w, QGridLayout *grid)
{
    auto *rowOne = new QHBoxLayout;
    rowOne->setSpacing(0);
    rowOne->addWidget(w->ToolBar1);
    rowOne->addStretch(1);
    auto *rowTwo = new QHBoxLayout;
    rowTwo->setSpacing(0);
    rowTwo->addWidget(w->ToolBar2);
    rowTwo->addWidget(w->ToolBar3);
    rowTwo->addStretch(1);
    grid->addLayout(rowOne, 0, 0);
    grid->addLayout(rowTwo, 1, 0);
    // The tabs span both rows in column 1, and that column's stretch gives them the leftover
    // width; the rows' trailing stretches keep the bands to the left.
    grid->addWidget(w->Pagecontrol2, 0, 1, 2, 1);
    grid->setColumnStretch(1, 1);
}

} // namespace

// The strip's body: bands first, then one quick-insert tab per tab name with the table's buttons
// on it, then the layout that puts them side by side.
void TForm1::BuildControlBar()
{
    ControlBar1 = new QWidget(this);
    ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    auto *grid = new QGridLayout(ControlBar1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    setCentralWidget(ControlBar1);
    BuildBands(this);

    Pagecontrol2 = new QTabWidget(ControlBar1);
    Pagecontrol2->setObjectName(QStringLiteral("Pagecontrol2"));
    Pagecontrol2->setAccessibleName(QStringLiteral("Rychlá volba"));
    Pagecontrol2->setDocumentMode(true);
    Pagecontrol2->tabBar()->setExpanding(false);
    Pagecontrol2->tabBar()->setDrawBase(false);
    QHash<QString, QHBoxLayout *> rows;
    // One page per tab name, with its row kept by name so commands can find it.
    for (const QString &tab : QuickInsertTabs()) {
        auto *page = new QWidget;
        page->setAccessibleName(tab);
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(2, 1, 2, 1);
        row->setSpacing(1);
        Pagecontrol2->addTab(page, tab);
        rows.insert(tab, row);
    }
    // Menu items and commands whose tab has no page are skipped, so a command naming an unknown
    // tab gets no button.
    for (const TInsertionCommand &c : InsertionCommands()) {
        QHBoxLayout *row = rows.value(c.tab);
        if (c.isMenuItem() || !row)
            continue;
        QToolButton *b = NewQuickButton(c);
        const TInsertionCommand *command = &c;
        connect(b, &QToolButton::clicked, this, [this, command] { RunInsertionCommand(*command); });
        row->addWidget(b);
        m_quickButtons.insert(c.name, b);
    }
    // Added after all buttons so every row stays packed to the left.
    for (QHBoxLayout *row : std::as_const(rows))
        row->addStretch(1);
    // Last, since it places ToolBar1 to ToolBar3 and Pagecontrol2, which must all exist.
    LayOutControlBar(this, grid);
}

QAction *TForm1::Command(const QString &name) const
{
    // Null for a name the insertion table did not add as a menu item.
    return m_commands.value(name);
}

QToolButton *TForm1::QuickButton(const QString &name) const
{
    return m_quickButtons.value(name);
}

// Passes false where closeEvent passes true; when the cleanup refuses, the program keeps running.
void TForm1::Konec1Click()
{
    if (!ExitCleanup(false))
        return;
    // Set before quit so the close that the quit brings is accepted at once by closeEvent without
    // a second cleanup.
    m_exiting = true;
    QApplication::quit();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_exiting) {
        event->accept();
        return;
    }
    // A refused cleanup ignores the close, so the strip stays open.
    if (!ExitCleanup(true)) {
        event->ignore();
        return;
    }
    m_exiting = true;
    event->accept();
    QApplication::quit();
}

// With no printer the user is told; with no document, or a cancelled printer setup, nothing
// happens.
void TForm1::TiskClick()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        Dialogs().Information(QStringLiteral("Není přítomna žádná tiskárna!"));
        return;
    }
    if (!Docs.HasDocuments())
        return;
    QPrinter printer;
    if (!Dialogs().PrinterSetup(&printer))
        return;
    // The job is titled "Vellomy - " followed by the active file's path.
    PageEditor()->Print(QStringLiteral("Vellomy - ") + DocumentPath(Docs.ActiveFile()), &printer);
}

void TForm1::ClipboardCommand(TClipboardOp op)
{
    if (!Form2)
        return;
    // On the translator tab the command goes to whichever of its two editors holds the focus; with
    // neither, nothing happens.
    if (Form2->PageControl1->currentIndex() == TranslatorTab) {
        // The menu belongs to another window, so the translator editor has
        // the focus when it is its window's focus widget.
        THTMLEdit *translator = TranslatorEditor();
        if (translator->hasFocus() || Form2->focusWidget() == translator) {
            ApplyClipboardOp(translator, int(op));
        } else if (Form2->Translator && Form2->Translator->DHTMLEdit1->HasFocus()) {
            // Indexed by int(op) in the same order as ApplyClipboardOp: cut, copy, paste, delete,
            // select all.
            static constexpr int commands[] = {DECMD::CUT, DECMD::COPY, DECMD::PASTE, DECMD::DELETE,
                                               DECMD::SELECTALL};
            Form2->Translator->DHTMLEdit1->ExecCommand(commands[int(op)]);
        }
        // The translator path returns without bringing the workspace up.
        return;
    }
    // With no document the editor shows only the inactive message, which
    // is not the user's to change.
    const bool changes = op == TClipboardOp::Cut || op == TClipboardOp::Paste
        || op == TClipboardOp::Delete;
    // With no document, Copy and Select All still run on the inactive message, while Cut, Paste
    // and Delete are skipped.
    if (Docs.HasDocuments() || !changes)
        ApplyClipboardOp(PageEditor(), int(op));
    // The workspace comes to the front whether or not the command ran.
    BringUp(Form2);
}

void TForm1::Kopruj1Click()
{
    ClipboardCommand(TClipboardOp::Cut);
}

void TForm1::Kopruj2Click()
{
    ClipboardCommand(TClipboardOp::Copy);
}

void TForm1::Vlo1Click()
{
    ClipboardCommand(TClipboardOp::Paste);
}

void TForm1::Sma1Click()
{
    ClipboardCommand(TClipboardOp::Delete);
}

void TForm1::VyberVe1Click()
{
    ClipboardCommand(TClipboardOp::SelectAll);
}

void TForm1::ShowWorkspaceTab(int index)
{
    // Null before CreateWindows makes the workspace and after DestroyWindows deletes it; tab
    // commands then do nothing.
    if (!Form2)
        return;
    // The change of tab runs the handling itself; a command for the tab
    // already shown runs it too.
    if (Form2->PageControl1->currentIndex() == index)
        Form2->PageControl1Change(index);
    else
        Form2->PageControl1->setCurrentIndex(index);
}

void TForm1::SyntaxeHTML1Click()
{
    ShowWorkspaceTab(HelpTab);
}

void TForm1::Aktualizace1Click()
{
    // The page opens in the system's default browser through QDesktopServices.
    QDesktopServices::openUrl(QUrl(MakerPageUrl()));
}

void TForm1::ToggleCharacterBar()
{
    if (!Form2)
        return;
    // Toggles: a hidden grid is shown and a shown one hidden, the menu check follows, and
    // FormResize lays the workspace out again; Seznamznak1 must have been found in BuildMenus.
    const bool show = Form2->StringGrid2->isHidden();
    Form2->StringGrid2->setVisible(show);
    Seznamznak1->setChecked(show);
    Form2->FormResize();
}

void TForm1::CustomColour()
{
    // The previous choice is preselected; a cancelled dialog changes nothing.
    const std::optional<QColor> chosen = Dialogs().GetColor(m_lastColour);
    if (!chosen || !Form2)
        return;
    m_lastColour = *chosen;
    const int tab = Form2->PageControl1->currentIndex();
    // The colour is kept for the next time even when the current tab is neither the source editor
    // nor the translator and nothing is inserted.
    if (tab != EditorTab && tab != TranslatorTab)
        return;
    // The chosen colour goes in as HTML colour text at the caret.
    InsertTag(ColorToHtml(ToTColor(chosen->toRgb())), QString(), InsertAtCaret);
}

void TForm1::AttachStyleSheetFromFile()
{
    // Works only on the source tab with a document open.
    if (!Form2 || !Docs.HasDocuments() || Form2->PageControl1->currentIndex() != EditorTab)
        return;
    THTMLEdit *editor = PageEditor();
    if (!HasHeadSection(editor->Text())) {
        Dialogs().Information(MissingHeadMessage());
        return;
    }
    TFileRequest request;
    request.title = QStringLiteral("Připojit Styl ze Souboru");
    request.filter = StyleSheetFilter();
    request.initialDir = ProgramDir() + StyleSheetFolder();
    request.mustExist = true;
    // Only the first chosen file is linked.
    const QStringList files = Dialogs().GetOpenFileNames(request);
    if (files.isEmpty())
        return;
    QString message;
    // The link is made relative to the active file, and a refusal shows the message
    // AttachStyleSheet gives.
    if (!AttachStyleSheet(editor, RelativeLinkPath(Docs.ActiveFile(), files.first()),
                          CurrentMarkupStyle(), &message))
        Dialogs().Information(message);
}

// The single path for insertion-table menu items and quick buttons; each case reads the window it
// needs at the time of the click.
void TForm1::RunInsertionCommand(const TInsertionCommand &command)
{
    switch (command.action) {
    case TCommandAction::InsertTag:
        // The command's own opening text, closing text and insertion mode.
        InsertTag(command.open, command.close, command.mode);
        break;
    case TCommandAction::CentreAlign: {
        // Read at each click: a changed setting applies at once.
        const TMarkupStyle style = CurrentMarkupStyle();
        InsertTag(style.alignCentreOpen, style.alignCentreClose, WrapSelection);
        break;
    }
    case TCommandAction::TodayDate:
        // Today's date as text, inserted at the caret.
        InsertTag(TodayDateText(QDate::currentDate()), QString(), InsertAtCaret);
        break;
    case TCommandAction::CustomColour:
        CustomColour();
        break;
    case TCommandAction::AttachStyleSheet:
        AttachStyleSheetFromFile();
        break;
    case TCommandAction::ToggleCharacterBar:
        ToggleCharacterBar();
        break;
    case TCommandAction::ShowSourceTab:
        ShowWorkspaceTab(EditorTab);
        if (Form2) {
            // Focus is given now and once more on the next turn of the event loop.
            FocusEditorAfterCommand(PageEditor());
            // From the embedded preview Chromium takes the focus back as its
            // view is hidden; the editor takes it once that has happened.
            QTimer::singleShot(0, Form2, [] { FocusEditorAfterCommand(PageEditor()); });
        }
        break;
    case TCommandAction::ShowPreviewTab:
        ShowWorkspaceTab(PreviewTab);
        break;
    case TCommandAction::GoToBookmark:
        if (Form2)
            Form2->GoToBookmark(command.bookmark);
        break;
    case TCommandAction::PaletteColour:
        // Opens the palette for the "Rich" target.
        ShowPaletteWindow(QStringLiteral("Rich"));
        break;
    case TCommandAction::ExpandAbbreviation:
    case TCommandAction::WrapWithAbbreviation:
    case TCommandAction::GoToMatchingTag:
    case TCommandAction::SelectTag:
        // The four markup tools share one runner, which tells them apart by the action.
        RunMarkupTool(command.action);
        break;
    case TCommandAction::TableSizePicker:
        if (Form6)
            Form6->ShowTablePicker(QStringLiteral("RICH"));
        break;
        break; // disabled until its window exists
    }
}
