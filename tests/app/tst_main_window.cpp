// The main window through its menus and buttons: the menu tree, the bands,
// the insertion commands on an open document, clipboard routing, printing,
// and the commands that wait for their features.
#include "app/application.h"
#include "app/f_main.h"
#include "app_core/program_dir.h"
#include "documents_ui/document_commands.h"
#include "workspace/find_replace.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "markup/insertion_commands.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "window_fixture.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// One line of the menu tree: depth, caption, component name (null: the
// design names none), shown or hidden. "—" is a separator; a caption
// starting with "~" only has to contain the rest; "*" is any caption,
// shown or not (the history fills those items).
struct MenuRow {
    // Nesting level of the item: 0 for entries directly in the top menu, 1 for entries of their
    // submenus, and so on. Walk writes its own recursion depth into the same Format line, so a
    // wrong level shows up as a different indent.
    int depth;
    // Compared with the action text after every '&' is removed, so mnemonics never need to be
    // written here.
    const char16_t *caption;
    // When left null, Format drops the bracket part from both the actual and the wanted line, so
    // the component name of that item is not checked at all.
    const char *name = nullptr;
    bool visible = true;
};

// Builds one comparable text line: two spaces per depth level, the caption, then " [name]" when a
// name is given and " (hidden)" when not visible. For example Format(1, "<H1>", "H11", true) gives
// "  <H1> [H11]". Comparing whole lists of such lines lets QCOMPARE point at the first item that
// differs.
QString Format(int depth, const QString &caption, const char *name, bool visible)
{
    QString s = QString(depth * 2, u' ') + caption;
    if (name)
        s += u" ["_s + QString::fromLatin1(name) + u']';
    if (!visible)
        s += u" (hidden)"_s;
    return s;
}

// The tree below menu as the expected rows would write it.
void Walk(const QMenu *menu, int depth, QList<MenuRow>::const_iterator &expected,
          QList<MenuRow>::const_iterator end, QStringList *actual, QStringList *wanted)
{
    // Depth first: an item with a submenu is written and then its submenu is walked before the
    // next sibling, so the rows must list a submenu's items right after their parent item.
    for (QAction *a : menu->actions()) {
        // Once the rows run out, a placeholder with depth -1 and caption "(nothing)" stands in, so
        // every extra action still produces a mismatching line. The iterator only moves while rows
        // remain.
        const MenuRow want = expected != end ? *expected++ : MenuRow{-1, u"(nothing)"};
        const QString wantCaption = QString::fromUtf16(want.caption);
        QString caption = a->isSeparator() ? u"—"_s : a->text().remove(u'&');
        bool visible = a->isVisible();
        // A "~" row matches when the real caption contains the text after the tilde; the real
        // caption is then replaced by the wanted one so both lines agree. If it does not contain
        // it, the real caption stays and the line shows the difference. "~Vellomy" therefore
        // accepts any caption with that word in it.
        if (wantCaption.startsWith(u'~') && caption.contains(wantCaption.mid(1)))
            caption = wantCaption;
        // A "*" row takes both caption and visibility from the row itself, so for history items
        // only the depth and the name are compared.
        if (wantCaption == u"*"_s) {
            caption = wantCaption;
            visible = want.visible;
        }
        // A submenu item is named by its QMenu's objectName, not by its action's, which matches
        // how the rows name submenus.
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        // The QByteArray is kept in a local so the pointer returned by constData stays valid until
        // Format has used it.
        const QByteArray latin = name.toLatin1();
        // The actual name is passed only when the row names one; otherwise both sides leave it
        // out.
        actual->append(Format(depth, caption, want.name ? latin.constData() : nullptr, visible));
        wanted->append(Format(want.depth, wantCaption, want.name, want.visible));
        // A failure here leaves Walk early and marks the test failed; the caller still goes on to
        // its final comparison.
        QVERIFY2(a->shortcut().isEmpty(), qPrintable(caption)); // shortcuts come from the settings
        // The iterator is shared by reference, so all levels take their rows from one sequence in
        // a single pass.
        if (a->menu())
            Walk(a->menu(), depth + 1, expected, end, actual, wanted);
    }
}

// The centre texts are settings; the tests set these (see insertion()).
const QString kCentreOpen = u"<DIV ALIGN=\"CENTER\">"_s;
// CentreAlign commands write this pair; insertion() puts the same strings into Form13's centre
// fields so the written text and the expected text agree.
const QString kCentreClose = u"</DIV>"_s;

// The commands of the program's insertion table that write texts, with the
// texts they write (the table itself is checked in tst_insertion_commands).
QList<std::pair<const TInsertionCommand *, std::pair<QString, QString>>> WritingCommands()
{
    QList<std::pair<const TInsertionCommand *, std::pair<QString, QString>>> l;
    // Only InsertTag and CentreAlign commands count as writing; any other action in the table is
    // skipped.
    for (const TInsertionCommand &c : InsertionCommands()) {
        // InsertTag writes the command's own open and close texts, whereas CentreAlign writes the
        // settings above.
        if (c.action == TCommandAction::InsertTag)
            l.append({&c, {c.open, c.close}});
        else if (c.action == TCommandAction::CentreAlign)
            l.append({&c, {kCentreOpen, kCentreClose}});
    }
    return l;
}

// Presses a menu item or a button by its component name.
bool Press(const QString &name)
{
    // Tool buttons are searched first, then actions, both among Form1's children. Returning false
    // when neither exists lets callers use QVERIFY(Press(...)) to catch a misspelt name.
    if (auto *b = Form1->findChild<QToolButton *>(name)) {
        // click() emits the same signals as a mouse press on the button.
        b->click();
        return true;
    }
    if (auto *a = Form1->findChild<QAction *>(name)) {
        a->trigger();
        return true;
    }
    return false;
}

// Switches the workspace tab and then runs the form's change handler with the same index, so the
// test sees the state that handler sets up for the tab.
void ShowTab(int index)
{
    Form2->PageControl1->setCurrentIndex(index);
    Form2->PageControl1Change(index);
}

// The scripted dialogs with a colour answer.
class TColourDialogs : public TScriptedDialogs
{
public:
    // An empty optional answers as a cancelled dialog; customColour leaves it empty for the row
    // with an invalid colour.
    std::optional<QColor> colour;
    // Logs "color" in asked so the test can count the requests, then returns the scripted answer
    // whatever the initial colour was.
    std::optional<QColor> GetColor(const QColor &) override
    {
        asked << u"color"_s;
        return colour;
    }
};

} // namespace

// Needed so QList<MenuRow> can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<MenuRow>)

// Receives what the program hands to the system's browser.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL handed over, in the order received; the update test expects exactly one.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the method name "open" given in setUrlHandler, so it has to
    // stay a slot taking a const QUrl reference.
    void open(const QUrl &url) { urls << url; }
};

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    // Writes the bytes to a.htm through the fixture and opens that file. The QVERIFY only returns
    // from this helper, so a failure marks the test failed while the caller goes on.
    void openDocument(const QByteArray &text)
    {
        OpenDocument(fx->writeDoc(u"a.htm"_s, text));
        QVERIFY(Docs.HasDocuments());
    }

private slots:
    // QTest runs this before every test function and every data row, so each row starts with a
    // freshly built window set.
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        // The design's markup style: texts go in as written.
        Form13->Useuppercase->setChecked(true);
        // Together with uppercase on, these three unchecked options are what the expected strings
        // of the insertion rows, like open text plus "b" plus close text, depend on.
        Form13->usestrong->setChecked(false);
        Form13->useem->setChecked(false);
        Form13->usedivonendoftag->setChecked(false);
    }
    // Destroys the fixture after each row, before the next init builds a new one.
    void cleanup() { fx.reset(); }

    // One row per top-level menu. Each list is in the depth-first order that Walk visits the
    // items.
    void menuTree_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<MenuRow>>("rows");
        // The reopen submenu has eleven history items; as "*" rows only their names and positions
        // are checked, not their captions or visibility.
        QTest::newRow("Soubor") << u"Soubor"_s << QList<MenuRow>{
            {0, u"Nový...", "Nov1"},
            {0, u"Otevřít...", "Otevt1"},
            {0, u"Otevřít Projekt...", "OtevtProjekt1"},
            {0, u"Znovu Otervřít", "ZnovuOpen"},
            {1, u"*", "N11"}, {1, u"*", "N21"}, {1, u"*", "N31"}, {1, u"*", "N6"},
            {1, u"*", "N41"}, {1, u"*", "N51"}, {1, u"*", "N61"}, {1, u"*", "N71"},
            {1, u"*", "N81"}, {1, u"*", "N91"}, {1, u"*", "N101"},
            {0, u"—"},
            {0, u"Uložit", "Ulozit"},
            {0, u"Uložit Jako...", "Ulozitjako"},
            {0, u"Uložit Jako Šablonu...", "UloitJakoablonu1"},
            {0, u"Uložit Projekt...", "Ulozitprojekt"},
            {0, u"Uložit Vše", "Ulozvse"},
            {0, u"—"},
            {0, u"Zavřít", "Zavri"},
            {0, u"Zavři Vše", "Zavrivse"},
            {0, u"—"},
            {0, u"Tisk...", "Tisk"},
            {0, u"—"},
            {0, u"Konec", "Konec1"},
        };
        QTest::newRow("Úpravy") << u"Úpravy"_s << QList<MenuRow>{
            {0, u"Zpět", "Zpt1"},
            {0, u"—"},
            {0, u"Vyjmout", "Kopruj1"},
            {0, u"Kopírovat", "Kopruj2"},
            {0, u"Vložit", "Vlo1"},
            {0, u"Smazat", "Sma1"},
            {0, u"Vybrat Vše", "VyberVe1"},
            {0, u"—"},
            {0, u"Najít...", "Najt1"},
            {0, u"Najít Další", "Nahradit1"},
            {0, u"Nahradit...", "Nahradit2"},
            {0, u"Hledat v souborech...", "HledatVSouborech1"},
            {0, u"Nahradit v souborech...", "NahraditVSouborech1"},
        };
        // The last two items are expected to exist but be hidden; viewCommands still triggers them
        // by name.
        QTest::newRow("Zobrazit") << u"Zobrazit"_s << QList<MenuRow>{
            {0, u"Pracovní Plocha", "PracovnPlocha1"},
            {0, u"Pracovní Panel", "PraconPanel1"},
            {0, u"Obnovovaný Návrh", "ObnovovanNvrh1"},
            {0, u"Seznam Znaků", "Seznamznak1"},
            {0, u"Prepnout na HTML", "P2", false},
            {0, u"PRepnout na nahled", "Q1", false},
        };
        // The submenu entry has no name, so its QMenu's object name is not checked; its single
        // child is.
        QTest::newRow("Formát") << u"Formát"_s << QList<MenuRow>{
            {0, u"Kaskádové Styly"},
            {1, u"Připojit Styl ze Souboru...", "PipojitStylZeSouboru1"},
            {0, u"—"},
            {0, u"Zmenšit Text", "ZmensitText1"},
            {0, u"Zvetšit Text", "ZvetsitText1"},
            {0, u"Tagy Na Velké", "UpravitTagynavelkapismena1"},
            {0, u"Tagy Na Malé", "agyNaMal1"},
        };
        // Three levels deep. The "Vložit" submenu's "~Vellomy" row accepts any caption containing
        // that word. In the last submenu the key text after the tab is part of the caption only,
        // since Walk requires every shortcut() to be empty.
        QTest::newRow("HTML") << u"HTML"_s << QList<MenuRow>{
            {0, u"Tagy"},
            {1, u"Nadpisy"},
            {2, u"<H1>", "H11"}, {2, u"<H2>", "H21"}, {2, u"<H3>", "H31"},
            {2, u"<H4>", "H41"}, {2, u"<H5>", "H51"}, {2, u"<H6>", "H61"},
            {1, u"Tabulky"},
            {2, u"<TABLE>", "TABLE"}, {2, u"<TR>", "TR"}, {2, u"<TD>", "TD"},
            {1, u"Seznamy"},
            {2, u"<OL>", "OL1"}, {2, u"<UL>", "UL1"}, {2, u"<LI>", "LI1"},
            {1, u"Styl"},
            {2, u"<B>", "B1"}, {2, u"<I>", "I1"}, {2, u"<U>", "U1"},
            {2, u"<STRIKE>", "STRIKE1"}, {2, u"<HR>", "HR3"}, {2, u"<BIG>", "BIG1"},
            {2, u"<SMALL>", "SMALL1"}, {2, u"<SUP>", "SUP1"}, {2, u"<SUB>", "SUB1"},
            {1, u"Formát"},
            {2, u"<BR>", "BR1"}, {2, u"<BLOCKQUOTE>", "BLOCKQUOTE1"}, {2, u"<CENTER>", "CENTER1"},
            {2, u"<P>", "P1"}, {2, u"<CITE>", "CITE1"}, {2, u"<DIV>", "DIV1"}, {2, u"<PRE>", "PRE1"},
            {1, u"<A>", "A"}, {1, u"<IMG>", "IMG"}, {1, u"<FONT>", "Font"},
            {1, u"<BGSOUND>", "BGSOUND1"},
            {0, u"Speciální Znaky"},
            {1, u"Nezalomitelná Mezera", "NezalomitelnMezera1"},
            {1, u"Copyright ©", "Copyright1"},
            {1, u"Trademark ™", "rademark1"},
            {1, u"Registered ®", "Registered1"},
            {0, u"Vytvořit Image Mapu", "VytvoitImageMapu1"},
            {0, u"Editovat Image Mapu", "EditovatImageMapu1"},
            {0, u"Vložit Barvu"},
            {1, u"Vlastní...", "Vlastn1"},
            {1, u"Z Palety...", "ZPalety1"},
            {0, u"Zobrazit Náhled", "ZobrazitNhled1"},
            {0, u"Vložit"},
            {1, u"Dnešní Datum", "DnenDatum1"},
            {1, u"~Vellomy"},
            {0, u"Záložky"},
            {1, u"Záložka 0", "Bookmark01"}, {1, u"Záložka 1", "Bookmark11"},
            {1, u"Záložka 2", "Bookmark21"}, {1, u"Záložka 3", "Bookmark31"},
            {1, u"Záložka 4", "Bookmark41"}, {1, u"Záložka 5", "Bookmark51"},
            {1, u"Záložka 6", "Bookmark61"}, {1, u"Záložka 7", "Bookmark71"},
            {1, u"Záložka 8", "Bookmark81"}, {1, u"Záložka 9", "Bookmark91"},
            {0, u"Zkratky a párové tagy"},
            {1, u"Rozbalit zkratku\tCtrl+E", "RozbalitZkratku1"},
            {1, u"Zabalit do zkratky", "ZabalitDoZkratky1"},
            {1, u"Přejít na párový tag\tCtrl+M", "PrejitNaParovyTag1"},
            {1, u"Vybrat tag", "VybratTag1"},
        };
        QTest::newRow("Nastavení") << u"Nastavení"_s << QList<MenuRow>{
            {0, u"Uživatelská...", "Uivatelsk1"},
            {0, u"Konvertor Souborů...", "KonvertorSoubor2"},
            {0, u"Externí Prohližeče...", "ExternProhliee2"},
        };
        QTest::newRow("Nápověda") << u"Nápověda"_s << QList<MenuRow>{
            {0, u"~Vellomy"},
            {0, u"Syntaxe HTML", "SyntaxeHTML1"},
            {0, u"—"},
            {0, u"Aktualizace", "Aktualizace1"},
            {0, u"O Programu", "OProgramu1"},
        };
    }

    // Finds the top-level menu whose title, without '&', equals the row title; if two titles were
    // equal the later one would win.
    void menuTree()
    {
        QFETCH(QString, title);
        QFETCH(QList<MenuRow>, rows);
        const QMenu *menu = nullptr;
        for (QAction *a : Form1->menuBar()->actions()) {
            if (a->menu() && a->text().remove(u'&') == title)
                menu = a->menu();
        }
        QVERIFY(menu);
        QStringList actual, wanted;
        // std::as_const gives const_iterators, the type Walk's parameters take.
        auto it = std::as_const(rows).begin();
        Walk(menu, 0, it, std::as_const(rows).end(), &actual, &wanted);
        // Rows Walk never reached are added only to the wanted side, so a missing item shows as an
        // extra expected line.
        while (it != std::as_const(rows).end()) {
            wanted << Format(it->depth, QString::fromUtf16(it->caption), it->name, it->visible);
            ++it;
        }
        QCOMPARE(actual, wanted);
    }

    // Checks the exact order of the seven titles, and that the character list item starts
    // checkable and checked, matching the grid being shown at start.
    void menuBarOrder()
    {
        QStringList titles;
        for (QAction *a : Form1->menuBar()->actions())
            titles << a->text().remove(u'&');
        QCOMPARE(titles, (QStringList{u"Soubor"_s, u"Úpravy"_s, u"Zobrazit"_s, u"Formát"_s,
                                      u"HTML"_s, u"Nastavení"_s, u"Nápověda"_s}));
        QVERIFY(Form1->Seznamznak1->isCheckable());
        QVERIFY(Form1->Seznamznak1->isChecked());
    }

    void bandButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("hint");
        // The button name serves both as the row tag and as the first data value.
        const auto row = [](const char *name, const char *band, const QString &hint) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(band) << hint;
        };
        row("Newfile", "ToolBar1", u"Nový Soubor..."_s);
        row("Openfile", "ToolBar1", u"Otevřít Soubor..."_s);
        row("Savefile", "ToolBar1", u"Uložit"_s);
        row("Saveall", "ToolBar1", u"Uložit Vše"_s);
        row("SpeedButton18", "ToolBar1", u"Zpět"_s);
        row("SpeedButton12", "ToolBar1", u"Najít..."_s);
        row("SpeedButton13", "ToolBar1", u"Nahradit..."_s);
        row("SpeedButton15", "ToolBar1", u"Zobrazit Pracovní plochu"_s);
        row("SpeedButton16", "ToolBar1", u"Zbrazit Pracovní panel"_s);
        row("SpeedButton17", "ToolBar1", u"Zobrazit Obnovovaný náhled"_s);
        row("SpeedButton2", "ToolBar1", u"Vytvořit Image Mapu"_s);
        row("SpeedButton3", "ToolBar1", u"Editovat Image Mapu"_s);
        row("Preview", "ToolBar2", u"Náhled"_s);
        row("SpeedButton21", "ToolBar2", u"Obnovovaný Náhled"_s);
    }

    void bandButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, band);
        QFETCH(QString, hint);
        auto *button = Form1->findChild<QToolButton *>(name);
        QVERIFY(button);
        // The direct parent of each button has to be the named toolbar.
        QCOMPARE(button->parentWidget()->objectName(), band);
        QCOMPARE(button->toolTip(), hint);
        // The accessible name must equal the tooltip text.
        QCOMPARE(button->accessibleName(), hint);
    }

    // Checks the three toolbar titles, that all seven shortcut buttons sit on ToolBar3 with one
    // shared tooltip and are enabled, and the captions of the quick-bar tabs in order.
    void bandsAndTabs()
    {
        QCOMPARE(Form1->ToolBar1->windowTitle(), u"Standart"_s);
        QCOMPARE(Form1->ToolBar2->windowTitle(), u"Jiné"_s);
        QCOMPARE(Form1->ToolBar3->windowTitle(), u"Panel Zástupců"_s);
        QCOMPARE(Form1->ShortcutButtons.size(), 7);
        for (QToolButton *b : std::as_const(Form1->ShortcutButtons)) {
            QCOMPARE(b->parentWidget(), Form1->ToolBar3);
            QCOMPARE(b->toolTip(), u"Do těchto tlačítek si můžete umístit zástupce na vaše oblíbené "
                                   u"programy(Stačí stisknou pravé tlačítko myši)"_s);
            QVERIFY(b->isEnabled());
        }
        QStringList tabs;
        for (int i = 0; i < Form1->Pagecontrol2->count(); ++i)
            tabs << Form1->Pagecontrol2->tabText(i);
        QCOMPARE(tabs, (QStringList{u"Rychlá Volba"_s, u"Font"_s, u"Tabulky"_s, u"Seznamy"_s,
                                    u"Rámce"_s, u"Formuláře"_s, u"Javascript"_s, u"PHP"_s}));
    }

    // Two rows of bands on the left, the tabs over both rows on the right,
    // and nothing cut off by the strip's fixed height.
    void controlBarLayout()
    {
        // These rectangles are compared with each other and with ControlBar1's height, so they are
        // read as positions in one shared parent's coordinates.
        const QRect one = Form1->ToolBar1->geometry();
        const QRect two = Form1->ToolBar2->geometry();
        const QRect three = Form1->ToolBar3->geometry();
        const QRect tabs = Form1->Pagecontrol2->geometry();
        // QRect::bottom() is top + height - 1, so this allows one shared pixel row: ToolBar1 at y
        // 0 with height 30 has bottom 29, and ToolBar2 may start at 29.
        QVERIFY(two.top() >= one.bottom());
        QCOMPARE(three.top(), two.top());
        QVERIFY(three.left() >= two.right());
        // The tab widget must start right of the rightmost edge of both band rows.
        QVERIFY(tabs.left() > qMax(one.right(), three.right()));
        QVERIFY(tabs.top() <= one.top());
        // The one-pixel allowance lets the tabs end one row above ToolBar2's last pixel row.
        QVERIFY(tabs.bottom() >= two.bottom() - 1);
        const int bottom = Form1->ControlBar1->height();
        // bottom is a height, so a QRect bottom below it means the last pixel row is still inside
        // the strip.
        QVERIFY(two.bottom() < bottom);
        QVERIFY(tabs.bottom() < bottom);
        for (int i = 0; i < Form1->Pagecontrol2->count(); ++i) {
            // Each tab is made current and events are processed so its buttons are laid out before
            // they are measured.
            Form1->Pagecontrol2->setCurrentIndex(i);
            QCoreApplication::processEvents();
            for (auto *b : Form1->Pagecontrol2->widget(i)->findChildren<QToolButton *>()) {
                // Maps the button's last pixel row into ControlBar1's coordinates; mapTo needs
                // ControlBar1 to be an ancestor of the button.
                const QPoint low = b->mapTo(Form1->ControlBar1, QPoint(0, b->height() - 1));
                QVERIFY2(low.y() < bottom, qPrintable(b->objectName()));
                // A button narrower than its size hint would cut off its caption.
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
            }
        }
    }

    // One row per writing command. The tab column stays empty for menu items, which is how
    // insertion() picks between clicking a button and triggering an action.
    void insertion_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("expected");
        for (const auto &[c, texts] : WritingCommands()) {
            const auto &[open, close] = texts;
            // "b" is selected in "abc": wrapping surrounds it, inserting goes
            // after it.
            const QString expected = c->mode == 1 ? u"a"_s + open + u"b"_s + close + u"c"_s
                                                  : u"ab"_s + open + close + u"c"_s;
            QTest::newRow(qPrintable(c->name)) << c->name << (c->isMenuItem() ? QString() : c->tab)
                                               << c->hint << expected;
        }
    }

    void insertion()
    {
        QFETCH(QString, name);
        QFETCH(QString, tab);
        QFETCH(QString, hint);
        QFETCH(QString, expected);
        // The centre texts are set before the document opens, and kCentreOpen and kCentreClose are
        // also what the data rows expect.
        Form13->aligncenter1->setText(kCentreOpen);
        Form13->aligncenter2->setText(kCentreClose);
        openDocument("abc");
        THTMLEdit *editor = Form2->HTMLEditor1;
        // Start 1 and length 1 select the "b" of "abc".
        editor->SetSelStart(1);
        editor->SetSelLength(1);
        if (!tab.isEmpty()) {
            // The quick button must carry the command's name and hint and sit on the expected tab
            // before it is clicked.
            QToolButton *button = Form1->QuickButton(name);
            QVERIFY(button);
            QCOMPARE(button->objectName(), name);
            QCOMPARE(button->toolTip(), hint);
            // indexOf works on the page widget, so the button's direct parent must be the tab
            // page; otherwise indexOf gives -1 and tabText an empty string.
            QCOMPARE(Form1->Pagecontrol2->tabText(Form1->Pagecontrol2->indexOf(button->parentWidget())),
                     tab);
            QVERIFY(button->isEnabled());
            button->click();
        } else {
            QAction *item = Form1->findChild<QAction *>(name);
            QVERIFY(item);
            QVERIFY(item->isEnabled());
            item->trigger();
        }
        QCOMPARE(editor->Text(), expected);
        // Writing commands must finish without asking any dialog.
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    // No document is opened here: every writing command must still be found by name, and none may
    // change the editor or ask a dialog. Only the date item's press result is not checked.
    void insertionNeedsADocument()
    {
        const QString before = Form2->HTMLEditor1->Text();
        for (const auto &[c, texts] : WritingCommands())
            QVERIFY(Press(c->name));
        Press(u"DnenDatum1"_s);
        QCOMPARE(Form2->HTMLEditor1->Text(), before);
        QVERIFY(fx->dialogs->asked.isEmpty());
    }

    void todayDate()
    {
        // The caret is put at the end of "abc" with nothing selected, so the date is appended
        // there in the system locale's short format.
        openDocument("abc");
        Form2->HTMLEditor1->SetSelStart(3);
        Form1->DnenDatum1->trigger();
        const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
        QCOMPARE(Form2->HTMLEditor1->Text(), u"abc"_s + date);
    }

    // Tab 0 is the source tab and 1 the preview tab. Red is written by name and other colours as
    // uppercase "#RRGGBB": 0x12, 0x34, 0xAB gives "#1234AB". The text goes in after the selected
    // "b", leaving it in place.
    void customColour_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QColor>("chosen"); // invalid: the dialog is cancelled
        QTest::addColumn<QString>("expected");
        QTest::newRow("named colour on the source tab") << 0 << QColor(255, 0, 0) << u"abRedc"_s;
        QTest::newRow("other colour as hex") << 0 << QColor(0x12, 0x34, 0xAB) << u"ab#1234ABc"_s;
        // On the preview tab the dialog is still asked, but nothing is written.
        QTest::newRow("preview tab takes nothing") << 1 << QColor(255, 0, 0) << u"abc"_s;
        QTest::newRow("cancelled") << 0 << QColor() << u"abc"_s;
    }

    void customColour()
    {
        QFETCH(int, tab);
        QFETCH(QColor, chosen);
        QFETCH(QString, expected);
        // Ownership moves to SetDialogs with the unique_ptr; the raw pointer d is kept for the
        // checks after the command has run.
        auto dialogs = std::make_unique<TColourDialogs>();
        TColourDialogs *d = dialogs.get();
        if (chosen.isValid())
            d->colour = chosen;
        SetDialogs(std::move(dialogs));
        openDocument("abc");
        ShowTab(tab);
        Form2->HTMLEditor1->SetSelStart(1);
        Form2->HTMLEditor1->SetSelLength(1);
        Form1->Vlastn1->trigger();
        // In every row, including preview and cancelled, the colour dialog is asked exactly once.
        QCOMPARE(d->asked, QStringList{u"color"_s});
        QCOMPARE(Form2->HTMLEditor1->Text(), expected);
    }

    // The chosen file is given relative to the documents' folder where a.htm lives, so the written
    // HREF stays relative, for example "styly/main.css". The LINK goes after the line break that
    // follows <HEAD> and gets its own CRLF.
    void attachStyleSheet_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("chosen"); // below the documents' folder; empty: cancelled
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("expected");
        const QString head = u"<HTML><HEAD>\r\n</HEAD></HTML>"_s;
        QTest::newRow("linked relative to the document")
            << head.toLatin1() << 0 << u"styly/main.css"_s << QStringList{u"open"_s}
            << u"<HTML><HEAD>\r\n<LINK TYPE=\"text/css\" REL=\"StyleSheet\" HREF=\"styly/main.css\">"
               u"\r\n</HEAD></HTML>"_s;
        // Without a <HEAD> only the info message appears, no file dialog is opened, and the text
        // stays as it was.
        QTest::newRow("no head section")
            << QByteArray("<HTML><BODY></BODY></HTML>") << 0 << u"x.css"_s
            << QStringList{u"info: Dokument neobsahuje část <HEAD> nezbytnou pro přídání stylu"_s}
            << u"<HTML><BODY></BODY></HTML>"_s;
        QTest::newRow("cancelled") << head.toLatin1() << 0 << QString() << QStringList{u"open"_s}
                                   << head;
        // On the preview tab nothing is asked and nothing changes.
        QTest::newRow("only on the source tab") << head.toLatin1() << 1 << u"x.css"_s
                                                << QStringList() << head;
    }

    void attachStyleSheet()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, tab);
        QFETCH(QString, chosen);
        QFETCH(QStringList, asked);
        QFETCH(QString, expected);
        openDocument(document);
        ShowTab(tab);
        // Only the rows that pick a file queue an answer; the cancelled row queues none.
        if (!chosen.isEmpty())
            fx->dialogs->openAnswers << QStringList{fx->docDir() + u'/' + chosen};
        Form1->PipojitStylZeSouboru1->trigger();
        QStringList seen = fx->dialogs->asked;
        for (QString &s : seen) {
            // Open requests are logged together with their dialog text, so they are reduced to
            // "open" before comparing.
            if (s.startsWith(u"open: "_s))
                s = u"open"_s;
        }
        QCOMPARE(seen, asked);
        QCOMPARE(Form2->HTMLEditor1->Text(), expected);
        // The request is checked only when one open dialog was the only thing asked. It starts in
        // the program's Styly folder, not the document's, and its filter is written as
        // "description|pattern" pairs.
        if (asked == QStringList{u"open"_s}) {
            const TFileRequest &r = fx->dialogs->requests.constFirst();
            QCOMPARE(QDir::cleanPath(r.initialDir), QDir::cleanPath(fx->programDir() + u"/Styly"_s));
            QCOMPARE(r.filter, u"Soubor stylů(*.css)|*.css|Všechny soubory(*.*)|*.*"_s);
        }
    }

    // Tabs: 0 source, 1 preview, 2 translator. raised says whether Form2 has to become the active
    // window afterwards.
    void clipboard_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("translatorFocused");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("source");      // HTMLEditor1 afterwards
        QTest::addColumn<QString>("sourceSel");   // its selected text
        QTest::addColumn<QString>("translator");  // HTMLEditor2 afterwards
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("raised");
        // Source "alfa beta" with "beta" selected; translator "gama delta"
        // with "delta" selected; the clipboard holds "XY".
        QTest::newRow("cut on the source tab") << 0 << false << u"Kopruj1"_s << u"alfa "_s
                                               << QString() << u"gama delta"_s << u"beta"_s << true;
        QTest::newRow("copy on the source tab") << 0 << false << u"Kopruj2"_s << u"alfa beta"_s
                                                << u"beta"_s << u"gama delta"_s << u"beta"_s << true;
        QTest::newRow("paste on the source tab") << 0 << false << u"Vlo1"_s << u"alfa XY"_s
                                                 << QString() << u"gama delta"_s << u"XY"_s << true;
        QTest::newRow("delete on the source tab") << 0 << false << u"Sma1"_s << u"alfa "_s
                                                  << QString() << u"gama delta"_s << u"XY"_s << true;
        // Select all on the preview tab still selects the whole source text.
        QTest::newRow("select all on the preview tab acts on the source")
            << 1 << false << u"VyberVe1"_s << u"alfa beta"_s << u"alfa beta"_s << u"gama delta"_s
            << u"XY"_s << true;
        // With the translator editor focused, cut and paste work on HTMLEditor2 and leave the
        // source and its "beta" selection alone, and Form2 is not raised.
        QTest::newRow("cut in the translator editor") << 2 << true << u"Kopruj1"_s << u"alfa beta"_s
                                                      << u"beta"_s << u"gama "_s << u"delta"_s << false;
        QTest::newRow("paste in the translator editor") << 2 << true << u"Vlo1"_s << u"alfa beta"_s
                                                        << u"beta"_s << u"gama XY"_s << u"XY"_s << false;
        // On the translator tab with its editor unfocused, delete changes neither editor nor the
        // clipboard.
        QTest::newRow("translator tab, its editor without focus")
            << 2 << false << u"Sma1"_s << u"alfa beta"_s << u"beta"_s << u"gama delta"_s << u"XY"_s
            << false;
    }

    void clipboard()
    {
        QFETCH(int, tab);
        QFETCH(bool, translatorFocused);
        QFETCH(QString, command);
        QFETCH(QString, source);
        QFETCH(QString, sourceSel);
        QFETCH(QString, translator);
        QFETCH(QString, clipboard);
        QFETCH(bool, raised);
        openDocument("alfa beta");
        ShowTab(tab);
        THTMLEdit *e1 = Form2->HTMLEditor1;
        THTMLEdit *e2 = Form2->HTMLEditor2;
        // Start 5 and length 4 select "beta" in "alfa beta"; start 5 and length 5 below select
        // "delta" in "gama delta".
        e1->SetSelStart(5);
        e1->SetSelLength(4);
        e2->SetText(u"gama delta"_s);
        e2->SetSelStart(5);
        e2->SetSelLength(5);
        // Focus decides the routing, so it is set on either the translator editor or the tab
        // widget before the command runs.
        if (translatorFocused)
            e2->setFocus();
        else
            Form2->PageControl1->setFocus();
        // The clipboard is filled after the focus change, so paste rows always see "XY".
        QGuiApplication::clipboard()->setText(u"XY"_s);
        // Form1 is made active first so the raised check has a change to observe; QTRY_COMPARE
        // waits for the window system to apply it.
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));

        QVERIFY(Press(command));
        QCOMPARE(e1->Text(), source);
        QCOMPARE(e1->SelText(), sourceSel);
        QCOMPARE(e2->Text(), translator);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        // Only rows expecting a raise are checked; the others do not check that Form2 stays
        // inactive.
        if (raised)
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form2));
    }

    // Without a document, select all, paste, delete and cut in that order must leave the editor
    // text unchanged and the modified flag unset.
    void clipboardLeavesTheInactiveEditor()
    {
        const QString before = Form2->HTMLEditor1->Text();
        QGuiApplication::clipboard()->setText(u"XY"_s);
        Form1->VyberVe1->trigger();
        Form1->Vlo1->trigger();
        Form1->Sma1->trigger();
        Form1->Kopruj1->trigger();
        QCOMPARE(Form2->HTMLEditor1->Text(), before);
        QVERIFY(!Form2->HTMLEditor1->Modified());
    }

    // With no printer the info message comes even with a document open; with a printer but no
    // document nothing is asked.
    void print_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<bool>("document");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("no printer") << false << true
                                    << QStringList{u"info: Není přítomna žádná tiskárna!"_s};
        QTest::newRow("printer, no document") << true << false << QStringList();
        QTest::newRow("printer and document") << true << true << QStringList{u"printer"_s};
    }

    void print()
    {
        QFETCH(bool, printer);
        QFETCH(bool, document);
        QFETCH(QStringList, asked);
        // Skips rows whose printer column does not match this machine: printer true while no
        // printer exists gives true == true, and the row is skipped.
        if (QPrinterInfo::availablePrinterNames().isEmpty() == printer)
            QSKIP("this row needs the other printer situation");
        if (document)
            openDocument("abc");
        Form1->Tisk->trigger();
        QCOMPARE(fx->dialogs->asked, asked);
    }

    // Each row starts on one tab and expects another: the syntax item goes from the source tab to
    // tab 3, P2 back from 3 to 0, and Q1 from 0 to the preview tab 1.
    void viewCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("tab");
        QTest::newRow("Syntaxe HTML") << u"SyntaxeHTML1"_s << 0 << 3;
        QTest::newRow("Prepnout na HTML") << u"P2"_s << 3 << 0;
        QTest::newRow("PRepnout na nahled") << u"Q1"_s << 0 << 1;
    }

    void viewCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, from);
        QFETCH(int, tab);
        openDocument("abc");
        ShowTab(from);
        QVERIFY(Press(command));
        QCOMPARE(Form2->PageControl1->currentIndex(), tab);
        // On arrival at the source tab HTMLEditor1 must also be Form2's focus widget.
        if (tab == 0)
            QCOMPARE(Form2->focusWidget(), static_cast<QWidget *>(Form2->HTMLEditor1));
    }

    void characterBarFollowsItsItem()
    {
        // isHidden reads the widget's own hidden flag, so the result does not depend on whether
        // Form2 itself is shown.
        QVERIFY(!Form2->StringGrid2->isHidden());
        // Each trigger flips the item's checked state and the grid's visibility together, and two
        // triggers bring back the starting state.
        Form1->Seznamznak1->trigger();
        QVERIFY(Form2->StringGrid2->isHidden());
        QVERIFY(!Form1->Seznamznak1->isChecked());
        Form1->Seznamznak1->trigger();
        QVERIFY(!Form2->StringGrid2->isHidden());
        QVERIFY(Form1->Seznamznak1->isChecked());
    }

    // For each window both the menu item and the toolbar button have to show it.
    void windowCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("Pracovní Plocha") << u"PracovnPlocha1"_s << u"Form2"_s;
        QTest::newRow("SpeedButton15") << u"SpeedButton15"_s << u"Form2"_s;
        QTest::newRow("Pracovní Panel") << u"PraconPanel1"_s << u"Form3"_s;
        QTest::newRow("SpeedButton16") << u"SpeedButton16"_s << u"Form3"_s;
    }

    void windowCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QWidget *target = window == u"Form2"_s ? static_cast<QWidget *>(Form2)
                                                : static_cast<QWidget *>(Form3);
        // The target is hidden and Form1 made active first, so the command itself has to show the
        // target and activate it.
        target->hide();
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
        QVERIFY(Press(command));
        QVERIFY(target->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), target);
    }

    // Tag commands change the case of tag names and attribute text, including the value "x"; text
    // commands change only the selected "Ab". The lowercase row expects the document unchanged
    // because it is already lowercase.
    void caseCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        // "<p class=x>Ab</p>" with "Ab" selected for the text commands.
        QTest::newRow("Tagy Na Velké") << u"UpravitTagynavelkapismena1"_s << u"<P CLASS=X>Ab</P>"_s;
        QTest::newRow("Tagy Na Malé") << u"agyNaMal1"_s << u"<p class=x>Ab</p>"_s;
        QTest::newRow("Zvetšit Text") << u"ZvetsitText1"_s << u"<p class=x>AB</p>"_s;
        QTest::newRow("Zmenšit Text") << u"ZmensitText1"_s << u"<p class=x>ab</p>"_s;
    }

    void caseCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, expected);
        openDocument("<p class=x>Ab</p>");
        THTMLEdit *e = Form2->HTMLEditor1;
        if (command.contains(u"Text"_s)) {
            // "<p class=x>" is 11 characters long, so start 11 and length 2 select "Ab".
            e->SetSelStart(11);
            e->SetSelLength(2);
        } else {
            // Tag commands run with the caret at the start and nothing selected.
            e->SetSelStart(0);
        }
        QVERIFY(Press(command));
        QCOMPARE(e->Text(), expected);
    }

    void findCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("replace");
        QTest::newRow("Najít...") << u"Najt1"_s << false;
        QTest::newRow("SpeedButton12") << u"SpeedButton12"_s << false;
        QTest::newRow("Nahradit...") << u"Nahradit2"_s << true;
        QTest::newRow("SpeedButton13") << u"SpeedButton13"_s << true;
    }

    // Each item and its button must leave its dialog visible; ReplaceDialog1() or FindDialog1() is
    // picked by the replace column.
    void findCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, replace);
        openDocument("abc");
        ShowTab(0);
        QVERIFY(Press(command));
        QWidget *dialog = replace ? static_cast<QWidget *>(ReplaceDialog1())
                                  : static_cast<QWidget *>(FindDialog1());
        QVERIFY(dialog->isVisible());
    }

    // In "ab ab ab" with the caret at 1, inside the first match, the search finds the match at 3
    // with length 2, so the match at 0 is passed over. Nahradit1 is the item the menu tree lists
    // as "Najít Další".
    void findNextSelectsTheNextMatch()
    {
        openDocument("ab ab ab");
        FindDialog1()->FindWhat->setText(u"ab"_s);
        Form2->HTMLEditor1->SetSelStart(1);
        Form1->Nahradit1->trigger();
        QCOMPARE(Form2->HTMLEditor1->SelStart(), 3);
        QCOMPARE(Form2->HTMLEditor1->SelLength(), 2);
    }

    // No answer is queued, so only the dialog request with its title "Otevřít Soubor" is checked.
    void openButtonOpens()
    {
        Form1->Openfile->click();
        QCOMPARE(fx->dialogs->asked, QStringList{u"open: Otevřít Soubor"_s});
    }

    void updatesOpenTheMakersPage()
    {
        TUrlCatcher catcher;
        // Both schemes are routed to the catcher so the URL reaches the test and no browser is
        // started.
        QDesktopServices::setUrlHandler(u"https"_s, &catcher, "open");
        QDesktopServices::setUrlHandler(u"http"_s, &catcher, "open");
        Form1->Aktualizace1->trigger();
        // The handlers are removed before the checks, so a failing comparison does not leave them
        // installed.
        QDesktopServices::unsetUrlHandler(u"https"_s);
        QDesktopServices::unsetUrlHandler(u"http"_s);
        // Exactly one URL, valid, whose host contains "vellomy".
        QCOMPARE(catcher.urls.size(), 1);
        QVERIFY(catcher.urls.first().isValid());
        QVERIFY(catcher.urls.first().host().contains(u"vellomy"_s));
    }

    // Names cover both actions and tool buttons; the remaining rows list the commands that must be
    // enabled in the start state, with no document open.
    void commandState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        // Disabled at start: nothing to undo yet.
        for (const char *name :
             {"Zpt1", "SpeedButton18"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        // Disabled at start: enabled only while the caret is on a MAP tag.
        for (const char *name : {"EditovatImageMapu1", "SpeedButton3"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        // Working now.
        for (const char *name :
             {"Otevt1", "Openfile", "OtevtProjekt1", "Ulozit", "Savefile", "Saveall", "Zavri", "Tisk",
              "Konec1", "Kopruj1", "Kopruj2", "Vlo1", "Sma1", "VyberVe1", "PracovnPlocha1",
              "SpeedButton15", "PraconPanel1", "SpeedButton16", "Seznamznak1",
              "PipojitStylZeSouboru1", "Vlastn1", "DnenDatum1", "SyntaxeHTML1", "Aktualizace1",
              "Najt1", "Nahradit1", "Nahradit2", "SpeedButton12", "SpeedButton13", "ZmensitText1",
              "ZvetsitText1", "UpravitTagynavelkapismena1", "agyNaMal1", "Bookmark01", "Bookmark51", "Uivatelsk1",
              "Bookmark91", "ObnovovanNvrh1", "SpeedButton17", "SpeedButton21", "ZobrazitNhled1",
              "Preview", "ExternProhliee2", "Nov1", "Newfile", "UloitJakoablonu1", "ZPalety1",
              "JakpracovatsVellomy1", "SpeedButton20", "OProgramu1", "KonvertorSoubor2",
              "VytvoitImageMapu1", "SpeedButton2", "fasttable", "Fasttablesize"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
    }

    void commandState()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        // findChild<QObject *> finds either kind, and reading the "enabled" property works for
        // QAction and QToolButton alike.
        QObject *o = Form1->findChild<QObject *>(name);
        QVERIFY2(o, qPrintable(name));
        QCOMPARE(o->property("enabled").toBool(), enabled);
        // SpeedButton20's row also requires JakpracovatsVellomy1 to have the same state.
        if (name == u"SpeedButton20"_s)
            QCOMPARE(Form1->JakpracovatsVellomy1->isEnabled(), enabled);
    }

    void tableButtonsKeepTheirHints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("fasttable") << u"fasttable"_s << u"Tabulka(TABLE)"_s;
        QTest::newRow("Fasttablesize") << u"Fasttablesize"_s << u"Vložit buňky tabulky"_s;
    }

    // Both table buttons have to keep their own tooltips and sit on the "Tabulky" tab of the quick
    // bar.
    void tableButtonsKeepTheirHints()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QToolButton *b = Form1->QuickButton(name);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), hint);
        QCOMPARE(Form1->Pagecontrol2->tabText(Form1->Pagecontrol2->indexOf(b->parentWidget())),
                 u"Tabulky"_s);
    }
};

// Creates the application object and runs every private slot as a test, with init before and
// cleanup after each row.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
