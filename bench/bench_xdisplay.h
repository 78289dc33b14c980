// An X display of the benchmark's own (Xvfb with openbox), and what the
// end-to-end scenarios do on it: find a program's window, click and type
// through XTest, read pixels back from the screen.
#pragma once

#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TXDisplay
{
public:
    TXDisplay();
    ~TXDisplay();
    TXDisplay(const TXDisplay &) = delete;
    TXDisplay &operator=(const TXDisplay &) = delete;

    // Starts Xvfb on a free display number and openbox on it; on failure
    // returns false with what went wrong in `error`.
    bool Start(int width, int height, QString *error);
    // ":N", for a child's DISPLAY.
    QString Name() const { return m_name; }
    QSize ScreenSize() const { return {m_width, m_height}; }

    // A shown top-level window of process `pid` whose title starts with
    // `titlePrefix`; 0 while there is none.
    unsigned long FindWindow(qint64 pid, const QString &titlePrefix) const;
    // Every shown top-level window of process `pid` titled exactly `title`,
    // in the order they were mapped.
    std::vector<unsigned long> WindowsTitled(qint64 pid, const QString &title) const;
    // The window's client area in screen coordinates.
    QRect Geometry(unsigned long window) const;
    // Asks the window manager to raise and focus the window.
    void Activate(unsigned long window) const;
    void Click(QPoint screenPos) const;
    // Whether the window's program answers a window manager's ping within
    // `timeoutMs`: its event loop runs (a window shown while a page still
    // loads answers only after).
    bool Ping(unsigned long window, int timeoutMs) const;
    // Presses and releases the key of an X keysym name ("a", "Home", "Down"),
    // with Control held when asked; returns once the server has taken them.
    void Key(const char *keysym, bool control = false) const;

    // Reads the screen's pixels in `r` (32 bits each, row by row).
    void Grab(const QRect &r, std::vector<quint32> &out);

private:
    // The shown top-level windows of process `pid` and their titles, in the
    // order they were mapped.
    std::vector<std::pair<unsigned long, QString>> ShownWindows(qint64 pid) const;

    struct TImpl;
    std::unique_ptr<TImpl> d;
    QProcess m_server, m_windowManager;
    QString m_name;
    int m_width = 0, m_height = 0;
};
