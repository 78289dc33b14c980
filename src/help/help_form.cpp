/*
 * Builds the fixed-size, always-on-top help window around an embedded browser and centers it once
 * on the primary screen. The free functions at the end reach the window through HelpWindow() and
 * do nothing when it returns null.
 */
#include "help/help_form.h"

#include "app_core/program_dir.h"
#include "preview_ui/web_browser.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TFHelpForm::TFHelpForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FHelpForm"));
    setWindowTitle(QStringLiteral("Nápověda"));
    setAccessibleName(windowTitle());
    setModal(false);
    setFixedSize(529, 553);

    WebBrowser1 = new TWebBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TFHelpForm::ShowHelpPage(const QString &page)
{
    show();
    raise();
    activateWindow();
    // The page is appended to the help folder as written, so a relative path with a subfolder is
    // taken as given.
    WebBrowser1->Navigate(ProgramDir() + QStringLiteral("Help/Vellomyhelp/") + page);
}

void JakpracovatsVellomy1Click()
{
    if (HelpWindow())
        HelpWindow()->ShowHelpPage();
}

void ShowProgramHelp(const QString &page)
{
    if (HelpWindow())
        HelpWindow()->ShowHelpPage(page);
}
