#include "gui/printing/CupsHandOver.h"

#include "gui/printing/CupsCalls.h"

#include <algorithm>
#include <sys/socket.h>

namespace quorelle {

namespace {

using Outcome = LinePrinter::Outcome;

bool succeeded(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

std::string lastError(const CupsCalls& cups)
{
    const char* error = cups.lastErrorString();
    return error ? error : "";
}

int integer(const CupsCalls& cups, ipp_t* collection, const char* name)
{
    ipp_attribute_t* attribute = cups.findAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute ? cups.getInteger(attribute, 0) : 0;
}

// The printer's default media: "media-col-default", with its size and margins.
MediaLayout defaultMedia(const CupsCalls& cups, http_t* http, cups_dest_t* dest, cups_dinfo_t* info)
{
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

} // namespace

CupsHandOver::CupsHandOver(const CupsCalls& cups, std::string title, std::shared_ptr<HandOverSignal> signal)
    : HandOver(std::move(signal))
    , cups_(cups)
    , title_(std::move(title))
{}

LinePrinter::Answer CupsHandOver::handOver()
{
    const CupsCalls& cups = cups_;
    // A connection of its own: each worker waits on its own, whatever another one does.
    http_t* const http =
        cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, 30000, nullptr);
    if (!http)
        return {Outcome::NoPrinter, {}, {}}; // no print system to ask
    const auto closeHttp = [&cups](http_t* h) {
        cups.close(h);
    };
    const std::unique_ptr<http_t, decltype(closeHttp)> ownedHttp(http, closeHttp);

    cups_dest_t* const dest = cups.getNamedDest(http, nullptr, nullptr);
    if (!dest)
        return {Outcome::NoPrinter, {}, {}};
    const auto freeDest = [&cups](cups_dest_t* d) {
        cups.freeDests(1, d);
    };
    const std::unique_ptr<cups_dest_t, decltype(freeDest)> ownedDest(dest, freeDest);
    std::string name = dest->name;
    if (dest->instance)
        name += '/' + std::string(dest->instance); // as the print dialogs name an instance

    cups_dinfo_t* const info = cups.copyDestInfo(http, dest);
    if (!info)
        return {Outcome::NoPrinter, {}, {}};
    const auto freeInfo = [&cups](cups_dinfo_t* i) {
        cups.freeDestInfo(i);
    };
    const std::unique_ptr<cups_dinfo_t, decltype(freeInfo)> ownedInfo(info, freeInfo);
    const MediaLayout media = defaultMedia(cups, http, dest, info);

    found(name, media);
    const std::optional<std::string> document = wantDocument();
    if (!document)
        return {Outcome::NoAnswer, name, {}};
    const std::string& pdf = *document;

    // The destination's own options, as the user set them, apply to the job.
    int job = 0;
    if (!succeeded(
            cups.createDestJob(http, dest, info, &job, title_.c_str(), dest->num_options, dest->options)) ||
        job <= 0)
        return {Outcome::Refused, name, lastError(cups)};
    const auto takeBack = [&] {
        cups.cancelDestJob(http, dest, job);
    };
    if (!stillWanted()) {
        takeBack();
        return {Outcome::NoAnswer, name, {}};
    }

    if (cups.startDestDocument(http, dest, info, job, title_.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE) {
        const std::string reason = lastError(cups);
        takeBack();
        return {Outcome::Refused, name, reason};
    }
    bool sent = true;
    constexpr std::size_t piece = 64 * 1024;
    for (std::size_t at = 0; sent && at < pdf.size(); at += piece) {
        const std::size_t length = std::min(piece, pdf.size() - at);
        sent = cups.writeRequestData(http, pdf.data() + at, length) == HTTP_STATUS_CONTINUE;
    }
    // Ends the request even where writing failed, so the print system's own words are read.
    const ipp_status_t status = cups.finishDestDocument(http, dest, info);
    if (!sent || !succeeded(status)) {
        const std::string reason = lastError(cups);
        takeBack();
        return {Outcome::Refused, name, reason};
    }
    if (!stillWanted()) {
        // The user has been told the list was not printed.
        takeBack();
        return {Outcome::NoAnswer, name, {}};
    }
    return {Outcome::Printed, name, {}};
}

} // namespace quorelle
