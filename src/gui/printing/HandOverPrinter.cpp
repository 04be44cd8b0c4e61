#include "gui/printing/HandOverPrinter.h"

#include "gui/printing/HandOver.h"
#include "gui/printing/HandOverSignal.h"
#include "gui/printing/HandOverWatch.h"
#include "gui/text/QtText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>

namespace quorelle {

namespace {

// Trivially destroyed: workers still running while the process ends may count down.
std::atomic<int> workers{0};

// The window's thread only.
std::vector<HandOverPrinter*> livePrinters;
int pendingCount = 0;            // of every printer
QEventLoop* finishing = nullptr; // while finishHandOvers waits

} // namespace

// A document not answered yet. The window's thread only.
struct HandOverPrinter::Pending
{
    Completion done; // empty once no one is to be told
    QTimer* timer = nullptr;
    std::vector<std::string> lines; // until the document is made
    std::string title;
    std::shared_ptr<HandOver> handOver;
    bool documentGiven = false;
};

HandOverPrinter::HandOverPrinter(std::chrono::milliseconds answerTime)
    : answerTime_(answerTime)
    , context_(std::make_unique<QObject>())
{
    livePrinters.push_back(this);
}

HandOverPrinter::~HandOverPrinter()
{
    std::erase(livePrinters, this);
    for (const std::shared_ptr<Pending>& pending : pending_)
        pending->handOver->abandon();
    pendingCount -= int(pending_.size());
    // Drops the news already signalled, and the timers.
    context_.reset();
}

int HandOverPrinter::handOversUnderWay()
{
    return workers.load();
}

void HandOverPrinter::finishHandOvers(std::chrono::milliseconds bound)
{
    for (HandOverPrinter* printer : livePrinters) {
        for (const std::shared_ptr<Pending>& pending : printer->pending_)
            pending->done = nullptr; // the window is gone
    }
    if (pendingCount == 0)
        return;
    QEventLoop loop;
    finishing = &loop;
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    loop.exec();
    finishing = nullptr;
}

HandOverPrinter::Document HandOverPrinter::makeDocument(const std::vector<std::string>&, const MediaLayout&,
                                                        const std::string&)
{
    return {};
}

void HandOverPrinter::printDocument(std::vector<std::string> lines, Completion done)
{
    if (!signal_) {
        auto signal = std::make_shared<HandOverSignal>();
        if (!watchHandOverSignal(*signal, context_.get(), [this] {
                signal_->clear();
                takeNews();
            })) {
            done({Outcome::Failed, {}, {}});
            return;
        }
        signal_ = std::move(signal);
    }

    const std::string title = utf8(QCoreApplication::applicationName());
    std::shared_ptr<HandOver> handOver = makeHandOver(lines, title, signal_);
    if (!handOver) {
        done({Outcome::NoPrinter, {}, {}}); // no print system to reach
        return;
    }

    auto pending = std::make_shared<Pending>();
    pending->done = std::move(done);
    pending->lines = std::move(lines);
    pending->title = title;
    pending->handOver = std::move(handOver);
    pending->timer = new QTimer(context_.get());
    pending->timer->setSingleShot(true);
    QObject::connect(pending->timer, &QTimer::timeout, context_.get(),
                     [this, pending] { timedOut(pending); });
    pending_.push_back(pending);
    ++pendingCount;
    pending->timer->start(answerTime_);

    // Not joined: a print system that never answers must not hold up the window or the exit. The
    // worker touches nothing but its hand-over, the shared signal and the platform's print library.
    ++workers;
    std::thread([handOver = pending->handOver] {
        handOver->run();
        --workers;
    }).detach();
}

void HandOverPrinter::takeNews()
{
    // A copy: an answer's callback may print again.
    const std::vector<std::shared_ptr<Pending>> pending = pending_;
    for (const std::shared_ptr<Pending>& one : pending) {
        if (std::find(pending_.begin(), pending_.end(), one) == pending_.end())
            continue; // answered meanwhile
        const HandOver::News news = one->handOver->news();
        if (news.stage == HandOver::Stage::Answered) {
            finish(one, news.answer);
        } else if (news.stage == HandOver::Stage::DocumentWanted && !one->documentGiven) {
            one->documentGiven = true;
            Document document = makeDocument(one->lines, news.media, one->title);
            one->lines = {};
            if (document.bytes.empty())
                finish(one, {document.failure, news.printer, {}});
            else
                one->handOver->giveDocument(std::move(document.bytes));
        }
    }
}

void HandOverPrinter::timedOut(const std::shared_ptr<Pending>& pending)
{
    const HandOver::News news = pending->handOver->abandonUnlessSent();
    if (news.stage == HandOver::Stage::Answered) {
        finish(pending, news.answer); // answered just now; the news of it are still on their way
        return;
    }
    if (news.stage != HandOver::Stage::AwaitingAnswer) {
        finish(pending, {Outcome::NoAnswer, news.printer, {}});
        return;
    }
    // The whole document went: taking it back now could be too late, and the answer may still
    // say it printed. The worker waits for that answer within its own bound.
    // A copy: the callback's box may let the final answer in, which takes the pending's own.
    if (const Completion done = pending->done)
        done({Outcome::Unconfirmed, news.printer, {}});
}

void HandOverPrinter::finish(const std::shared_ptr<Pending>& pending, const Answer& answer)
{
    const auto at = std::find(pending_.begin(), pending_.end(), pending);
    if (at == pending_.end())
        return; // the other of the answer and the timeout came first
    pending_.erase(at);
    --pendingCount;
    pending->handOver->abandon(); // where the answer is "no answer" or the document failed
    pending->timer->stop();
    pending->timer->deleteLater(); // it may be what called
    pending->timer = nullptr;
    if (finishing && pendingCount == 0)
        finishing->quit();
    // Last: the callback may show a modal box, and Print may run again inside it.
    if (const Completion done = std::move(pending->done))
        done(answer);
}

} // namespace quorelle
