// Errors thrown from event handlers, delivered through the real application
// object, reach the report dialog; a second one meanwhile gets a message box.
#include "app_core/program_dir.h"
#include "app/vellomy_application.h"
#include "errorreport/error_log.h"
#include "errorreport_ui/error_report.h"
#include "errorreport_ui/exception_dialog.h"
#include "io/io_error.h"
#include "scripted_dialogs.h"
#include "test_files.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {
// Throws only for QEvent::User and hands every other event to QObject, so the exception leaves
// sendEvent through the application's own event delivery.
class TThrower : public QObject
{
public:
    QString message;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw EInOutError(QStringLiteral("/data/page.htm"), message);
        return QObject::event(e);
    }
};

// Delivers the event synchronously on a thrower that lives on the stack. The report's message then
// reads as the given text followed by ": /data/page.htm".
void Raise(const QString &message)
{
    TThrower thrower;
    thrower.message = message;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
}
} // namespace

class TestErrorReport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Replaced in init before each test, so the recorded questions start empty every time.
    TScriptedDialogs *m_dialogs = nullptr;

    // Follows the same naming as ErrLogPath: the executable's complete base name plus "_Err.log",
    // in the program directory that initTestCase sets.
    QString ErrLog() const
    {
        return m_dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                              + QStringLiteral("_Err.log"));
    }

private Q_SLOTS:
    // Logs go to the temporary directory, and noModalLoop lets Raise return while the report
    // dialog is still showing, which the tests then inspect.
    void initTestCase()
    {
        SetProgramDir(m_dir.path());
        TErrorReportTesting::noModalLoop = true;
    }
    void init() { m_dialogs = InstallScriptedDialogs(); }
    // Closes any dialog still open and waits until no report is showing; otherwise the next test's
    // first error would get a message box instead of a dialog.
    void cleanup()
    {
        if (TErrorReportTesting::lastDialog)
            TErrorReportTesting::lastDialog->reject();
        QTRY_VERIFY(!ErrorReportShowing());
    }

    void firstErrorOpensReport_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << QStringLiteral("Disk full");
        QTest::newRow("multi-line") << QStringLiteral("Line one\nline two.");
    }
    void firstErrorOpensReport()
    {
        QFETCH(QString, message);
        // The log is not cleared between rows, so the check compares only what this row adds.
        const QByteArray before = ReadFileBytes(ErrLog());
        Raise(message);
        QPointer<TExceptionDialog> dialog = TErrorReportTesting::lastDialog;
        QVERIFY(dialog);
        QVERIFY(ErrorReportShowing());
        QVERIFY(dialog->isVisible());
        // A first error asks no scripted question; it only opens the dialog.
        QVERIFY(m_dialogs->asked.isEmpty());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Nastala Chyba"));
        QCOMPARE(dialog->TextLabel->toPlainText(), TExceptionDialog::FixedText());
        QVERIFY(dialog->TextLabel->toPlainText().startsWith(
            QStringLiteral("Bohužel došlo k interní chybě - Odešlete prosím soubor Debug.log na technickou podporu (")));
        // Waits because the report may not be ready right after Raise returns.
        QTRY_VERIFY(dialog->ReportReady());
        QVERIFY(dialog->OkBtn->isEnabled());
        QVERIFY(dialog->DetailsBtn->isEnabled());

        const QString report = dialog->DetailsMemo->toPlainText();
        QVERIFY(report.startsWith(QStringLiteral("Exception class: EInOutError\nException address: ")));
        QVERIFY(report.contains(QStringLiteral("Exception message: ") + message + QStringLiteral(": /data/page.htm")));
        for (const char *title : {"Stack list, generated ", "System   : ", "Processor: ", "Display  : ",
                                  "List of loaded modules:", "Active Controls hiearchy:"})
            QVERIFY2(report.contains(QString::fromLatin1(title)), title);

        // The log grew by exactly one report, after what was there.
        const QByteArray after = ReadFileBytes(ErrLog());
        QVERIFY(after.startsWith(before));
        const QByteArray added = after.mid(before.size());
        // The new block opens with CR LF only when the log already held something.
        const QByteArray head = (before.isEmpty() ? QByteArray() : QByteArray("\r\n")) + QByteArray(100, '=') + "\r\n= ";
        QVERIFY(added.startsWith(head));
        QVERIFY(added.contains("\r\nException class: EInOutError\r\n"));
        QVERIFY(added.endsWith(QByteArray(100, '-') + "\r\n"));
    }

    // While one dialog shows, a second error keeps that dialog and asks a message box with its
    // text. Once the first is rejected, a third error opens a new dialog and asks nothing more.
    void secondErrorGetsMessageBox()
    {
        Raise(QStringLiteral("First"));
        QPointer<TExceptionDialog> first = TErrorReportTesting::lastDialog;
        QVERIFY(first);
        Raise(QStringLiteral("Second"));
        QCOMPARE(TErrorReportTesting::lastDialog.data(), first.data());
        QCOMPARE(m_dialogs->asked, QStringList{QStringLiteral("info: Second: /data/page.htm")});
        first->reject();
        QTRY_VERIFY(!ErrorReportShowing());
        Raise(QStringLiteral("Third"));
        QVERIFY(TErrorReportTesting::lastDialog);
        // The first dialog may already be deleted after reject, which leaves the guarded pointer
        // null.
        QVERIFY(TErrorReportTesting::lastDialog.data() != first.data() || !first);
        QCOMPARE(m_dialogs->asked.size(), 1);
    }

    // Collapsed, the dialog has a fixed height (minimum equals maximum). Showing the details adds
    // at least 100 pixels and the memo, and hiding them returns to exactly the collapsed height
    // while the button text flips back.
    void detailsToggle()
    {
        Raise(QStringLiteral("x"));
        TExceptionDialog *d = TErrorReportTesting::lastDialog;
        QTRY_VERIFY(d->ReportReady());
        QVERIFY(!d->DetailsShown());
        QCOMPARE(d->DetailsBtn->text(), QStringLiteral("&Details >>"));
        const int collapsed = d->height();
        QCOMPARE(d->minimumHeight(), d->maximumHeight());
        d->DetailsBtn->click();
        QVERIFY(d->DetailsShown());
        QCOMPARE(d->DetailsBtn->text(), QStringLiteral("<< &Details"));
        QVERIFY(d->height() >= collapsed + 100);
        QVERIFY(d->DetailsMemo->isVisible());
        d->DetailsBtn->click();
        QCOMPARE(d->DetailsBtn->text(), QStringLiteral("&Details >>"));
        QCOMPARE(d->height(), collapsed);
    }

    // Ctrl+C pressed on the OK button copies the fixed text, then CR LF and the report with CR LF
    // line ends, with no CR doubled.
    void ctrlCCopiesReport()
    {
        Raise(QStringLiteral("x"));
        TExceptionDialog *d = TErrorReportTesting::lastDialog;
        QTRY_VERIFY(d->ReportReady());
        QApplication::clipboard()->clear();
        QTest::keyClick(d->OkBtn, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.startsWith(TExceptionDialog::FixedText() + QStringLiteral("\r\nException class: EInOutError\r\n")));
        QVERIFY(!copied.contains(QStringLiteral("\r\r")));
    }

    // The old debug.log is removed first, so after OK the file holds just this report, equal to
    // what TrimmedCrLfLines makes of the details text.
    void okWritesDebugLog()
    {
        const QString debugLog = m_dir.filePath(QStringLiteral("debug.log"));
        QFile::remove(debugLog);
        Raise(QStringLiteral("x"));
        TExceptionDialog *d = TErrorReportTesting::lastDialog;
        QTRY_VERIFY(d->ReportReady());
        const QString report = d->DetailsMemo->toPlainText();
        d->OkBtn->click();
        QTRY_VERIFY(!ErrorReportShowing());
        const QByteArray log = ReadFileBytes(debugLog);
        QVERIFY(log.startsWith("Exception class: EInOutError\r\n"));
        QVERIFY(log.contains("Active Controls hiearchy:\r\n"));
        QCOMPARE(log, TrimmedCrLfLines(report));
    }
};

// The offscreen platform is set before the application exists, so widgets work with no display.
// The real TVellomyApplication is built so that thrown errors pass through its event delivery,
// which is why this uses qExec rather than a test main macro.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TVellomyApplication app(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_error_report.moc"
