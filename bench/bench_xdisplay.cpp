/*
 * Runs a private Xvfb server with openbox as its window manager, and gives the benchmark a way to
 * find, raise, ping, click, type into and capture the windows of a given process on it. Start must
 * succeed before any other method is called, since each uses the Xlib connection that Start opens.
 * TImpl holds that connection, the root window and one reused MIT-SHM image for Grab. The
 * destructor releases the image and the connection first, then stops openbox and then Xvfb.
 */
#include "bench_xdisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstring>

using namespace Qt::StringLiterals;

// Xlib state shared by every method; image and shm stay valid together while imageRect names the
// rectangle they were made for.
struct TXDisplay::TImpl {
    Display *display = nullptr;
    Window root = 0;
    // One shared-memory image, remade when the grabbed rectangle changes.
    XImage *image = nullptr;
    XShmSegmentInfo shm{};
    QRect imageRect;

    // Detaches on the server side before freeing the client memory, then marks the segment
    // removed; clearing imageRect makes the next Grab build a new image.
    void FreeImage()
    {
        if (!image)
            return;
        XShmDetach(display, &shm);
        XDestroyImage(image);
        shmdt(shm.shmaddr);
        shmctl(shm.shmid, IPC_RMID, nullptr);
        image = nullptr;
        imageRect = {};
    }

    // Reads up to 1 << 20 32-bit units of the property. Format-32 items arrive as longs in client
    // memory, so on a 64-bit system three windows give 24 bytes. Returns an empty vector when the
    // read fails or yields no data.
    std::vector<unsigned char> Property(Window w, const char *name, Atom type) const
    {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::vector<unsigned char> out;
        if (XGetWindowProperty(display, w, XInternAtom(display, name, False), 0, 1 << 20, False, type,
                               &actual, &format, &count, &after, &data) == Success && data) {
            const size_t unit = format == 32 ? sizeof(long) : size_t(format / 8);
            out.assign(data, data + count * unit);
            XFree(data);
        }
        return out;
    }
};

TXDisplay::TXDisplay() : d(std::make_unique<TImpl>()) {}

TXDisplay::~TXDisplay()
{
    if (d->display) {
        d->FreeImage();
        XCloseDisplay(d->display);
    }
    // Each process gets three seconds to end on SIGTERM before it is killed.
    for (QProcess *p : {&m_windowManager, &m_server}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
}

bool TXDisplay::Start(int width, int height, QString *error)
{
    m_width = width;
    m_height = height;
    // A display number no other server holds; xvfb-run starts at 99, the
    // benchmark above it, spread by its process id.
    int n = 150 + int(getpid() % 50);
    // For example, pid 1234 starts the search at :184 and steps up past numbers that have a lock
    // file or socket.
    for (int tries = 0; tries < 100; ++tries, ++n)
        if (!QFile::exists(u"/tmp/.X%1-lock"_s.arg(n)) && !QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(n)))
            break;
    m_name = u":%1"_s.arg(n);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(QProcess::nullDevice());
    // The depth is 24, and Grab relies on that giving four bytes per pixel; no TCP listener is
    // opened.
    m_server.start(u"Xvfb"_s, {m_name, u"-screen"_s, u"0"_s, u"%1x%2x24"_s.arg(width).arg(height),
                                u"-nolisten"_s, u"tcp"_s});
    if (!m_server.waitForStarted(5000)) {
        *error = u"Xvfb did not start: "_s + m_server.errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    const QByteArray name = m_name.toLatin1();
    // The Xvfb process is up before it accepts connections, so this retries every 50 ms for up to
    // 15 s.
    while (!(d->display = XOpenDisplay(name.constData())) && t.elapsed() < 15000)
        QThread::msleep(50);
    if (!d->display) {
        *error = u"cannot connect to Xvfb on "_s + m_name;
        return false;
    }
    d->root = DefaultRootWindow(d->display);
    // A window may go between listing the windows and reading its
    // properties (a notice closed): its errors are no reason to end.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    int event = 0, err = 0, major = 0, minor = 0;
    // XTest drives Click and Key, and MIT-SHM is needed by Grab.
    if (!XTestQueryExtension(d->display, &event, &err, &major, &minor) || !XShmQueryExtension(d->display)) {
        *error = u"the display has no XTest or MIT-SHM"_s;
        return false;
    }
    // The window manager, so focus, raising and placement are a desktop's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, m_name);
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    m_windowManager.start(u"openbox"_s, {});
    if (!m_windowManager.waitForStarted(5000)) {
        *error = u"openbox did not start: "_s + m_windowManager.errorString();
        return false;
    }
    t.restart();
    // Waits up to 10 s for openbox to announce itself on the root window; Start returns true even
    // if that wait runs out.
    while (d->Property(d->root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty() && t.elapsed() < 10000)
        QThread::msleep(50);
    return true;
}

// Walks _NET_CLIENT_LIST in long-sized steps and keeps viewable windows whose _NET_WM_PID equals
// pid, each paired with its UTF-8 title. A window without that property reads as pid 0.
std::vector<std::pair<unsigned long, QString>> TXDisplay::ShownWindows(qint64 pid) const
{
    std::vector<std::pair<unsigned long, QString>> shown;
    const std::vector<unsigned char> list = d->Property(d->root, "_NET_CLIENT_LIST", XA_WINDOW);
    const Atom utf8 = XInternAtom(d->display, "UTF8_STRING", False);
    for (size_t i = 0; i + sizeof(long) <= list.size(); i += sizeof(long)) {
        Window w = 0;
        std::memcpy(&w, list.data() + i, sizeof(long));
        const std::vector<unsigned char> p = d->Property(w, "_NET_WM_PID", XA_CARDINAL);
        long windowPid = 0;
        if (p.size() >= sizeof(long))
            std::memcpy(&windowPid, p.data(), sizeof(long));
        if (windowPid != pid)
            continue;
        const std::vector<unsigned char> title = d->Property(w, "_NET_WM_NAME", utf8);
        XWindowAttributes a;
        // Skips windows that are unmapped and windows that are gone, for which
        // XGetWindowAttributes fails.
        if (XGetWindowAttributes(d->display, w, &a) && a.map_state == IsViewable)
            shown.emplace_back(w, QString::fromUtf8(reinterpret_cast<const char *>(title.data()),
                                                    qsizetype(title.size())));
    }
    return shown;
}

// Exact title match; several windows can be returned, in client-list order.
std::vector<unsigned long> TXDisplay::WindowsTitled(qint64 pid, const QString &title) const
{
    std::vector<unsigned long> found;
    for (const auto &[window, text] : ShownWindows(pid))
        if (text == title)
            found.push_back(window);
    return found;
}

// Returns the first window in client-list order whose title starts with the prefix, or 0 when none
// does.
unsigned long TXDisplay::FindWindow(qint64 pid, const QString &titlePrefix) const
{
    for (const auto &[window, text] : ShownWindows(pid))
        if (text.startsWith(titlePrefix))
            return window;
    return 0;
}

QRect TXDisplay::Geometry(unsigned long window) const
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d->display, window, &a))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // Gives the window's origin in root coordinates. The clip then keeps it on screen: a 100-wide
    // window at x = -10 becomes x 0, width 90.
    XTranslateCoordinates(d->display, window, d->root, 0, 0, &x, &y, &child);
    return QRect(x, y, a.width, a.height) & QRect(0, 0, m_width, m_height);
}

// Asks the window manager to activate the window through a root-window client message. XSync makes
// sure the request has been sent before returning.
void TXDisplay::Activate(unsigned long window) const
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d->display, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2; // asked for by a pager: honoured without focus-stealing rules
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d->display, d->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d->display, False);
}

// Sends _NET_WM_PING to the window and waits up to timeoutMs, polling every 10 ms, for the reply
// that a responsive client sends to the root window.
bool TXDisplay::Ping(unsigned long window, int timeoutMs) const
{
    // The answer comes back to the root window as a client message.
    XSelectInput(d->display, d->root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(d->display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d->display, "_NET_WM_PING", False);
    // Shared by all instances, so each ping has a new stamp and late replies to earlier pings are
    // not counted.
    static long stamp = 1000;
    const long mine = ++stamp;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(ping);
    e.xclient.data.l[1] = mine;
    e.xclient.data.l[2] = long(window);
    XSendEvent(d->display, window, False, NoEventMask, &e);
    XFlush(d->display);
    QElapsedTimer t;
    t.start();
    bool answered = false;
    while (!answered && t.elapsed() < timeoutMs) {
        while (XPending(d->display)) {
            XEvent r;
            XNextEvent(d->display, &r);
            if (r.type == ClientMessage && r.xclient.message_type == protocols
                && Atom(r.xclient.data.l[0]) == ping && r.xclient.data.l[1] == mine)
                answered = true;
        }
        if (!answered)
            QThread::msleep(10);
    }
    // Drops the selection again so root events do not pile up between pings.
    XSelectInput(d->display, d->root, NoEventMask);
    return answered;
}

void TXDisplay::Click(QPoint p) const
{
    // Coordinates are root-relative. Button 1 is pressed and released, then XSync waits until the
    // server has handled both.
    XTestFakeMotionEvent(d->display, DefaultScreen(d->display), p.x(), p.y(), 0);
    XTestFakeButtonEvent(d->display, 1, True, 0);
    XTestFakeButtonEvent(d->display, 1, False, 0);
    XSync(d->display, False);
}

void TXDisplay::Key(const char *keysym, bool control) const
{
    // keysym is an X keysym name such as "Return"; with control set, the key is wrapped in a press
    // and release of Control_L.
    const KeyCode code = XKeysymToKeycode(d->display, XStringToKeysym(keysym));
    const KeyCode ctrl = XKeysymToKeycode(d->display, XK_Control_L);
    if (control)
        XTestFakeKeyEvent(d->display, ctrl, True, 0);
    XTestFakeKeyEvent(d->display, code, True, 0);
    XTestFakeKeyEvent(d->display, code, False, 0);
    if (control)
        XTestFakeKeyEvent(d->display, ctrl, False, 0);
    XSync(d->display, False);
}

// Copies the root window's pixels inside r into out, row by row, w × h 32-bit values.
void TXDisplay::Grab(const QRect &r, std::vector<quint32> &out)
{
    // The shared image is rebuilt only when the rectangle changes, so repeated grabs of one region
    // reuse it.
    if (r != d->imageRect) {
        d->FreeImage();
        Screen *s = DefaultScreenOfDisplay(d->display);
        d->image = XShmCreateImage(d->display, DefaultVisualOfScreen(s), unsigned(DefaultDepthOfScreen(s)),
                                   ZPixmap, nullptr, &d->shm, unsigned(r.width()), unsigned(r.height()));
        // The segment is sized from the server's row stride, which can exceed width × 4.
        d->shm.shmid = shmget(IPC_PRIVATE, size_t(d->image->bytes_per_line) * size_t(r.height()), IPC_CREAT | 0600);
        d->shm.shmaddr = d->image->data = static_cast<char *>(shmat(d->shm.shmid, nullptr, 0));
        d->shm.readOnly = False;
        XShmAttach(d->display, &d->shm);
        d->imageRect = r;
    }
    XShmGetImage(d->display, d->root, d->image, r.x(), r.y(), AllPlanes);
    const int w = r.width(), h = r.height();
    out.resize(size_t(w) * size_t(h));
    // Copies w × 4 bytes from each stride-long row: for a width of 100 that is 400 bytes, and any
    // padding is dropped.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(w), d->image->data + size_t(y) * size_t(d->image->bytes_per_line),
                    size_t(w) * 4);
}
