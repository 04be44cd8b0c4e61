#include "gui/printing/DefaultPrinter.h"

#include "gui/printing/PrintSubmission.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorelle {

namespace {

std::atomic<int> handOvers{0};

} // namespace

// One document on its way: shared by the window's thread and the thread that hands it over.
struct DefaultPrinter::HandOver final : HandOverWatch
{
    bool stillWanted() override
    {
        const std::lock_guard lock(mutex);
        return !isAbandoned;
    }
    bool beginQtWork() override
    {
        const std::lock_guard lock(mutex);
        inQtWork = !isAbandoned;
        return inQtWork;
    }
    void endQtWork() override
    {
        {
            const std::lock_guard lock(mutex);
            inQtWork = false;
        }
        qtWorkDone.notify_all();
    }

    std::mutex mutex;
    std::condition_variable qtWorkDone;
    bool isAbandoned = false; // once set, nothing of this hand-over reaches the window any more
    bool inQtWork = false;
    QObject* context = nullptr;
    // The window's thread only.
    Completion done;
    QTimer* timer = nullptr;
};

DefaultPrinter::DefaultPrinter(std::chrono::milliseconds answerTime)
    : answerTime_(answerTime)
    , context_(std::make_unique<QObject>())
{}

DefaultPrinter::~DefaultPrinter()
{
    for (const std::shared_ptr<HandOver>& handOver : pending_) {
        const std::lock_guard lock(handOver->mutex);
        handOver->isAbandoned = true;
    }
    // A thread inside Qt's code (loading the print plugin, painting) as the program ends can crash
    // it. That code does not wait for the print system, except where Qt alone talks to it: hence
    // the bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (const std::weak_ptr<HandOver>& started : started_) {
        if (const std::shared_ptr<HandOver> handOver = started.lock()) {
            std::unique_lock lock(handOver->mutex);
            handOver->qtWorkDone.wait_until(lock, deadline, [&handOver] { return !handOver->inQtWork; });
        }
    }
    // Drops the answers already on their way, and the timers.
    context_.reset();
}

int DefaultPrinter::handOversUnderWay()
{
    return handOvers.load();
}

void DefaultPrinter::printDocument(std::vector<std::string> lines, Completion done)
{
    auto handOver = std::make_shared<HandOver>();
    handOver->context = context_.get();
    handOver->done = std::move(done);
    handOver->timer = new QTimer(context_.get());
    handOver->timer->setSingleShot(true);
    QObject::connect(handOver->timer, &QTimer::timeout, context_.get(), [this, handOver] {
        finish(handOver, {Outcome::NoAnswer, {}, {}});
    });
    pending_.push_back(handOver);
    std::erase_if(started_, [](const std::weak_ptr<HandOver>& started) { return started.expired(); });
    started_.push_back(handOver);
    handOver->timer->start(answerTime_);

    // Not joined: a print system that never answers must not hold up the window or the exit.
    ++handOvers;
    std::thread([this, handOver, lines = std::move(lines), title = QCoreApplication::applicationName()] {
        const Answer answer = submitDocument(lines, title, *handOver);
        {
            // Under the lock, so the printer's destructor cannot pass between the check and the post.
            const std::lock_guard lock(handOver->mutex);
            if (!handOver->isAbandoned)
                QMetaObject::invokeMethod(
                    handOver->context, [this, handOver, answer] { finish(handOver, answer); },
                    Qt::QueuedConnection);
        }
        --handOvers;
    }).detach();
}

void DefaultPrinter::finish(const std::shared_ptr<HandOver>& handOver, const Answer& answer)
{
    {
        const std::lock_guard lock(handOver->mutex);
        if (handOver->isAbandoned)
            return; // the other of the answer and the timeout came first
        handOver->isAbandoned = true;
    }
    handOver->timer->stop();
    handOver->timer->deleteLater(); // it may be what called
    handOver->timer = nullptr;
    std::erase(pending_, handOver);
    // Last: the callback may show a modal box, and Print may run again inside it.
    const Completion done = std::move(handOver->done);
    done(answer);
}

} // namespace quorelle
