#pragma once

#include <cups/cups.h>

namespace quorelle {

// The calls into libcups that printing makes, resolved from the library at the first Print.
struct CupsCalls
{
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&httpGetFd) getFd = nullptr;
    decltype(&httpGetStatus) getStatus = nullptr;
    decltype(&httpStatus) statusText = nullptr;
    decltype(&httpWrite2) write = nullptr;
    decltype(&httpSeparateURI) separateUri = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsGetDestMediaByName) getDestMediaByName = nullptr;
    decltype(&pwgMediaForPWG) mediaForPwg = nullptr;
    decltype(&pwgMediaForLegacy) mediaForLegacy = nullptr;
    decltype(&pwgMediaForPPD) mediaForPpd = nullptr;
    decltype(&ippFindAttribute) findAttribute = nullptr;
    decltype(&ippGetCollection) getCollection = nullptr;
    decltype(&ippGetInteger) getInteger = nullptr;
    decltype(&cupsCreateDestJob) createDestJob = nullptr;
    decltype(&cupsStartDestDocument) startDestDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsGetResponse) getResponse = nullptr;
    decltype(&ippGetStatusCode) getStatusCode = nullptr;
    decltype(&ippDelete) deleteIpp = nullptr;
    decltype(&cupsCancelDestJob) cancelDestJob = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    bool loaded() const;
};

// Loads libcups once, on the window's thread, and never unloads it, so the calls stay valid for
// the threads that use them to the end of the process; null where it cannot be loaded. Linked into
// the program, the library and the many it needs would be loaded at every start, which made
// start-up a fifth slower.
const CupsCalls* loadCups();

} // namespace quorelle
