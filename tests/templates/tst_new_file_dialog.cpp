// The new-file dialog, save as template and the name prompt on the real windows.
#include "app/application.h"
#include "app/f_main.h"
#include "app_core/program_dir.h"
#include "documents_ui/document_commands.h"
#include "documents/working_copy.h"
#include "editor/htmledit.h"
#include "workspace/workarea.h"
#include "preview_ui/web_browser.h"
#include "scripted_dialogs.h"
#include "settings/userconfig.h"
#include "templates/newfiledialog.h"
#include "templates/savetemplate.h"
#include "window_fixture.h"
#include "test_files.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// A template using every placeholder, the author and keywords twice on one line.
const QByteArray FullTemplate = "Plná šablona\r\n"
                                "<HTML lang=\"<*j*>\">\r\n"
                                "<META name=\"author\" content=\"<*a*>\">\r\n"
                                "<META name=\"description\" content=\"<*p*>\">\r\n"
                                "<META name=\"keywords\" content=\"<*k*>\">\r\n"
                                "<META name=\"robots\" content=\"<*r*>\">\r\n"
                                "<!-- <*a*> <*k*> -->\r\n"
                                "</HTML>";

// Runs inside dialog's modal loop; whatever the steps leave open is closed.
void WhileOpen(QDialog *dialog, std::function<void()> steps)
{
    QTimer::singleShot(0, dialog, [dialog, steps] {
        steps();
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

class TestNewFileDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowFixture> fx;

    QString templateFolder() const { return ProgramDir() + u"Sablony/"_s; }

    void writeTemplate(const QString &name, const QByteArray &bytes)
    {
        WriteFileBytes(templateFolder() + name, bytes);
    }

private slots:
    void init()
    {
        fx = std::make_unique<TWindowFixture>();
        SettingsDialog()->Filefolder->setText(fx->docDir() + u'/');
        SettingsDialog()->defaultextension->setText(u"htm"_s);
    }
    void cleanup() { fx.reset(); }

    void everyPlaceholderFilledAndTheFileOpened()
    {
        writeTemplate(u"Sablona1.vtq"_s, FullTemplate);
        NewFileDialog()->CheckBox1->setChecked(true);
        NewFileDialog()->CheckBox2->setChecked(false);
        WhileOpen(NewFileDialog(), [] {
            QCOMPARE(NewFileDialog()->ComboBox1->currentText(), u"Plná šablona"_s);
            QVERIFY(NewFileDialog()->Edit2->isEnabled());
            QVERIFY(NewFileDialog()->CheckBox1->isEnabled());
            QCOMPARE(NewFileDialog()->Edit3->text(), u"cz"_s);
            NewFileDialog()->Edit1->setText(u"nova"_s);
            NewFileDialog()->Edit2->setText(u"Jan Novák"_s);
            NewFileDialog()->Edit3->setText(u"cs"_s);
            NewFileDialog()->Edit4->setText(u"kola"_s);
            NewFileDialog()->Memo1->setPlainText(u"První řádek\nDruhý"_s);
            NewFileDialog()->Button1->click();
        });
        MainStripWindow()->Nov1->trigger();
        const QString target = fx->docDir() + u"/nova.htm"_s;
        // The template is UTF-8, so is the page.
        QCOMPARE(ReadBytes(target), (u"<HTML lang=\"cs\">\r\n"
                                     "<META name=\"author\" content=\"Jan Novák\">\r\n"
                                     "<META name=\"description\" content=\"První řádekDruhý\">\r\n"
                                     "<META name=\"keywords\" content=\"kola\">\r\n"
                                     "<META name=\"robots\" content=\"index,nofollow\">\r\n"
                                     "<!-- Jan Novák <*k*> -->\r\n"
                                     "</HTML>\r\n"_s).toUtf8());
        QVERIFY(!NewFileDialog()->isVisible());
        QCOMPARE(Docs.OpenDocCount, 1);
        QCOMPARE(DocumentPath(Docs.ActiveFile()), target);
        QCOMPARE(WorkspaceWindow()->HTMLEditor1->Line(0), u"<HTML lang=\"cs\">"_s);
        // The preview holds the template unfilled, without its description.
        QCOMPARE(ReadBytes(templateFolder() + u"aktual.htm"_s),
                 FullTemplate.mid(FullTemplate.indexOf('\n') + 1) + "\r\n");
    }

    void fieldsFollowTheTemplate()
    {
        writeTemplate(u"Sablona1.vtq"_s, "Jen jazyk\r\n<HTML lang=\"<*j*>\"><BODY></BODY></HTML>\r\n");
        writeTemplate(u"Sablona2.vtq"_s, FullTemplate);
        NewFileDialog()->Prepare();
        QCOMPARE(NewFileDialog()->ComboBox1->count(), 2);
        QCOMPARE(NewFileDialog()->TemplateFiles, (QStringList{u"Sablona1.vtq"_s, u"Sablona2.vtq"_s}));
        QVERIFY(NewFileDialog()->Edit3->isEnabled());
        QVERIFY(!NewFileDialog()->Edit2->isEnabled());
        QCOMPARE(NewFileDialog()->Edit2->text(), u"Nedostupné v této šabloně"_s);
        QCOMPARE(NewFileDialog()->Edit4->text(), u"Nedostupné v této šabloně"_s);
        QCOMPARE(NewFileDialog()->Memo1->toPlainText(), u"Nedostupné v této šabloně"_s);
        QVERIFY(!NewFileDialog()->Memo1->isEnabled());
        QVERIFY(!NewFileDialog()->CheckBox1->isEnabled());
        QVERIFY(!NewFileDialog()->CheckBox2->isEnabled());
        QVERIFY(NewFileDialog()->Memo2->toPlainText().contains(u"<*j*>"_s));

        NewFileDialog()->ComboBox1->setCurrentIndex(1);
        NewFileDialog()->ComboBox1Change();
        QVERIFY(NewFileDialog()->Edit2->isEnabled());
        QCOMPARE(NewFileDialog()->Edit2->text(), QString());
        QVERIFY(NewFileDialog()->CheckBox2->isEnabled());

        // Nothing of the unavailable text reaches the file.
        NewFileDialog()->ComboBox1->setCurrentIndex(0);
        NewFileDialog()->ComboBox1Change();
        NewFileDialog()->Edit1->setText(fx->docDir() + u"/jazyk.htm"_s);
        NewFileDialog()->Button1Click();
        QCOMPARE(ReadBytes(fx->docDir() + u"/jazyk.htm"_s), QByteArray("<HTML lang=\"cz\"><BODY></BODY></HTML>\r\n"));
    }

    void fileNameRules()
    {
        writeTemplate(u"Sablona1.vtq"_s, "x\r\n<P></P>\r\n");
        NewFileDialog()->Prepare();
        // Empty: a message, nothing else.
        NewFileDialog()->Button1Click();
        QCOMPARE(fx->dialogs->asked, (QStringList{u"info: Musíte zadat název souboru!"_s}));
        QCOMPARE(Docs.OpenDocCount, 0);

        // A folder given without its closing separator still counts as the folder.
        SettingsDialog()->Filefolder->setText(fx->docDir());
        NewFileDialog()->Edit1->setText(u"index"_s);
        NewFileDialog()->Button1Click();
        QCOMPARE(ReadBytes(fx->docDir() + u"/index.htm"_s), QByteArray("<P></P>\r\n"));

        // An extension given is kept; a folder given is used as it stands.
        QDir(fx->docDir()).mkdir(u"sub"_s);
        NewFileDialog()->Edit1->setText(fx->docDir() + u"/sub/skript.php"_s);
        NewFileDialog()->Button1Click();
        QVERIFY(QFileInfo::exists(fx->docDir() + u"/sub/skript.php"_s));
        QCOMPARE(Docs.OpenDocCount, 2);
    }

    void anExistingFileIsReplacedOnlyOnYes()
    {
        writeTemplate(u"Sablona1.vtq"_s, "x\r\nnew\r\n");
        const QString target = fx->writeDoc(u"old.htm"_s, "old\r\n");
        NewFileDialog()->Prepare();
        NewFileDialog()->Edit1->setText(target);
        fx->dialogs->answers = {TAnswer::No};
        NewFileDialog()->Button1Click();
        QCOMPARE(fx->dialogs->asked.last(), u"confirm: Soubor již existuje.Přepsat?"_s);
        QCOMPARE(ReadBytes(target), QByteArray("old\r\n"));
        QCOMPARE(Docs.OpenDocCount, 0);
        fx->dialogs->answers = {TAnswer::Yes};
        NewFileDialog()->Button1Click();
        QCOMPARE(ReadBytes(target), QByteArray("new\r\n"));
        QCOMPARE(Docs.OpenDocCount, 1);

        // The open document's file is not written under it.
        fx->dialogs->asked.clear();
        NewFileDialog()->Prepare();
        NewFileDialog()->Edit1->setText(target);
        NewFileDialog()->Button1Click();
        QVERIFY(fx->dialogs->asked.value(0).startsWith(u"info: Soubor "_s));
        QCOMPARE(Docs.OpenDocCount, 1);
    }

    void browseTakesTheFilterExtension()
    {
        writeTemplate(u"Sablona1.vtq"_s, "x\r\ny\r\n");
        NewFileDialog()->Prepare();
        fx->dialogs->saveAnswers = {TSaveChoice{fx->docDir() + u"/skript"_s, 2}};
        NewFileDialog()->Button4->click();
        QCOMPARE(fx->dialogs->requests.last().title, u"Vytvořit Soubor"_s);
        QCOMPARE(fx->dialogs->requests.last().initialDir, fx->docDir() + u'/');
        QCOMPARE(NewFileDialog()->Edit1->text(), fx->docDir() + u"/skript.php"_s);
    }

    void withoutTemplatesNothingIsCreated()
    {
        NewFileDialog()->Prepare();
        QCOMPARE(NewFileDialog()->ComboBox1->count(), 0);
        NewFileDialog()->Edit1->setText(u"a"_s);
        NewFileDialog()->Button1Click();
        QCOMPARE(fx->dialogs->asked.size(), 1);
        QVERIFY(fx->dialogs->asked[0].startsWith(u"info: "_s));
        QVERIFY(!QFileInfo::exists(fx->docDir() + u"/a.htm"_s));
    }

    void previewShowsTheTemplateInTheBrowser()
    {
        writeTemplate(u"Sablona1.vtq"_s, "Náhled\r\n<HTML><BODY><P>Ukázka <*a*></P></BODY></HTML>\r\n");
        WhileOpen(NewFileDialog(), [] {
            NewFileDialog()->PageControl1->setCurrentIndex(1);
            QWebEngineView *view = NewFileDialog()->WebBrowser1->View();
            QVERIFY(view);
            QCOMPARE(NewFileDialog()->WebBrowser1->LocalPath(), TForm4::PreviewPath());
            // The answer may come after this step: it writes into shared storage.
            auto shown = std::make_shared<QString>();
            QTRY_VERIFY_WITH_TIMEOUT((view->page()->toPlainText([shown](const QString &t) { *shown = t; }),
                                      shown->contains(u"Ukázka"_s)),
                                     60000);
        });
        MainStripWindow()->Nov1->trigger();
    }

    // Every shipped template makes a page with all its placeholders filled.
    void shippedTemplatesFillCompletely()
    {
        const QString shipped = QStringLiteral(TEST_DATA_DIR "/../../data/Sablony");
        const QStringList files = QDir(shipped).entryList({u"*.vtq"_s}, QDir::Files);
        QVERIFY(files.size() >= 6);
        QDir().mkpath(templateFolder());
        for (const QString &f : files)
            QVERIFY(QFile::copy(shipped + u'/' + f, templateFolder() + f));
        NewFileDialog()->Prepare();
        QCOMPARE(NewFileDialog()->ComboBox1->count(), files.size());
        for (int i = 0; i < NewFileDialog()->ComboBox1->count(); ++i) {
            NewFileDialog()->ComboBox1->setCurrentIndex(i);
            NewFileDialog()->ComboBox1Change();
            QVERIFY2(!NewFileDialog()->ComboBox1->currentText().isEmpty(), qPrintable(NewFileDialog()->TemplateFiles[i]));
            for (QLineEdit *e : {NewFileDialog()->Edit2, NewFileDialog()->Edit3, NewFileDialog()->Edit4})
                QVERIFY2(e->isEnabled(), qPrintable(NewFileDialog()->TemplateFiles[i]));
            NewFileDialog()->Edit2->setText(u"Jana Dvořáková"_s);
            NewFileDialog()->Edit4->setText(u"klíč"_s);
            NewFileDialog()->Memo1->setPlainText(u"Popis"_s);
            const QString target = fx->docDir() + QStringLiteral("/stranka%1.htm").arg(i);
            NewFileDialog()->Edit1->setText(target);
            NewFileDialog()->Button1Click();
            QCOMPARE(DocumentPath(Docs.ActiveFile()), target);
            const QString text = WorkspaceWindow()->HTMLEditor1->Text();
            QVERIFY2(!text.contains(u"<*"_s), qPrintable(NewFileDialog()->TemplateFiles[i]));
            QVERIFY2(text.contains(u"Jana Dvořáková"_s), qPrintable(text));
            QVERIFY2(text.contains(u"index,follow"_s) || !NewFileDialog()->CheckBox1->isEnabled(), qPrintable(text));
        }
    }

    void saveAsTemplateTakesTheEditorsText()
    {
        writeTemplate(u"Sablona1.vtq"_s, "a\r\n");
        writeTemplate(u"Sablona3.vtq"_s, "c\r\n");
        const QString doc = fx->writeDoc(u"page.htm"_s, "<P>disk</P>\r\n");
        OpenDocument(doc);
        WorkspaceWindow()->HTMLEditor1->SetText(u"<P>edited <*a*></P>\r\n<BR>"_s); // unsaved
        WhileOpen(NamePrompt(), [] {
            QCOMPARE(NamePrompt()->Label1->text(), u"Popis Šablony:"_s);
            QCOMPARE(NamePrompt()->windowTitle(), u"Uložit Šablonu"_s);
            QCOMPARE(NamePrompt()->Edit2->text(), QString());
            NamePrompt()->Edit2->setText(u"Moje šablona"_s);
            NamePrompt()->Button1->click();
        });
        MainStripWindow()->UloitJakoablonu1->trigger();
        QVERIFY(!NamePrompt()->isVisible());
        // Two templates: the number would be 3, which is taken.
        QCOMPARE(ReadBytes(templateFolder() + u"Sablona3.vtq"_s), QByteArray("c\r\n"));
        QCOMPARE(ReadBytes(templateFolder() + u"Sablona4.vtq"_s),
                 QByteArray("Moje \x9a\x61\x62lona\r\n<P>edited <*a*></P>\r\n<BR>\r\n"));
        QCOMPARE(ReadBytes(doc), QByteArray("<P>disk</P>\r\n"));
        // Listed at the next opening.
        NewFileDialog()->Prepare();
        QVERIFY(NewFileDialog()->TemplateFiles.contains(u"Sablona4.vtq"_s));
    }

    void saveAsTemplateStornoAndNoDocument()
    {
        // No document: no prompt.
        bool shown = false;
        WhileOpen(NamePrompt(), [&] { shown = NamePrompt()->isVisible(); });
        MainStripWindow()->UloitJakoablonu1->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!shown);

        OpenDocument(fx->writeDoc(u"p.htm"_s, "x\r\n"));
        WhileOpen(NamePrompt(), [] {
            NamePrompt()->Edit2->setText(u"nic"_s);
            NamePrompt()->Button2->click();
        });
        MainStripWindow()->UloitJakoablonu1->trigger();
        QVERIFY(!QDir(templateFolder()).exists() || QDir(templateFolder()).entryList({u"*.vtq"_s}).isEmpty());

        // An empty description gives an empty first line.
        WhileOpen(NamePrompt(), [] { NamePrompt()->Button1->click(); });
        MainStripWindow()->UloitJakoablonu1->trigger();
        QCOMPARE(ReadBytes(templateFolder() + u"Sablona1.vtq"_s), QByteArray("\r\nx\r\n"));
    }

    void folderPrompt()
    {
        NamePrompt()->setWindowTitle(u"Vytvořit Paletu"_s);
        QStringList created;
        WhileOpen(NamePrompt(), [&] {
            QCOMPARE(NamePrompt()->Label1->text(), u"Název Adresáře:"_s);
            NamePrompt()->Button1->click(); // empty: nothing, stays open
            QVERIFY(NamePrompt()->isVisible());
            NamePrompt()->Edit2->setText(u"obrazky"_s);
            NamePrompt()->Button1->click();
        });
        const bool done = NamePrompt()->RunFolderPrompt([&](const QString &name) { created << name; });
        QVERIFY(done);
        QCOMPARE(created, QStringList{u"obrazky"_s});
        QCOMPARE(NamePrompt()->windowTitle(), u"Vytvořit Paletu"_s); // the caption it had last

        WhileOpen(NamePrompt(), [] { NamePrompt()->Button2->click(); });
        QVERIFY(!NamePrompt()->RunFolderPrompt([&](const QString &name) { created << name; }));
        QCOMPARE(created.size(), 1);
    }
};

QTEST_MAIN(TestNewFileDialog)
#include "tst_new_file_dialog.moc"
