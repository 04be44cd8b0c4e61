#include "gui/printing/DefaultPrinter.h"

#include "gui/printing/LineDocument.h"
#include "gui/text/QtText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>

#if QUORELLE_WITH_CUPS
#include "gui/printing/CupsCalls.h"
#include "gui/printing/CupsHandOver.h"
#include "gui/printing/HandOverSignal.h"

#include <QSocketNotifier>
#else
#include "gui/printing/QtPrinting.h"
#endif

namespace quorelle {

namespace {

// Trivially destroyed: workers still running while the process ends may count down.
std::atomic<int> workers{0};

// The window's thread only.
std::vector<DefaultPrinter*> livePrinters;
int pendingCount = 0;            // of every printer
QEventLoop* finishing = nullptr; // while finishHandOvers waits

} // namespace

class CupsHandOver; // complete where libcups is used

// A document not answered yet. The window's thread only.
struct DefaultPrinter::Pending
{
    Completion done; // empty once no one is to be told
    QTimer* timer = nullptr;
    std::vector<std::string> lines; // until the document is made
    QString title;
    std::shared_ptr<CupsHandOver> handOver;
    bool documentGiven = false;
};

DefaultPrinter::DefaultPrinter(std::chrono::milliseconds answerTime)
    : answerTime_(answerTime)
    , context_(std::make_unique<QObject>())
{
    livePrinters.push_back(this);
}

DefaultPrinter::~DefaultPrinter()
{
    std::erase(livePrinters, this);
#if QUORELLE_WITH_CUPS
    for (const std::shared_ptr<Pending>& pending : pending_)
        pending->handOver->abandon();
#endif
    pendingCount -= int(pending_.size());
    // Drops the news already signalled, and the timers.
    context_.reset();
}

int DefaultPrinter::handOversUnderWay()
{
    return workers.load();
}

void DefaultPrinter::finishHandOvers(std::chrono::milliseconds bound)
{
    for (DefaultPrinter* printer : livePrinters) {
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

void DefaultPrinter::printDocument(std::vector<std::string> lines, Completion done)
{
    const QString title = QCoreApplication::applicationName();
#if QUORELLE_WITH_CUPS
    // libcups is the print system's only door here (Qt's printing is not linked in, which keeps it
    // out of every start-up): without it there is no printer to reach.
    if (const CupsCalls* cups = loadCups())
        handOverThroughCups(*cups, std::move(lines), title, std::move(done));
    else
        done({Outcome::NoPrinter, {}, {}});
#else
    // Qt alone talks to the print system here, on the window's thread as it expects.
    done(printWithQt(lines, title));
#endif
}

#if QUORELLE_WITH_CUPS
void DefaultPrinter::handOverThroughCups(const CupsCalls& cups, std::vector<std::string> lines,
                                         const QString& title, Completion done)
{
    if (!signal_) {
        signal_ = std::make_shared<HandOverSignal>();
        if (signal_->descriptor() < 0) {
            signal_.reset();
            done({Outcome::Failed, {}, {}});
            return;
        }
        auto* notifier = new QSocketNotifier(signal_->descriptor(), QSocketNotifier::Read, context_.get());
        QObject::connect(notifier, &QSocketNotifier::activated, context_.get(), [this] {
            signal_->clear();
            takeNews();
        });
    }

    auto pending = std::make_shared<Pending>();
    pending->done = std::move(done);
    pending->lines = std::move(lines);
    pending->title = title;
    pending->handOver = std::make_shared<CupsHandOver>(cups, utf8(title), signal_);
    pending->timer = new QTimer(context_.get());
    pending->timer->setSingleShot(true);
    QObject::connect(pending->timer, &QTimer::timeout, context_.get(), [this, pending] {
        finish(pending, {Outcome::NoAnswer, {}, {}});
    });
    pending_.push_back(pending);
    ++pendingCount;
    pending->timer->start(answerTime_);

    // Not joined: a print system that never answers must not hold up the window or the exit. The
    // worker touches nothing but its hand-over, the shared signal and libcups.
    ++workers;
    std::thread([handOver = pending->handOver] {
        handOver->run();
        --workers;
    }).detach();
}

void DefaultPrinter::takeNews()
{
    // A copy: an answer's callback may print again.
    const std::vector<std::shared_ptr<Pending>> pending = pending_;
    for (const std::shared_ptr<Pending>& one : pending) {
        if (std::find(pending_.begin(), pending_.end(), one) == pending_.end())
            continue; // answered meanwhile
        const CupsHandOver::News news = one->handOver->news();
        if (news.stage == CupsHandOver::Stage::Answered) {
            finish(one, news.answer);
        } else if (news.stage == CupsHandOver::Stage::DocumentWanted && !one->documentGiven) {
            one->documentGiven = true;
            const QByteArray pdf = makePdf(one->lines, news.media, one->title);
            one->lines = {};
            if (pdf.isEmpty())
                finish(one, {Outcome::Failed, news.printer, {}});
            else
                one->handOver->giveDocument(pdf.toStdString());
        }
    }
}
#endif

void DefaultPrinter::finish(const std::shared_ptr<Pending>& pending, const Answer& answer)
{
    const auto at = std::find(pending_.begin(), pending_.end(), pending);
    if (at == pending_.end())
        return; // the other of the answer and the timeout came first
    pending_.erase(at);
    --pendingCount;
#if QUORELLE_WITH_CUPS
    pending->handOver->abandon(); // where the answer is "no answer" or the document failed
#endif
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
