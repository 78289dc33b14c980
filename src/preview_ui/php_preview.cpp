/*
 * Connects the editor's open PHP documents to the PHP built-in servers kept by PhpServers. Resolve
 * finds or starts the server for the document's root folder, gives it the map of open PHP pages to
 * their working copies and waits until those copies are written. It then returns the page URL or,
 * when no server runs, an error page that includes the source. DocumentsChanged passes Retain the
 * roots still needed, together with the new page map. Both functions refresh a status bar note
 * naming the PHP version that serves the active page.
 */
#include "preview_ui/php_preview.h"

#include "shell/dialogs.h"
#include "io/text_file.h"
#include "documents_ui/document_commands.h"
#include "documents_ui/project.h"
#include "documents/working_copy.h"
#include "documents/working_copy_writer.h"
#include "io/io_error.h"
#include "editor/workspace_access.h"
#include "preview/preview_pages.h"
#include "settings/settings_reader.h"

#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QStatusBar>

namespace {

bool IsWorkingCopy(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // A working copy is "~$" + name + "~" with at least one character of name, so "~$~" is not
    // one.
    return name.size() > 3 && name.startsWith(QStringLiteral("~$")) && name.endsWith(u'~');
}

QString DocumentOf(const QString &path)
{
    return IsWorkingCopy(path) ? DocumentPath(path) : path;
}

QString ProjectFile()
{
    return CurrentProject.IsOpen ? CurrentProject.Path : QString();
}

// The open PHP documents and their working copies.
QMap<QString, QString> OpenPages()
{
    QMap<QString, QString> pages;
    // Open files are numbered from 1 to OpenDocCount. Keys are document paths and values are their
    // working copies, for PHP documents only.
    for (int i = 1; i <= Docs.OpenDocCount; ++i) {
        const QString doc = DocumentPath(Docs.OpenFiles[i]);
        if (PreviewKindOf(doc) == TPreviewKind::Php)
            pages.insert(doc, Docs.OpenFiles[i]);
    }
    return pages;
}

QString SourceText(const QString &path)
{
    try {
        return TextFile::ReadJoined(path).text;
    } catch (const EInOutError &e) {
        // A read failure still gives text for the error page: the system's message in brackets.
        return QStringLiteral("(Soubor nelze přečíst: ") + e.systemMessage() + u')';
    }
}

// Beside the editor's own panels; made the first time it is needed.
QLabel *Note()
{
    if (!Workspace() || !Workspace()->StatusBarWidget())
        return nullptr;
    // The label is looked up by its object name, so only one is ever added to the status bar.
    auto *note = Workspace()->StatusBarWidget()->findChild<QLabel *>(QStringLiteral("PhpStatusNote"));
    if (!note) {
        note = new QLabel(Workspace()->StatusBarWidget());
        note->setObjectName(QStringLiteral("PhpStatusNote"));
        note->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        note->hide();
        Workspace()->StatusBarWidget()->addPermanentWidget(note);
    }
    return note;
}

void UpdateNote()
{
    QLabel *note = Note();
    if (!note)
        return;
    const TPhpServer *server = nullptr;
    if (Docs.HasDocuments()) {
        const QString doc = DocumentPath(Docs.ActiveFile());
        if (PreviewKindOf(doc) == TPreviewKind::Php) {
            server = PhpServers().Find(PhpRootFor(doc, ProjectFile(), PhpPreview::Settings().projectRoot));
            // The note shows only while the active document is PHP and the server for its root is
            // running; otherwise it is hidden.
            if (server && !server->IsRunning())
                server = nullptr;
        }
    }
    if (!server) {
        note->hide();
        return;
    }
    note->setText(QStringLiteral("Náhled běží přes PHP %1").arg(server->Version()));
    note->setToolTip(QStringLiteral("Vestavěný server PHP na 127.0.0.1:%1, kořenová složka %2")
                         .arg(server->Port())
                         .arg(server->Root()));
    note->setAccessibleName(note->text());
    note->show();
}

} // namespace

namespace PhpPreview {

TPhpSettings Settings()
{
    return UserSettings::Php();
}

TAnswer Resolve(const QString &path)
{
    const QString doc = DocumentOf(path);
    const TPhpSettings settings = Settings();
    TPhpFailure failure = TPhpFailure::None;
    QString output;
    // Ensure fills in failure and output when it gives no server. The root depends on the open
    // project and on projectRoot.
    TPhpServer *server = PhpServers().Ensure(PhpRootFor(doc, ProjectFile(), settings.projectRoot), settings,
                                            &failure, &output);
    TAnswer answer;
    // Still being written after a switch, or a big page's journal to fold
    // in: the server or the page shown without it reads the copy whole.
    if (IsWorkingCopy(path))
        WorkingCopyWriter::Wait(path);
    if (server) {
        const QMap<QString, QString> pages = OpenPages();
        server->SetPages(pages);
        // The server reads the other open pages' copies too (includes): whole.
        for (const QString &wc : pages)
            WorkingCopyWriter::Wait(wc);
        answer.url = server->UrlFor(doc);
    } else {
        const QString name = QFileInfo(doc).fileName();
        const QString source = SourceText(path);
        answer.reason = output;
        // NotInstalled gets the install advice, and every other failure shows PHP's output. The
        // source is read from path, which is the working copy when one is given, and the name is
        // taken from the document.
        answer.page = failure == TPhpFailure::NotInstalled
                          ? PreviewPages::NoPhp(name, settings.program, output, source)
                          : PreviewPages::PhpFailed(name, settings.program, output, source);
    }
    UpdateNote();
    return answer;
}

void DocumentsChanged()
{
    const bool projectRoot = Settings().projectRoot;
    const QMap<QString, QString> pages = OpenPages();
    QStringList roots;
    for (auto it = pages.begin(); it != pages.end(); ++it)
        roots << PhpRootFor(it.key(), ProjectFile(), projectRoot);
    PhpServers().Retain(roots);
    // Every remaining server gets the whole page map, not only the pages under its own root.
    for (TPhpServer *server : PhpServers().All())
        server->SetPages(pages);
    UpdateNote();
}

QString ExternalTarget(const QString &workingCopy)
{
    // A non-PHP document goes to the browser as its working copy path, unchanged.
    if (PreviewKindOf(DocumentPath(workingCopy)) != TPreviewKind::Php)
        return workingCopy;
    const TAnswer answer = Resolve(workingCopy);
    if (answer.url.isValid())
        return answer.url.toString(QUrl::FullyEncoded);
    // The failure is reported here with its reason, and the empty result tells StartBrowser to
    // stop.
    const TPhpSettings settings = Settings();
    Dialogs().Information(QStringLiteral("Stránku PHP nelze předat prohlížeči: server PHP (program %1) se "
                                         "nepodařilo spustit. Není-li PHP nainstalováno, nainstalujte balíček "
                                         "php-cli; jinak zkontrolujte nastavení na kartě PHP.\n\n%2")
                              .arg(settings.program, answer.reason));
    return {};
}

} // namespace PhpPreview
