#include "gui/printing/CupsHandOver.h"

#include "gui/printing/CupsCalls.h"

#include <algorithm>
#include <cstdlib>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace quorelle {

namespace {

using Outcome = LinePrinter::Outcome;
using Clock = std::chrono::steady_clock;

// How long libcups waits on the connection at a time before it asks whether to go on: how soon
// the worker notices that it is abandoned or that a bound has passed. Also the longest pause
// libcups allows inside an answer once it has begun.
constexpr double waitStep = 1.0; // seconds

// Success codes run from plain OK up to this one, so a job accepted with some options ignored or
// substituted also passes.
bool succeeded(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// The print system's own words for a refusal: never those of a success, which libcups keeps as
// its last words where no answer came after one.
std::string refusalReason(const CupsCalls& cups, ipp_status_t status)
{
    const char* error = cups.lastErrorString();
    return succeeded(status) || !error ? "" : error;
}

int integer(const CupsCalls& cups, ipp_t* collection, const char* name)
{
    ipp_attribute_t* attribute = cups.findAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute ? cups.getInteger(attribute, 0) : 0;
}

// The printer's default media: "media-col-default", with its size and margins.
MediaLayout defaultMedia(const CupsCalls& cups, http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    // Lengths are in hundredths of a millimetre, as IPP gives them: A4 is 21000 by 29700. A single
    // value the printer leaves out reads as 0.
    MediaLayout media;
    ipp_attribute_t* column = cups.findDestDefault(http, dest, info, "media-col");
    ipp_t* collection = column ? cups.getCollection(column, 0) : nullptr;
    if (!collection)
        return media;
    ipp_attribute_t* size = cups.findAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION);
    if (ipp_t* dimensions = size ? cups.getCollection(size, 0) : nullptr) {
        media.width = integer(cups, dimensions, "x-dimension");
        media.length = integer(cups, dimensions, "y-dimension");
    }
    media.left = integer(cups, collection, "media-left-margin");
    media.top = integer(cups, collection, "media-top-margin");
    media.right = integer(cups, collection, "media-right-margin");
    media.bottom = integer(cups, collection, "media-bottom-margin");
    return media;
}

// The paper a media name stands for, a name of IPP's or, as users also write them, of the
// printer's PPD ("Letter"): as the printer has it, with its margins; a size the printer does not
// list gets the margins of its default paper. Nothing for a name of no known size.
std::optional<MediaLayout> namedMedia(const CupsCalls& cups, http_t* http, cups_dest_t* dest,
                                      cups_dinfo_t* info, const std::string& name,
                                      const MediaLayout& byDefault)
{
    const pwg_media_t* named = cups.mediaForPwg(name.c_str());
    if (!named)
        named = cups.mediaForLegacy(name.c_str());
    if (!named)
        named = cups.mediaForPpd(name.c_str());
    if (!named || !named->pwg || named->width <= 0 || named->length <= 0)
        return std::nullopt;
    // Copied: a custom size lives in a buffer of libcups's that its next call may overwrite.
    const std::string pwgName = named->pwg;
    const int width = named->width;
    const int length = named->length;
    // libcups may answer a size of its custom range that is not the one asked for.
    constexpr int tolerance = 100; // a millimetre
    const auto sameSize = [width, length](int otherWidth, int otherLength) {
        return std::abs(otherWidth - width) <= tolerance && std::abs(otherLength - length) <= tolerance;
    };
    cups_size_t size{};
    if (cups.getDestMediaByName(http, dest, info, pwgName.c_str(), CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
        sameSize(size.width, size.length))
        return MediaLayout{size.width, size.length, size.left, size.top, size.right, size.bottom};
    if (byDefault.known() && sameSize(byDefault.width, byDefault.length))
        return byDefault;
    return MediaLayout{width, length, byDefault.left, byDefault.top, byDefault.right, byDefault.bottom};
}

// The paper the job will carry: the one its options name (the user's own, then the
// destination's), otherwise the printer's default.
MediaLayout jobMedia(const CupsCalls& cups, http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
    const MediaLayout byDefault = defaultMedia(cups, http, dest, info);
    for (const char* option : {"media", "PageSize"}) {
        const char* value = cups.getOption(option, dest->num_options, dest->options);
        if (!value)
            continue;
        // "media" may also name a source and a type, after commas: the size is one of them.
        const std::string names = value;
        for (std::size_t start = 0; start <= names.size();) {
            const std::size_t end = std::min(names.find(',', start), names.size());
            if (const std::optional<MediaLayout> media =
                    namedMedia(cups, http, dest, info, names.substr(start, end - start), byDefault))
                return *media;
            start = end + 1;
        }
    }
    return byDefault;
}

// The resource of the printer's requests, for libcups to authenticate an answer with.
std::string resourceOf(const CupsCalls& cups, const cups_dest_t* dest)
{
    std::string resource = "/printers/" + std::string(dest->name);
    if (const char* uri = cups.getOption("printer-uri-supported", dest->num_options, dest->options)) {
        char scheme[32];
        char user[256];
        char host[256];
        char path[1024];
        int port = 0;
        if (cups.separateUri(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host,
                             sizeof host, &port, path, sizeof path) >= HTTP_URI_STATUS_OK)
            resource = path;
    }
    return resource;
}

} // namespace

void CupsHandOver::CloseConnection::operator()(http_t* http) const
{
    cups->close(http);
}

CupsHandOver::CupsHandOver(const CupsCalls& cups, std::string title, std::shared_ptr<HandOverSignal> signal,
                           std::chrono::milliseconds lateAnswer)
    : HandOver(std::move(signal))
    , cups_(cups)
    , title_(std::move(title))
    , lateAnswerTime_(lateAnswer)
{}

CupsHandOver::Connection CupsHandOver::connect()
{
    // A connection of its own: each worker waits on its own, whatever another one does.
    Connection http(cups_.connect(cups_.server(), cups_.port(), nullptr, AF_UNSPEC, cups_.encryption(), 1,
                                  30000, nullptr),
                    CloseConnection{&cups_});
    if (http)
        cups_.setTimeout(http.get(), waitStep, &CupsHandOver::keepWaiting, this);
    return http;
}

void CupsHandOver::bound(std::chrono::milliseconds time, bool untilAbandoned)
{
    waitEnd_ = Clock::now() + time;
    waitEndsWhenAbandoned_ = untilAbandoned;
    gaveUp_ = false;
}

int CupsHandOver::keepWaiting(http_t*, void* handOver)
{
    auto& self = *static_cast<CupsHandOver*>(handOver);
    if (Clock::now() >= self.waitEnd_ || (self.waitEndsWhenAbandoned_ && !self.stillWanted())) {
        self.gaveUp_ = true;
        return 0;
    }
    return 1;
}

LinePrinter::Answer CupsHandOver::handOver()
{
    const CupsCalls& cups = cups_;
    // Nothing is asked of the print system yet that would leave a job behind.
    bound(lateAnswerTime_, true);
    Connection http = connect();
    if (!http)
        return {Outcome::NoPrinter, {}, {}}; // no print system to ask

    cups_dest_t* const dest = cups.getNamedDest(http.get(), nullptr, nullptr);
    if (!dest)
        return {Outcome::NoPrinter, {}, {}};
    const auto freeDest = [&cups](cups_dest_t* d) {
        cups.freeDests(1, d);
    };
    const std::unique_ptr<cups_dest_t, decltype(freeDest)> ownedDest(dest, freeDest);
    std::string name = dest->name;
    if (dest->instance)
        name += '/' + std::string(dest->instance); // as the print dialogs name an instance

    cups_dinfo_t* const info = cups.copyDestInfo(http.get(), dest);
    if (!info)
        return {Outcome::NoPrinter, {}, {}};
    const auto freeInfo = [&cups](cups_dinfo_t* i) {
        cups.freeDestInfo(i);
    };
    const std::unique_ptr<cups_dinfo_t, decltype(freeInfo)> ownedInfo(info, freeInfo);

    found(name, jobMedia(cups, http.get(), dest, info));
    const std::optional<std::string> document = wantDocument();
    if (!document)
        return {Outcome::NoAnswer, name, {}};

    // A job the print system may have made must be taken back should the hand-over be abandoned,
    // and that needs its answer: from here on the worker waits for answers even when abandoned.
    bound(lateAnswerTime_, false);
    // The destination's own options, as the user set them, apply to the job.
    int job = 0;
    const ipp_status_t created =
        cups.createDestJob(http.get(), dest, info, &job, title_.c_str(), dest->num_options, dest->options);
    if (!succeeded(created) || job <= 0) {
        if (gaveUp_)
            return {Outcome::NoAnswer, name, {}};
        if (cups.getStatus(http.get()) == HTTP_STATUS_ERROR)
            return {Outcome::Cut, name, {}};
        return {Outcome::Refused, name, refusalReason(cups, created)};
    }
    if (!stillWanted()) {
        // Answered late: the user has been told the list was not printed.
        takeBack(http, true, dest, job);
        return {Outcome::NoAnswer, name, {}};
    }
    return sendDocument(http, dest, info, job, *document, name);
}

LinePrinter::Answer CupsHandOver::sendDocument(Connection& http, cups_dest_t* dest, cups_dinfo_t* info,
                                               int job, const std::string& pdf, const std::string& name)
{
    const CupsCalls& cups = cups_;
    bound(lateAnswerTime_, false);
    http_status_t status =
        cups.startDestDocument(http.get(), dest, info, job, title_.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1);
    constexpr std::size_t piece = 64 * 1024;
    for (std::size_t at = 0; status == HTTP_STATUS_CONTINUE && at < pdf.size(); at += piece)
        status = cups.writeRequestData(http.get(), pdf.data() + at, std::min(piece, pdf.size() - at));
    // The last, empty chunk ends the document.
    if (status == HTTP_STATUS_CONTINUE && cups.write(http.get(), "", 0) < 0)
        status = HTTP_STATUS_ERROR;

    bool awaiting = false; // the whole document went, and its answer is awaited
    if (status == HTTP_STATUS_CONTINUE && documentTaken(http.get())) {
        awaiting = reachUnlessAbandoned(Stage::AwaitingAnswer);
        // Awaited, the answer may still come after the user was told so; abandoned before, it is
        // awaited only to take the job back.
        bound(lateAnswerTime_, awaiting);
    }

    // Only an answer actually read says whether the print system took the document: libcups
    // keeps Create-Job's success as its last words where none came.
    ipp_t* response = nullptr;
    if (!gaveUp_ && (status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK))
        response = cups.getResponse(http.get(), resourceOf(cups, dest).c_str());
    if (response) {
        const ipp_status_t answer = cups.getStatusCode(response);
        cups.deleteIpp(response);
        if (!succeeded(answer)) {
            const std::string reason = refusalReason(cups, answer);
            takeBack(http, true, dest, job);
            return {Outcome::Refused, name, reason};
        }
        if (!awaiting && !stillWanted()) {
            // The user has been told the list was not printed.
            takeBack(http, true, dest, job);
            return {Outcome::NoAnswer, name, {}};
        }
        return {Outcome::Printed, name, {}};
    }

    if (gaveUp_) {
        if (awaiting)
            return {Outcome::NeverAnswered, name, {}}; // the job may yet print: it stays
        takeBack(http, false, dest, job);
        return {Outcome::NoAnswer, name, {}};
    }
    // No answer was read: the connection broke, or what came was no answer. Only an error status
    // the print system did send is a refusal.
    const http_status_t httpStatus =
        status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK ? cups.getStatus(http.get()) : status;
    takeBack(http, false, dest, job);
    if (httpStatus >= HTTP_STATUS_BAD_REQUEST) {
        const char* words = cups.statusText(httpStatus);
        return {Outcome::Refused, name, words ? words : ""};
    }
    return {Outcome::Cut, name, {}};
}

bool CupsHandOver::documentTaken(http_t* http)
{
    const int socket = cups_.getFd(http);
    std::chrono::milliseconds step{1};
    for (;;) {
        // An answer, or the connection's end, before the whole document was seen taken: a closed
        // connection takes back what its other end had not read yet.
        pollfd answer{socket, POLLIN, 0};
        if (::poll(&answer, 1, 0) > 0)
            return false;
        // Bytes written that the other end has not taken yet.
        int unsent = 0;
        if (::ioctl(socket, SIOCOUTQ, &unsent) != 0)
            return true; // not known here: written is as far as it can be seen
        if (unsent == 0)
            return true;
        if (::poll(&answer, 1, int(step.count())) > 0)
            return false;
        if (Clock::now() >= waitEnd_) {
            gaveUp_ = true;
            return false;
        }
        step = std::min(step * 2, std::chrono::milliseconds(50));
    }
}

void CupsHandOver::takeBack(Connection& http, bool stillFit, cups_dest_t* dest, int job)
{
    bound(lateAnswerTime_, false);
    if (!stillFit) {
        // Closed first, so the print system drops what it had of the document.
        http.reset();
        http = connect();
        if (!http)
            return;
    }
    cups_.cancelDestJob(http.get(), dest, job);
}

} // namespace quorelle
