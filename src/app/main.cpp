// Vellomy: an editor for hand-written web pages.
#include "app/application.h"
#include "shell/dialogs.h"
#include "app_core/program_dir.h"
#include "app_core/qt_translations.h"
#include "app/single_instance.h"
#include "app_core/user_data.h"
#include "app/vellomy_application.h"
#include "preview_ui/web_browser.h"

#include <QDir>
#include <QFileInfo>


int main(int argc, char *argv[])
{
    // The web engine's OpenGL context is made when the web module is first
    // loaded (web_view_module.h), not at start as Qt::AA_ShareOpenGLContexts
    // would: a session that shows no page never pays for it.
    PrepareWebEngineEnvironment();
    // Window placement needs X11; Wayland gives clients no say in it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qgetenv("XDG_SESSION_TYPE") == "wayland")
        qputenv("QT_QPA_PLATFORM", "xcb");

    TVellomyApplication app(argc, argv);
    // Qt's own dialogs and the system's error texts in the program's language.
    InstallQtTranslations();
    const QStringList arguments = app.arguments().mid(1);

    // A program already running on this display takes the files (or, with
    // none, just comes to the front); this start then ends.
    QStringList absolute;
    for (const QString &arg : arguments)
        absolute << QFileInfo(arg).absoluteFilePath();
    TInstanceServer instance;
    switch (instance.Start(InstanceServerName(ProgramDir()), absolute)) {
    case THandOff::Delivered:
        return 0;
    case THandOff::Failed:
        Dialogs().Information(QStringLiteral("Vellomy už běží, ale neodpovídá. Soubory se neotevřely."));
        return 1;
    case THandOff::NoInstance:
        break;
    }

    QStringList dataProblems;
    if (!app.ShippedData().isEmpty()) {
        if (ProgramDir() == app.ShippedData() + u'/')
            dataProblems << QStringLiteral("Složku %1 se nepodařilo vytvořit; nastavení se neuloží.")
                                .arg(QDir::toNativeSeparators(UserDataDir()));
        else
            dataProblems = SyncUserData(app.ShippedData(), UserDataDir());
    }

    CreateWindows();
    if (!dataProblems.isEmpty())
        Dialogs().Information(QStringLiteral("Data programu nejsou úplná:\n") + dataProblems.join(u'\n'));
    StartSession(arguments);
    instance.SetReady([](const QStringList &paths) {
        OpenCommandLine(paths);
        RaiseProgram();
    });
    return app.exec();
}
