/*
 * Hosts the visual editor in a frame that creates its browser view lazily through WebModule and
 * loads m_html into it. It talks to the page over a QWebChannel: commands go out as JavaScript
 * calls on window.vellomyEditor. The page answers by calling the bridge's pushState with a JSON
 * state, which StateArrived caches. Queries and the "get" commands read that cache, so they
 * reflect the last push rather than any command still in flight. Each Load clears the cache and
 * marks the editor as loading until the page finishes and pushes a fresh state.
 */
#include "translator/dhtml_safe.h"

#include "preview_ui/web_view_module.h"
#include "translator_core/body_code.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>
#include <QWebChannel>

namespace {

QString ReadResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString JsString(const QString &text)
{
    // A JSON array of one string is a valid JavaScript literal.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The compact JSON is the string wrapped in square brackets. Cutting one character from each
    // end leaves the quoted literal, so a"b becomes "a\"b".
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

TDHTMLSafe::TDHTMLSafe(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    setFocusPolicy(Qt::StrongFocus);
    // Until a document is set, the editor holds what VisualDocument builds from these arguments.
    m_html = VisualDocument(QStringLiteral("White"), QStringLiteral("Blue"), QString());
}

TDHTMLSafe::~TDHTMLSafe() = default;

QString TDHTMLSafe::PageScript()
{
    return ReadResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + u'\n'
        + ReadResource(QStringLiteral(":/translator/dhtml_editor.js"));
}

QWidget *TDHTMLSafe::ViewWidget() const
{
    return m_view ? m_view->Widget() : nullptr;
}

void TDHTMLSafe::EnsureView()
{
    // m_noModule makes a failed module load final, so later shows and documents do not retry it.
    if (m_view || m_noModule)
        return;
    m_view = WebModule::PlaceView(this);
    m_noModule = !m_view;
    if (m_noModule)
        return;
    QWidget *widget = m_view->Widget();
    widget->setObjectName(QStringLiteral("DHTMLEdit1View"));
    setFocusProxy(widget);
    m_view->AllowLocalFileAccess();
    // The channel, bridge and page script are all set up before Load, so the first page already
    // has them.
    m_channel = new QWebChannel(this);
    m_bridge = new TDHTMLBridge(this);
    m_channel->registerObject(QStringLiteral("dhtml"), m_bridge);
    m_view->SetWebChannel(m_channel);
    m_view->AddDocumentScript(QStringLiteral("vellomy-dhtml"), PageScript());
    // Pushes of the page being replaced are not the new document's state:
    // they count from the end of the new load on, which asks for a fresh one.
    m_view->OnLoadFinished([this](bool) {
        m_loading = false;
        RunScript(QStringLiteral("window.vellomyEditor.push()"));
    });
    Load();
}

void TDHTMLSafe::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    EnsureView();
}

void TDHTMLSafe::Load()
{
    m_ready = false;
    m_loading = true;
    m_status.clear();
    const QUrl base = m_baseUrl.isValid() ? m_baseUrl : QUrl(QStringLiteral("file:///"));
    if (m_view)
        m_view->SetHtml(m_html, base);
}

QString TDHTMLSafe::DocumentHTML() const
{
    return m_html;
}

void TDHTMLSafe::SetDocumentHTML(const QString &html)
{
    m_html = html;
    // With no view yet, EnsureView creates one and loads m_html itself. If the module is missing,
    // the HTML is only stored.
    if (m_view)
        Load();
    else
        EnsureView();
}

int TDHTMLSafe::QueryStatus(int command) const
{
    // A command the page has not reported reads as NOTSUPPORTED (0). Every command reads that way
    // between a load and the page's first push.
    return m_status.value(command, DECMDF::NOTSUPPORTED);
}

void TDHTMLSafe::RunScript(const QString &script)
{
    // The guard turns the script into a no-op while the page's editor object is undefined. Without
    // a view, nothing runs at all.
    if (m_view)
        m_view->RunJavaScript(QStringLiteral("window.vellomyEditor && ") + script);
}

QVariant TDHTMLSafe::ExecCommand(int command, const QVariant &in)
{
    switch (command) {
    case DECMD::GETFONTNAME:
        return m_fontName;
    case DECMD::GETFONTSIZE:
        return m_fontSize;
    case DECMD::GETFORECOLOR:
        return m_foreColor;
    default:
        break;
    }
    // The get commands above answer from the cache even without a view. Every other command waits
    // until the current page has pushed its state.
    if (!m_view || !m_ready)
        return {};
    // The clipboard goes through the browser's own actions: a script may not
    // read or write it.
    switch (command) {
    case DECMD::COPY:
        m_view->TriggerEdit(TWebEdit::Copy);
        return {};
    case DECMD::CUT:
        m_view->TriggerEdit(TWebEdit::Cut);
        return {};
    case DECMD::PASTE:
        m_view->TriggerEdit(TWebEdit::Paste);
        return {};
    default:
        break;
    }
    // The argument becomes JavaScript: a map as a JSON object, an int as a number, any other valid
    // value as a string literal, and no value as null. For example, SETFONTSIZE with 3 runs
    // exec(5045, 3).
    QString argument = QStringLiteral("null");
    if (in.typeId() == QMetaType::QVariantMap)
        argument = QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(in.toMap())).toJson(QJsonDocument::Compact));
    else if (in.typeId() == QMetaType::Int)
        argument = QString::number(in.toInt());
    else if (in.isValid())
        argument = JsString(in.toString());
    RunScript(QStringLiteral("window.vellomyEditor.exec(%1, %2)").arg(command).arg(argument));
    return {};
}

void TDHTMLSafe::InsertTable(const TDEInsertTableParam &param)
{
    ExecCommand(DECMD::INSERTTABLE, QVariantMap{{QStringLiteral("NumRows"), param.NumRows},
                                                {QStringLiteral("NumCols"), param.NumCols},
                                                {QStringLiteral("TableAttrs"), param.TableAttrs}});
}

void TDHTMLSafe::SetBgColor(const QString &colour)
{
    RunScript(QStringLiteral("window.vellomyEditor.setBodyColour('bg', %1)").arg(JsString(colour)));
}

void TDHTMLSafe::SetLinkColor(const QString &colour)
{
    RunScript(QStringLiteral("window.vellomyEditor.setBodyColour('link', %1)").arg(JsString(colour)));
}

void TDHTMLSafe::Clear()
{
    RunScript(QStringLiteral("window.vellomyEditor.clear()"));
}

void TDHTMLSafe::SelectText(const QString &text)
{
    RunScript(QStringLiteral("window.vellomyEditor.selectText(%1)").arg(JsString(text)));
}

void TDHTMLSafe::SelectCell(int index)
{
    RunScript(QStringLiteral("window.vellomyEditor.selectCell(%1)").arg(index));
}

bool TDHTMLSafe::HasFocus() const
{
    // The view widget is a child of this frame, so focus inside it counts as the editor's focus.
    const QWidget *focus = window()->focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void TDHTMLSafe::StateArrived(const QString &json)
{
    const QJsonObject state = QJsonDocument::fromJson(json.toUtf8()).object();
    // A state pushed during a load belongs to the page being replaced. A message that does not
    // parse, or parses to an empty object, is dropped as well.
    if (m_loading || state.isEmpty())
        return;
    m_html = state.value(QStringLiteral("html")).toString();
    m_status.clear();
    const QJsonObject statuses = state.value(QStringLiteral("status")).toObject();
    // JSON object keys are strings, so each key is read back as a command number.
    for (auto it = statuses.begin(); it != statuses.end(); ++it)
        m_status.insert(it.key().toInt(), it.value().toInt());
    m_fontName = state.value(QStringLiteral("fontName")).toString();
    m_fontSize = state.value(QStringLiteral("fontSize")).toString();
    m_foreColor = state.value(QStringLiteral("foreColor")).toString();
    m_selection = state.value(QStringLiteral("selection")).toString();
    m_ready = true;
    emit OnDisplayChanged();
}
