#include "app/single_window.h"

#include "app/f_main.h"
#include "settings_core/single_window_layout.h"
#include "app/window_placement.h"
#include "editor/htmledit.h"
#include "io/io_error.h"
#include "preview_ui/refreshable_preview.h"
#include "settings_core/ini_file.h"
#include "settings/load_config.h"
#include "app/windows.h"
#include "workpanel/workpanel.h"
#include "workspace/workarea.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <array>

namespace {

QPointer<TSingleWindow> &Host()
{
    static QPointer<TSingleWindow> host;
    return host;
}

bool &On()
{
    static bool on = false;
    return on;
}

// The parts, in the order their window flags are kept.
std::array<QWidget *, 4> Parts()
{
    return {MainStripWindow(), WorkPanel(), WorkspaceWindow(), RefreshablePreview()};
}

// The flags each part had as a window of its own, given back when it leaves.
std::array<Qt::WindowFlags, 4> &OwnFlags()
{
    static std::array<Qt::WindowFlags, 4> flags;
    return flags;
}

TIniFile ReadConfig()
{
    const TReadResult<TIniFile> read = TIniFile::Read(ConfigPath());
    return read.ok() ? read.value() : TIniFile();
}

QRect AvailableArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

// The frame the window manager drew around the main strip is the best guess
// of the one window's before it is mapped.
QMargins FrameGuess()
{
    for (QWidget *w : Parts()) {
        if (w && w->isWindow() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
            return w->windowHandle()->frameMargins();
    }
    return {};
}

int DefaultPanelWidth()
{
    return WorkPanel() ? std::max(TForm3::DesignedWidth, WorkPanel()->WidthForPageNames()) + 1 : TForm3::DesignedWidth + 1;
}

void MoveIn(QWidget *part, QWidget *into)
{
    part->setParent(into, Qt::Widget);
}

} // namespace

TSingleWindow::TSingleWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SingleWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Columns = new QSplitter(Qt::Horizontal, this);
    Columns->setObjectName(QStringLiteral("Columns"));
    Columns->setChildrenCollapsible(false);
    Column = new QSplitter(Qt::Vertical);
    Column->setObjectName(QStringLiteral("Column"));
    Column->setChildrenCollapsible(false);
    Columns->addWidget(Column);
    layout->addWidget(Columns, 1);

    const SingleWindow::TSettings stored = SingleWindow::ReadSettings(ReadConfig());
    m_panelWidth = stored.panelWidth;
    m_previewHeight = stored.previewHeight;

    // The user's sizes are kept once the dragging or resizing has stopped for
    // a moment, and at the end.
    m_save = new QTimer(this);
    m_save->setSingleShot(true);
    m_save->setInterval(500);
    connect(m_save, &QTimer::timeout, this, &TSingleWindow::SaveSizes);
    connect(Columns, &QSplitter::splitterMoved, this, [this] {
        if (m_applying)
            return;
        m_panelWidth = Columns->sizes().value(0);
        m_save->start();
    });
    connect(Column, &QSplitter::splitterMoved, this, [this] {
        if (m_applying)
            return;
        m_previewHeight = Column->sizes().value(1);
        m_save->start();
    });
    // A smaller screen or a new panel: the window is pulled back inside.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, [this](const QRect &available) {
            if (!On() || !isVisible() || isMaximized())
                return;
            const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
            const QRect fitted = SingleWindow::FitGeometry(geometry(), frame, available);
            if (fitted != geometry())
                setGeometry(fitted);
        });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (On())
            SaveSizes();
    });
}

void TSingleWindow::UpdateTitle()
{
    const QString title = SingleWindow::Title(MainStripWindow() ? MainStripWindow()->windowTitle() : QString(),
                                              WorkspaceWindow() ? WorkspaceWindow()->windowTitle() : QString());
    setWindowTitle(title);
    setAccessibleName(title);
}

void TSingleWindow::ApplySplits()
{
    m_applying = true;
    // The panel keeps its width and the preview its height as the window's
    // size changes; the workspace takes the rest.
    Columns->setStretchFactor(0, 0);
    Columns->setStretchFactor(1, 1);
    Column->setStretchFactor(0, 1);
    Column->setStretchFactor(1, 0);
    const int width = Columns->width() - Columns->handleWidth();
    const SingleWindow::TSplit across = SingleWindow::SplitSizes(
        width, m_panelWidth, DefaultPanelWidth(), SingleWindow::MinPanelWidth, SingleWindow::MinWorkspaceWidth);
    Columns->setSizes({across.first, across.second});
    if (RefreshablePreview() && RefreshablePreview()->isVisibleTo(this)) {
        const int height = Column->height() - Column->handleWidth();
        const SingleWindow::TSplit down = SingleWindow::SplitSizesKeepingSecond(
            height, m_previewHeight, SingleWindow::DefaultPreviewHeight(height), SingleWindow::MinWorkspaceHeight,
            SingleWindow::MinPreviewHeight);
        Column->setSizes({down.first, down.second});
    }
    m_applying = false;
}

void TSingleWindow::SaveSizes()
{
    m_save->stop();
    TReadResult<TIniFile> read = TIniFile::Read(ConfigPath());
    if (!read.ok())
        return; // a file that cannot be read is not replaced for a window's size
    TIniFile &ini = read.value();
    const SingleWindow::TSettings before = SingleWindow::ReadSettings(ini);
    SingleWindow::TSettings now = before;
    now.geometry = normalGeometry().isValid() ? normalGeometry() : geometry();
    now.maximized = isMaximized();
    now.panelWidth = m_panelWidth;
    now.previewHeight = m_previewHeight;
    if (now == before)
        return;
    SingleWindow::WriteSettings(ini, now);
    try {
        ini.Save(ConfigPath());
    } catch (const EInOutError &) {
        // A settings file that cannot be written costs only the window's size.
    }
}

void TSingleWindow::FitFrameWhenKnown()
{
    // The frame's size comes with the window manager's answer, which no
    // event of the widget announces; it is asked for a short while.
    auto *poll = new QTimer(this);
    poll->setInterval(25);
    connect(poll, &QTimer::timeout, this, [this, poll, tries = 0]() mutable {
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const bool known = frame.top() > 0;
        if (known && !isMaximized() && isVisible()) {
            const QRect fitted = SingleWindow::FitGeometry(geometry(), frame, AvailableArea());
            if (fitted != geometry())
                setGeometry(fitted);
        }
        if (known || ++tries > 80 || !isVisible())
            poll->deleteLater();
    });
    poll->start();
}

void TSingleWindow::closeEvent(QCloseEvent *event)
{
    if (!On() || !MainStripWindow()) {
        event->accept();
        return;
    }
    SaveSizes();
    // The main strip's own closing asks about unsaved documents and ends the
    // program; the one window closes as it decides.
    QCloseEvent close;
    QCoreApplication::sendEvent(MainStripWindow(), &close);
    event->setAccepted(close.isAccepted());
}

bool TSingleWindow::event(QEvent *event)
{
    // The first web view shown inside makes Qt remake the native window for
    // its kind of drawing; the new one comes without the maximised state.
    if (event->type() == QEvent::WinIdChange && isMaximized())
        QTimer::singleShot(0, this, [this] {
            if (isMaximized() && windowHandle() && windowHandle()->windowState() != Qt::WindowMaximized)
                windowHandle()->setWindowState(Qt::WindowMaximized);
        });
    return QWidget::event(event);
}

bool TSingleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowTitleChange && watched != this && (watched == MainStripWindow() || watched == WorkspaceWindow()))
        UpdateTitle();
    // The preview's splitter settles its sizes after the show; the remembered
    // height goes on afterwards.
    if (event->type() == QEvent::Show && watched == RefreshablePreview())
        QTimer::singleShot(0, this, [this] {
            if (On())
                ApplySplits();
        });
    return QWidget::eventFilter(watched, event);
}

void TSingleWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isVisible() && On())
        m_save->start();
}

void TSingleWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible() && On())
        m_save->start();
}

bool SingleWindowOn()
{
    return On();
}

TSingleWindow *SingleWindowHost()
{
    return On() ? Host().data() : nullptr;
}

bool SingleWindowAtStart()
{
    return SingleWindow::ReadOn(ReadConfig());
}

namespace {

// The strip, the panel, the workspace and the preview move into the one window.
void EnterSingleWindow(bool preview)
{
    const auto parts = Parts();
    const QMargins frame = FrameGuess();
    if (!Host())
        Host() = new TSingleWindow;
    TSingleWindow *host = Host();
    const SingleWindow::TSettings stored = SingleWindow::ReadSettings(ReadConfig());
    host->setGeometry(SingleWindow::FitGeometry(stored.geometry, frame, AvailableArea()));
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i])
            OwnFlags()[i] = parts[i]->windowFlags();
    }
    On() = true;
    MoveIn(MainStripWindow(), host);
    static_cast<QVBoxLayout *>(host->layout())->insertWidget(0, MainStripWindow());
    MoveIn(WorkPanel(), host->Columns);
    host->Columns->insertWidget(0, WorkPanel());
    MoveIn(WorkspaceWindow(), host->Column);
    host->Column->insertWidget(0, WorkspaceWindow());
    if (RefreshablePreview()) {
        MoveIn(RefreshablePreview(), host->Column);
        host->Column->addWidget(RefreshablePreview());
    }
    // The strip keeps its menu and two rows of buttons, nothing more.
    MainStripWindow()->setFixedHeight(MainStripWindow()->menuBar()->sizeHint().height() + TForm1::ClientHeight);
    MainStripWindow()->show();
    WorkPanel()->show();
    WorkspaceWindow()->show();
    if (RefreshablePreview())
        RefreshablePreview()->setVisible(preview);
    for (QWidget *w : {static_cast<QWidget *>(MainStripWindow()), static_cast<QWidget *>(WorkspaceWindow()),
                       static_cast<QWidget *>(RefreshablePreview())}) {
        if (w)
            w->installEventFilter(host);
    }
    host->UpdateTitle();
    // A first one window fills the screen, as such windows are used.
    if (stored.maximized || !stored.geometry.isValid())
        host->showMaximized();
    else
        host->show();
    host->FitFrameWhenKnown();
    host->layout()->activate();
    host->ApplySplits();
    host->raise();
    host->activateWindow();
}

// Each part becomes its own window again, placed as without the one window.
void LeaveSingleWindow(bool preview)
{
    const auto parts = Parts();
    TSingleWindow *host = Host();
    host->SaveSizes();
    for (QWidget *w : parts) {
        if (w)
            w->removeEventFilter(host);
    }
    On() = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i])
            parts[i]->setParent(nullptr, OwnFlags()[i]);
    }
    MainStripWindow()->show();
    WorkPanel()->show();
    WorkspaceWindow()->show();
    if (RefreshablePreview() && preview)
        RefreshablePreview()->show();
    host->hide();
    PlaceWindows();
    FollowWindowFrames();
    WorkspaceWindow()->raise();
    WorkspaceWindow()->activateWindow();
}

} // namespace

void SetSingleWindow(bool on)
{
    if (on == On() || !MainStripWindow() || !WorkspaceWindow() || !WorkPanel())
        return;
    QPointer<QWidget> focus = QApplication::focusWidget();
    const bool preview = RefreshablePreview() && RefreshablePreview()->isVisible();
    if (on)
        EnterSingleWindow(preview);
    else
        LeaveSingleWindow(preview);
    // The keyboard stays where it was: the moved widget keeps the focus.
    if (focus && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    else if (WorkspaceWindow()->HTMLEditor1)
        WorkspaceWindow()->HTMLEditor1->setFocus(Qt::OtherFocusReason);
}

void ApplySingleWindowSetting(bool on)
{
    QTimer::singleShot(0, qApp, [on] { SetSingleWindow(on); });
}

void DestroySingleWindow()
{
    On() = false;
    delete Host();
}
