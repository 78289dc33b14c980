/*
 * A floating tool window (TForm8) holds one TWebBrowser showing the active document's working
 * copy. ScheduleRefresh restarts a single-shot timer, and only its timeout writes the working copy
 * through the workspace and reloads the browser. Showing the window navigates to the active file.
 * Closing the window, or toggling it with ObnovovanNvrh1Click, updates the menu check and the
 * workspace's placement. PreviewFollowActiveDocument keeps both this window and the workspace's
 * own preview browser on the active document, and blanks them when none is open.
 */
#include "preview_ui/refreshable_preview.h"
#include "editor/source_editors.h"

#include "shell/program_windows.h"
#include "documents_ui/document_commands.h"
#include "editor/htmledit.h"
#include "io/io_error.h"
#include "editor/workspace_access.h"
#include "preview_ui/php_preview.h"
#include "preview_ui/web_browser.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each ScheduleRefresh restarts this wait, so keystrokes 100 ms apart keep postponing the write
// and reload until a 250 ms pause.
constexpr int kRefreshDelayMs = 250;

// A write failure is reported rather than thrown, so the editor's viewport is still repainted
// after every show or hide.
void AfterToggle()
{
    if (Docs.HasDocuments()) {
        try {
            Workspace()->Ulozsoubor(Docs.ActiveFile());
        } catch (const EInOutError &e) {
            ReportIoError(QStringLiteral("Pracovní kopii se nepodařilo zapsat."), e);
        }
    }
    PageEditor()->viewport()->update();
}

} // namespace

TForm8::TForm8(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Obnovovaný Náhled"));
    setAccessibleName(windowTitle());
    resize(705, 296);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = new TWebBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1);
    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(kRefreshDelayMs);
    connect(m_refresh, &QTimer::timeout, this, &TForm8::RefreshNow);
}

void TForm8::ScheduleRefresh()
{
    m_refresh->start();
}

void TForm8::RefreshNow()
{
    // A direct call cancels any pending timeout, so one refresh is not followed by a second 250 ms
    // later.
    m_refresh->stop();
    // A hidden window or an empty workspace writes nothing, and nothing is rescheduled; the next
    // showEvent navigates afresh instead.
    if (!isVisible() || !Docs.HasDocuments())
        return;
    try {
        Workspace()->Ulozsoubor(Docs.ActiveFile());
    } catch (const EInOutError &e) {
        ReportIoError(QStringLiteral("Pracovní kopii se nepodařilo zapsat."), e);
        // After a failed write the browser keeps the page it has rather than reloading the old
        // copy.
        return;
    }
    WebBrowser1->Refresh();
}

void TForm8::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Navigating on every show picks up edits that RefreshNow skipped while the window was hidden.
    if (Docs.HasDocuments())
        WebBrowser1->Navigate(Docs.ActiveFile());
}

void TForm8::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_refresh->stop();
    // Only touches the menu and layout while the program windows exist.
    if (ProgramWindows()) {
        ProgramWindows()->SetRefreshablePreviewChecked(false);
        ProgramWindows()->PlaceWindowsWithPreview(false);
    }
    if (Workspace())
        PageEditor()->viewport()->update();
}

void ObnovovanNvrh1Click()
{
    // The same window state that closeEvent sets, reached here by hiding rather than closing.
    if (RefreshablePreview()->isVisible()) {
        RefreshablePreview()->hide();
        ProgramWindows()->SetRefreshablePreviewChecked(false);
        ProgramWindows()->PlaceWindowsWithPreview(false);
    } else {
        RefreshablePreview()->show();
        ProgramWindows()->PlaceWindowsWithPreview(true);
        ProgramWindows()->SetRefreshablePreviewChecked(true);
    }
    AfterToggle();
}

void PreviewFollowActiveDocument()
{
    PhpPreview::DocumentsChanged();
    // With no document open the previews show nothing rather than the page of
    // a document already closed.
    if (RefreshablePreview() && RefreshablePreview()->isVisible())
        RefreshablePreview()->WebBrowser1->Navigate(Docs.HasDocuments() ? Docs.ActiveFile() : QStringLiteral("about:blank"));
    // With documents open the workspace preview is left alone; only an empty workspace blanks it.
    if (!Docs.HasDocuments() && Workspace() && Workspace()->PreviewBrowser())
        Workspace()->PreviewBrowser()->Navigate(QStringLiteral("about:blank"));
}
