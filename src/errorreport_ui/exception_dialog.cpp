/*
 * Implements the report dialog, which builds its report in two stages. The constructor lays out
 * fixed geometry, shows the error message and fills the details with the head lines. On the first
 * show, the label switches to the fixed text and both buttons are disabled. A zero-delay timer
 * then runs CompleteReport, which appends the stack, system, module and focus sections, writes the
 * _Err.log when Tag is 1 and enables the buttons again. OK appends the details to debug.log before
 * closing. Ctrl+C in any child control copies the label and details with CR LF line ends.
 */
#include "errorreport_ui/exception_dialog.h"

#include "app_core/program_dir.h"
#include "errorreport/error_log.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

namespace {
const char *const kSupportAddress = "podpora@vellomy.cz";
constexpr int kClientWidth = 432;
constexpr int kClientHeight = 231;
constexpr int kCollapsedHeight = 96; // down to the separating line

QString CrLf(QString text)
{
    // Every line end is normalized. CR LF becomes LF first so it is not doubled, then a lone CR
    // becomes LF, then every LF becomes CR LF. For example, a CR LF b CR c gives a CR LF b CR LF
    // c.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

QString ButtonBase(const QString &caption)
{
    QString text = caption;
    // The arrows are stripped so the caption can be rebuilt: both << &Details and &Details >> give
    // &Details.
    text.remove(u'<');
    text.remove(u'>');
    return text.trimmed();
}

QList<TControlInfo> FocusChain()
{
    QList<TControlInfo> controls;
    // Walks from the focused widget up through its parents, innermost first; with no focus widget
    // the list is empty.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        controls.append({QString::fromLatin1(w->metaObject()->className()), w->objectName()});
    return controls;
}
} // namespace

QString TExceptionDialog::FixedText()
{
    return QStringLiteral("Bohužel došlo k interní chybě - Odešlete prosím soubor Debug.log na technickou podporu (")
           + QString::fromLatin1(kSupportAddress) + QStringLiteral(").");
}

TExceptionDialog::TExceptionDialog(const TErrorInfo &error, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), m_error(error)
{
    setObjectName(QStringLiteral("ExceptionDialog"));
    setSizeGripEnabled(true);
    resize(kClientWidth, kClientHeight);

    ErrorIcon = new QLabel(this);
    ErrorIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    ErrorIcon->setGeometry(8, 8, 32, 32);

    TextLabel = new QTextEdit(this);
    TextLabel->setObjectName(QStringLiteral("TextLabel"));
    TextLabel->setReadOnly(true);
    TextLabel->setFrameShape(QFrame::NoFrame);
    TextLabel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextLabel->setGeometry(48, 8, 288, 80);

    OkBtn = new QPushButton(QStringLiteral("&OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    OkBtn->setGeometry(348, 8, 75, 25);
    DetailsBtn = new QPushButton(QStringLiteral("&Details"), this);
    DetailsBtn->setObjectName(QStringLiteral("DetailsBtn"));
    DetailsBtn->setToolTip(QStringLiteral("Show or hide additional information"));
    DetailsBtn->setEnabled(false);
    DetailsBtn->setGeometry(348, 40, 75, 25);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // The two-pixel line sits just above the collapsed height, so it stays visible when the
    // details are hidden.
    Bevel1->setGeometry(0, kCollapsedHeight - 2, kClientWidth, 2);

    DetailsMemo = new QPlainTextEdit(this);
    DetailsMemo->setObjectName(QStringLiteral("DetailsMemo"));
    DetailsMemo->setReadOnly(true);
    DetailsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    DetailsMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DetailsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DetailsMemo->setGeometry(0, kCollapsedHeight, kClientWidth, kClientHeight - kCollapsedHeight);

    // Keyboard preview: Ctrl+C copies the report whichever control has focus.
    for (QWidget *w : {static_cast<QWidget *>(TextLabel), static_cast<QWidget *>(DetailsMemo),
                       static_cast<QWidget *>(OkBtn), static_cast<QWidget *>(DetailsBtn)})
        w->installEventFilter(this);
    connect(OkBtn, &QPushButton::clicked, this, &TExceptionDialog::OkBtnClick);
    connect(DetailsBtn, &QPushButton::clicked, this, &TExceptionDialog::DetailsBtnClick);

    setWindowTitle(QStringLiteral("%1 - application error").arg(QGuiApplication::applicationDisplayName()));
    QString message = m_error.message;
    // A final period is added only when the message lacks one.
    if (!message.endsWith(u'.'))
        message += u'.';
    TextLabel->setPlainText(CrLf(message));
    TextLabel->setAlignment(Qt::AlignCenter);
    DetailsMemo->setPlainText(ReportHeadLines(m_error).join(u'\n'));

    // m_expanded starts true, so SetExpanded(false) saves the current 231-pixel height as the
    // height to restore.
    m_expandedHeight = kClientHeight;
    SetExpanded(false);
    UpdateLabelScrollBar();
}

void TExceptionDialog::UpdateLabelScrollBar()
{
    // Line height measured with "Wg", as many lines as the text holds.
    const int lineHeight = QFontMetrics(TextLabel->font()).boundingRect(QStringLiteral("Wg")).height();
    // The document height is divided by the line height and rounded down, and qMax keeps the
    // divisor at least 1. For a 70-pixel document with 16-pixel lines, that is 4 lines or 64
    // pixels, so the 80-pixel label gets no bar.
    const int lines = int(TextLabel->document()->size().height()) / qMax(1, lineHeight);
    TextLabel->setVerticalScrollBarPolicy(lines * lineHeight > TextLabel->height() ? Qt::ScrollBarAlwaysOn
                                                                                  : Qt::ScrollBarAlwaysOff);
}

void TExceptionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show runs the rest; a later show would otherwise reset the label and rebuild
    // the report.
    if (m_started)
        return;
    m_started = true;
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowTitle(QStringLiteral("Nastala Chyba"));
    TextLabel->setPlainText(FixedText());
    TextLabel->selectAll();
    TextLabel->setAlignment(Qt::AlignCenter);
    TextLabel->moveCursor(QTextCursor::Start);
    UpdateLabelScrollBar();
    // Both buttons stay off until CompleteReport has run.
    OkBtn->setEnabled(false);
    DetailsBtn->setEnabled(false);
    // Just after the window has appeared, so the user sees it at once.
    QTimer::singleShot(0, this, &TExceptionDialog::CompleteReport);
}

void TExceptionDialog::CompleteReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QDateTime now = QDateTime::currentDateTime();
    QStringList lines;
    lines << StackSection(now, m_error.stack);
    lines << SystemSection(CurrentSystemInfo());
    lines << ModuleSection(LoadedModules());
    lines << ControlsSection(FocusChain());
    DetailsMemo->appendPlainText(lines.join(u'\n'));
    // Tag is public and starts at 1; any other value skips the error log. The label text written
    // here is the fixed text set on show, not the error message.
    if (Tag == 1) {
        AppendErrLog(ErrLogPath(ProgramDir(), QCoreApplication::applicationFilePath()), now,
                     TextLabel->toPlainText(), DetailsMemo->toPlainText());
    }
    DetailsMemo->moveCursor(QTextCursor::Start);
    QApplication::restoreOverrideCursor();
    OkBtn->setEnabled(true);
    DetailsBtn->setEnabled(true);
    OkBtn->setFocus();
    m_ready = true;
}

void TExceptionDialog::SetExpanded(bool expanded)
{
    const QString base = ButtonBase(DetailsBtn->text());
    if (expanded) {
        DetailsBtn->setText(QStringLiteral("<< ") + base);
        int maxHeight = QWIDGETSIZE_MAX;
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            maxHeight = screen->availableGeometry().height();
        // The expanded height keeps at least 100 pixels of details below the line and never
        // exceeds the available screen height: a remembered 900 on a 768-high area becomes 768.
        const int height = qBound(kCollapsedHeight + 100, m_expandedHeight, maxHeight);
        setMinimumHeight(kCollapsedHeight + 100);
        setMaximumHeight(QWIDGETSIZE_MAX);
        DetailsMemo->show();
        resize(width(), height);
    } else {
        // The height is saved only when collapsing from the expanded state, so a repeated collapse
        // does not overwrite it with the collapsed height.
        if (m_expanded)
            m_expandedHeight = height();
        DetailsBtn->setText(base + QStringLiteral(" >>"));
        DetailsMemo->hide();
        // setFixedHeight pins both the minimum and the maximum, which is why the expanded branch
        // resets both.
        setFixedHeight(kCollapsedHeight);
    }
    m_expanded = expanded;
}

void TExceptionDialog::DetailsBtnClick()
{
    SetExpanded(!m_expanded);
}

QString TExceptionDialog::ClipboardText() const
{
    // The result is normalized again so that the memo's LF line ends also become CR LF.
    return CrLf(TextLabel->toPlainText() + QStringLiteral("\r\n") + DetailsMemo->toPlainText());
}

bool TExceptionDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting ShortcutOverride keeps Ctrl+C from being taken as a shortcut, so it arrives as a
    // key press; that press goes to the dialog's handler, and returning true keeps the child's own
    // copy out of it.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            if (event->type() == QEvent::KeyPress)
                keyPressEvent(key);
            else
                event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TExceptionDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        // The clipboard gets the whole report, and the beep is the only feedback.
        QApplication::clipboard()->setText(ClipboardText());
        QApplication::beep();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TExceptionDialog::OkBtnClick()
{
    // The program directory is joined directly to the file name. The write result is ignored, so
    // the dialog closes even when the log cannot be written.
    AppendDebugLog(ProgramDir() + QStringLiteral("debug.log"), DetailsMemo->toPlainText());
    accept();
}

void TExceptionDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The details pane keeps filling everything below the line at any size; qMax stops the height
    // from going negative below the collapsed height.
    DetailsMemo->setGeometry(0, kCollapsedHeight, width(), qMax(0, height() - kCollapsedHeight));
}
