#include "editor/after_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace {

const QEvent::Type kAfterPaint = QEvent::Type(QEvent::registerEventType());

class TAfterPaintEvent : public QEvent
{
public:
    TAfterPaintEvent(QObject *context, std::function<void()> work)
        : QEvent(kAfterPaint), Context(context), Work(std::move(work))
    {
    }
    QPointer<QObject> Context;
    std::function<void()> Work;
};

// Receives the events on the user's thread; the context only guards them.
class TAfterPaintRunner : public QObject
{
public:
    explicit TAfterPaintRunner(QObject *parent) : QObject(parent) {}
    bool event(QEvent *event) override
    {
        if (event->type() != kAfterPaint)
            return QObject::event(event);
        auto *e = static_cast<TAfterPaintEvent *>(event);
        if (e->Context)
            e->Work();
        return true;
    }
};

} // namespace

void PostAfterPaint(QObject *context, std::function<void()> work)
{
    // One runner per application, its child, so it goes with it.
    static QPointer<TAfterPaintRunner> runner;
    if (!runner)
        runner = new TAfterPaintRunner(QCoreApplication::instance());
    QCoreApplication::postEvent(runner, new TAfterPaintEvent(context, std::move(work)), Qt::LowEventPriority);
}
