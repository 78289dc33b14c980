/*
 * Opens at most one report dialog at a time, and a shared flag marks one as open. The flag is
 * cleared both when the dialog finishes and when it is destroyed, so it resets however the dialog
 * goes away.
 */
#include "errorreport_ui/error_report.h"

#include "shell/dialogs.h"
#include "errorreport_ui/exception_dialog.h"

#include <QApplication>

namespace {
bool g_showing = false;
} // namespace

bool ErrorReportShowing()
{
    return g_showing;
}

void ShowErrorReport(const TErrorInfo &error)
{
    if (g_showing) {
        // A second error while a report is open gets only its message in a plain box.
        Dialogs().Information(error.message);
        return;
    }
    g_showing = true;
    auto *dialog = new TExceptionDialog(error, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, [] { g_showing = false; });
    QObject::connect(dialog, &QObject::destroyed, [] { g_showing = false; });
    TErrorReportTesting::lastDialog = dialog;
    QApplication::beep();
    if (TErrorReportTesting::noModalLoop) {
        dialog->setModal(true);
        dialog->show();
    } else {
        dialog->exec();
    }
}
