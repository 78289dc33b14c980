#include "editor/after_paint.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

// Holds the works of the next run; the application's child, so it goes with it.
class TAfterPaintRunner : public QObject
{
public:
    explicit TAfterPaintRunner(QObject *parent) : QObject(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kAfterPaintMs);
        connect(&m_timer, &QTimer::timeout, this, &TAfterPaintRunner::Run);
    }

    bool Pending() const { return !m_works.empty(); }

    void RunNow()
    {
        if (!m_works.empty()) {
            m_timer.stop();
            Run();
        }
    }

    void Post(QObject *context, std::function<void()> work)
    {
        m_works.push_back({context, std::move(work)});
        if (!m_timer.isActive())
            m_timer.start();
    }

private:
    struct TWork {
        QPointer<QObject> context;
        std::function<void()> work;
    };

    void Run()
    {
        // Works posted by these run in the next round.
        std::vector<TWork> works;
        works.swap(m_works);
        for (size_t i = 0; i < works.size(); ++i) {
            if (!works[i].context)
                continue;
            try {
                works[i].work();
            } catch (...) {
                // The error goes to the user's report; the works after it
                // still run (each waits on a flag that only its run clears).
                m_works.insert(m_works.begin(), std::make_move_iterator(works.begin() + qsizetype(i) + 1),
                               std::make_move_iterator(works.end()));
                if (!m_works.empty())
                    m_timer.start();
                throw;
            }
        }
    }

    QTimer m_timer;
    std::vector<TWork> m_works;
};

QPointer<TAfterPaintRunner> &Runner()
{
    static QPointer<TAfterPaintRunner> runner;
    return runner;
}

} // namespace

void PostAfterPaint(QObject *context, std::function<void()> work)
{
    if (!Runner())
        Runner() = new TAfterPaintRunner(QCoreApplication::instance());
    Runner()->Post(context, std::move(work));
}

bool AfterPaintPending()
{
    return Runner() && Runner()->Pending();
}

void RunAfterPaintNow()
{
    if (Runner())
        Runner()->RunNow();
}
