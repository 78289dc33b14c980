#include "app/application.h"
#include "editor/workspace_access.h"

#include "shell/dialogs.h"
#include "shell/program_windows.h"
#include "app/f_main.h"
#include "app/faboutvellomy.h"
#include "help/help_form.h"
#include "app/session_wiring.h"
#include "app/find_in_files_wiring.h"
#include "app/single_window.h"
#include "app/startup_splash.h"
#include "app/dialog_placement.h"
#include "app/window_placement.h"
#include "app/workspace_wiring.h"
#include "assistant_ui/codeassistant.h"
#include "colours_ui/edit_palette.h"
#include "colours_ui/palette.h"
#include "conversion_ui/fileconvertor.h"
#include "documents_ui/document_commands.h"
#include "documents/history.h"
#include "documents_ui/project_commands.h"
#include "documents_ui/project.h"
#include "workspace/workarea.h"
#include "io/io_error.h"
#include "imagemap/imagemap_commands.h"
#include "imagemap/imagemapcreate.h"
#include "imagemap/imagemapedit.h"
#include "inspector_ui/taginsp_panel.h"
#include "markup_ui/insert_tag_program.h"
#include "markup_ui/tablesize.h"
#include "preview_ui/externalbrowsers.h"
#include "preview/php_server.h"
#include "preview_ui/refreshable_preview.h"
#include "settings/load_config.h"
#include "settings/settings_reader.h"
#include "settings/shortcuts.h"
#include "settings/userconfig.h"
#include "settings/window_settings.h"
#include "templates/newfiledialog.h"
#include "templates/savetemplate.h"
#include "translator/html_translator.h"
#include "workpanel/file_manager.h"
#include "workpanel/workpanel.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>

namespace {

// The windows, set only by CreateWindows and DestroyWindows; the rest of the
// program reaches them through the accessors below.
TForm1 *Form1 = nullptr;
TForm14 *Form14 = nullptr;
TCodeassistant *Codeassistant = nullptr;
TAboutVellomy *AboutVellomy = nullptr;
TForm3 *Form3 = nullptr;
TForm2 *Form2 = nullptr;
TFHelpForm *FHelpForm = nullptr;
TFFileConvertor *FFileConvertor = nullptr;
TForm4 *Form4 = nullptr;
TForm5 *Form5 = nullptr;
TForm6 *Form6 = nullptr;
TForm7 *Form7 = nullptr;
TForm8 *Form8 = nullptr;
TForm9 *Form9 = nullptr;
TForm10 *Form10 = nullptr;
TFNewMap *FNewMap = nullptr;
TFMapcreate *FMapcreate = nullptr;
TForm13 *Form13 = nullptr;

QStringList &Order()
{
    static QStringList order;
    return order;
}

// The main strip and the placement, as the windows below them reach them.
class TProgramWiring final : public TProgramWindows
{
public:
    QWidget *MainStrip() override
    {
        return Form1;
    }
    void SetMapEditingEnabled(bool enabled) override
    {
        if (Form1 && Form1->EditovatImageMapu1)
            Form1->EditovatImageMapu1->setEnabled(enabled);
    }
    void SetRefreshablePreviewChecked(bool checked) override
    {
        if (Form1 && Form1->ObnovovanNvrh1)
            Form1->ObnovovanNvrh1->setChecked(checked);
    }
    void PlaceWindowsWithPreview(bool withPreview) override
    {
        ::PlaceWindowsWithPreview(withPreview);
    }
};

TProgramWiring &Wiring()
{
    static TProgramWiring wiring;
    return wiring;
}

template<typename T>
T *Create(T *&slot, const char *name, int gauge = -1)
{
    slot = new T;
    Order() << QString::fromLatin1(name);
    if (gauge >= 0 && Form14) {
        Form14->Gauge1->setValue(gauge);
        // The gauge alone: the picture and texts do not change between steps.
        Form14->Gauge1->repaint();
    }
    return slot;
}

} // namespace

// Each window's instance as the code beside it reaches it: the pointers stay
// here, in the start of the program, which makes and deletes the windows.
TForm1 *MainStripWindow()
{
    return Form1;
}

TForm14 *SplashWindow()
{
    return Form14;
}

TAboutVellomy *AboutBox()
{
    return AboutVellomy;
}

TForm13 *SettingsDialog()
{
    return Form13;
}

void UseLoneSettingsDialog(TForm13 *dialog)
{
    Form13 = dialog;
}

TCodeassistant *CodeAssistantPopup()
{
    return Codeassistant;
}

TForm3 *WorkPanel()
{
    return Form3;
}

TForm2 *WorkspaceWindow()
{
    return Form2;
}

TFHelpForm *HelpWindow()
{
    return FHelpForm;
}

TForm4 *NewFileDialog()
{
    return Form4;
}

TForm5 *NamePrompt()
{
    return Form5;
}

TForm6 *TablePicker()
{
    return Form6;
}

TForm7 *ExternalBrowsersWindow()
{
    return Form7;
}

TForm8 *RefreshablePreview()
{
    return Form8;
}

TForm9 *PaletteWindow()
{
    return Form9;
}

TForm10 *PaletteEditor()
{
    return Form10;
}

TFNewMap *NewMapDialog()
{
    return FNewMap;
}

TFMapcreate *MapEditor()
{
    return FMapcreate;
}

TFFileConvertor *FileConvertor()
{
    return FFileConvertor;
}

void CreateWindows()
{
    InstallDocumentWindows();
    Order().clear();
    Create(Form1, "TForm1");
    SetProgramWindows(&Wiring());
    CurrentProject = TProjekt{};
    LoadHistory();
    Create(Form14, "TForm14");
    Create(Codeassistant, "TCodeassistant");
    Form14->repaint();
    Form14->Gauge1->setRange(0, 15);
    Create(AboutVellomy, "TAboutVellomy", 1);
    Create(Form3, "TForm3", 2);
    Create(Form2, "TForm2", 3);
    SetWorkspace(Form2);
    Create(FHelpForm, "TFHelpForm", 4);
    Create(FFileConvertor, "TFFileConvertor", 5);
    Create(Form4, "TForm4", 6);
    Create(Form5, "TForm5", 7);
    Create(Form6, "TForm6", 8);
    Create(Form7, "TForm7", 9);
    Create(Form8, "TForm8", 10);
    Create(Form9, "TForm9", 11);
    Create(Form10, "TForm10", 12);
    Create(FNewMap, "TFNewMap", 13);
    Create(FMapcreate, "TFMapcreate", 14);
    Create(Form13, "TForm13", 15);
    ConnectSessionToWindows();
    // The palette's colour for the shown editor goes in as a tag insertion.
    QObject::connect(Form9, &TForm9::ColourForPage, Form9,
                     [](const QString &text) { InsertTag(text, QString(), 0); });
    // Its other targets, and the inspector's map rows, go to the windows that asked.
    QObject::connect(Form9, &TForm9::ColourForInspector, Form3->Inspector, &TTagInspector::ApplyPaletteColour);
    QObject::connect(Form9, &TForm9::ColourForTranslator, Form2, [](const QString &target, const QString &text) {
        if (THTMLTranslator *translator = Form2->BuiltTranslator())
            translator->ApplyColour(target, text);
    });
    QObject::connect(Form3->Inspector, &TTagInspector::MapEditRequested, Form3->Inspector, &OpenMapEditor);
    // The workspace's partners: the code assistant, the table picker, the preview, the checks.
    ConnectWorkspace(Form2, Form3, Codeassistant, Form6, Form8);
    ApplyShortcuts();

    // The workspace exists only now: the main window's undo command follows
    // its history from here on.
    QObject::connect(Form1->Zpt1, &QAction::triggered, Form2, [] { Form2->Zpt1Click(); });
    QObject::connect(Form2, &TForm2::UndoAvailable, Form1->Zpt1, &QAction::setEnabled);

    // Find in files and the name prompt's users get the other windows they need here, once.
    ConnectFindInFiles(Form2, Form3);
    Form9->SetNamePrompt(Form5);
    Form3->FileManager->AskFolderName = []() -> std::optional<QString> {
        std::optional<QString> chosen;
        if (Form5)
            Form5->RunFolderPrompt([&chosen](const QString &name) { chosen = name; });
        return chosen;
    };

    // The setting "Jedno okno" applies at once, once its command has returned.
    QObject::connect(Form13, &TForm13::EditApplied, Form13,
                     [] { ApplySingleWindowSetting(SingleWindowChecked(Form13)); });
    if (SingleWindowAtStart()) {
        SetSingleWindow(true);
    } else {
        Form1->show();
        Form2->show();
        Form3->show();
        PlaceWindows();
    }
    FollowWindowFrames();
    CentreDialogsOnTheirWindows();
    Form14->hide();
}

void StartSession(const QStringList &arguments)
{
    // The first run (no settings written yet) fills an empty browser list
    // with the browsers this machine has.
    FillBrowserListOnFirstStart(!QFileInfo::exists(ConfigPath()));
    try {
        LoadConfig();
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Nastavení se nepodařilo načíst, platí výchozí hodnoty."), e);
    }
    // Reopen the last project or file, only when the command line is empty.
    if (arguments.isEmpty() && UserSettings::OpenLastProject()) {
        if (History.ProjectCount >= 1 && LastOpenType == QStringLiteral("projekt")
            && QFileInfo(History.Items[1]).isFile())
            OpenProject(History.Items[1]);
        else if (History.FileCount >= 1 && QFileInfo(History.Items[5]).isFile())
            OpenDocument(History.Items[5]);
    }
    OpenCommandLine(arguments);
}

void OpenCommandLine(const QStringList &arguments)
{
    for (const QString &arg : arguments) {
        const QFileInfo info(arg);
        if (!info.isFile())
            continue;
        const QString name = info.fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString ext = dot < 0 ? QString() : name.mid(dot);
        // A project replaces everything opened so far and ends the list.
        if (ext == QStringLiteral(".vpq")) {
            OpenProject(arg);
            break;
        }
        OpenDocument(arg);
    }
}

void RaiseProgram()
{
    for (QWidget *part : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form3),
                          static_cast<QWidget *>(Form2)}) {
        if (!part)
            continue;
        // In the one window the parts come up with it.
        QWidget *w = part->window();
        if (w->isMinimized())
            w->showNormal();
        w->show();
        w->raise();
    }
    if (Form2)
        Form2->activateWindow();
}

void DestroyWindows()
{
    StopFollowingWindowFrames();
    // Working copies belong to open documents only; a test that ends with
    // documents open must not leave them behind.
    delete Form13;
    PhpServers().StopAll(); // the PHP preview's servers end with the windows
    delete FMapcreate;
    delete FNewMap;
    delete Form10;
    delete Form9;
    delete Form8;
    delete Form7;
    delete Form6;
    delete Form5;
    delete Form4;
    delete FFileConvertor;
    delete FHelpForm;
    SetWorkspace(nullptr);
    DisconnectFindInFiles();
    delete Form2;
    delete Form3;
    delete AboutVellomy;
    delete Codeassistant;
    delete Form14;
    SetProgramWindows(nullptr);
    delete Form1;
    Form13 = nullptr;
    FMapcreate = nullptr;
    FNewMap = nullptr;
    Form10 = nullptr;
    Form9 = nullptr;
    Form8 = nullptr;
    Form7 = nullptr;
    Form6 = nullptr;
    Form5 = nullptr;
    Form4 = nullptr;
    FFileConvertor = nullptr;
    FHelpForm = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    AboutVellomy = nullptr;
    Codeassistant = nullptr;
    Form14 = nullptr;
    Form1 = nullptr;
    DestroySingleWindow(); // emptied of its parts above
    RemoveDocumentWindows();
    DocumentSession().SetLoading(false);
    DocumentSession().Reset();
    GridUpdating = false;
    CurrentProject = TProjekt{};
    History = Thistorie{};
}

QStringList CreationOrder()
{
    return Order();
}
