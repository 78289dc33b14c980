// The embedded browser: shows local HTML files and file:// addresses.
#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;
class TWebView;

// Chromium refuses to run as root with its sandbox on: the program turns it
// off for itself then, unless the user said otherwise. Also hands the web
// module the local scheme below, for when it is loaded. Called at start.
void PrepareWebEngineEnvironment();

// Creates its engine view (loading the web module, web_view_module.h) the
// first time it is shown, so windows that are never looked at cost no
// browser process and no engine; a navigation before that is remembered and
// carried out then. Pages are never waited for. Without the module it shows
// why in place of the page.
class TWebBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit TWebBrowser(QWidget *parent = nullptr);

    // A plain file path, or an address such as "file:///.../index.htm#TABLE".
    void Navigate(const QString &target);
    // Reloads the page last navigated to from disk.
    void Refresh();

    // The address last navigated to (empty before the first navigation).
    QUrl LocationUrl() const { return m_url; }
    // The local file behind LocationUrl(), whichever way it is shown.
    QString LocalPath() const;
    // The view's widget, nullptr before it is made or without the module.
    QWidget *ViewWidget() const;
    // The engine's view itself, for code that links the engine (the tests).
    template <class TView = QWebEngineView>
    TView *View() const
    {
        return qobject_cast<TView *>(ViewWidget());
    }

    static QUrl TargetToUrl(const QString &target);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void EnsureView();

    TWebView *m_view = nullptr;
    bool m_noModule = false; // the module could not be loaded: its message is shown
    QUrl m_url;
};
