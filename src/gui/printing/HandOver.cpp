/*
 * Carries one document's state between a worker thread and the window's thread under a single
 * mutex. The worker advances the stage and posts the signal, and the other side then reads a copy
 * of the news; the document and any abandonment travel back through the condition variable. Once
 * false, wanted_ never turns true again.
 */
#include "gui/printing/HandOver.h"

#include "gui/printing/HandOverSignal.h"

namespace quorelle {

HandOver::HandOver(std::shared_ptr<HandOverSignal> signal)
    : signal_(std::move(signal))
{}

HandOver::~HandOver() = default;

void HandOver::run()
{
    const LinePrinter::Answer answer = handOver();
    {
        const std::lock_guard lock(mutex_);
        news_.answer = answer;
        // An answer without a printer name takes the one stored by found(), if any.
        if (news_.answer.printer.empty())
            news_.answer.printer = news_.printer;
        news_.stage = Stage::Answered;
    }
    signal_->post();
}

HandOver::News HandOver::news()
{
    const std::lock_guard lock(mutex_);
    return news_;
}

void HandOver::giveDocument(std::string document)
{
    {
        const std::lock_guard lock(mutex_);
        document_ = std::move(document);
    }
    changed_.notify_all();
}

void HandOver::abandon()
{
    {
        const std::lock_guard lock(mutex_);
        wanted_ = false;
    }
    changed_.notify_all();
}

HandOver::News HandOver::abandonUnlessSent()
{
    News news;
    {
        const std::lock_guard lock(mutex_);
        news = news_;
        // At Sending, for example, wanted_ turns false, and a later
        // reachUnlessAbandoned(AwaitingAnswer) fails.
        if (news.stage != Stage::AwaitingAnswer && news.stage != Stage::Answered)
            wanted_ = false;
    }
    changed_.notify_all();
    return news;
}

void HandOver::found(const std::string& printer, const MediaLayout& media)
{
    const std::lock_guard lock(mutex_);
    news_.printer = printer;
    news_.media = media;
}

std::optional<std::string> HandOver::wantDocument()
{
    std::unique_lock lock(mutex_);
    news_.stage = Stage::DocumentWanted;
    signal_->post();
    changed_.wait(lock, [this] { return document_.has_value() || !wanted_; });
    // Abandonment wins even where a document has arrived too.
    if (!wanted_)
        return std::nullopt;
    std::optional<std::string> document = std::move(document_);
    // A moved-from optional still holds a value, so without this a second call would not wait.
    document_.reset();
    news_.stage = Stage::Sending;
    return document;
}

void HandOver::reach(Stage stage)
{
    {
        const std::lock_guard lock(mutex_);
        news_.stage = stage;
    }
    signal_->post();
}

bool HandOver::reachUnlessAbandoned(Stage stage)
{
    {
        // Check and stage change share one lock, so abandonUnlessSent() cannot fall between them.
        const std::lock_guard lock(mutex_);
        if (!wanted_)
            return false;
        news_.stage = stage;
    }
    signal_->post();
    return true;
}

bool HandOver::stillWanted()
{
    const std::lock_guard lock(mutex_);
    return wanted_;
}

bool HandOver::abandonedWithin(std::chrono::milliseconds time)
{
    std::unique_lock lock(mutex_);
    // True at once if already abandoned; a wake-up from giveDocument() only resumes the wait.
    return changed_.wait_for(lock, time, [this] { return !wanted_; });
}

} // namespace quorelle
