/*
 * Looks up the libcups functions by name at run time and hands them out as one table of typed
 * pointers. The first call of loadCups opens the library and fills the table field by field, and
 * loaded then decides whether callers get the table or null. After that the table is only read, so
 * threads can share it without a lock.
 */
#include "gui/printing/CupsCalls.h"

#include <QLibrary>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

// The pointer type comes from the field passed in, but nothing checks that the name belongs to it:
// a wrong name compiles and fails only when called.
template <typename Function>
void resolve(QLibrary& library, Function& function, const char* name)
{
    // A symbol the library lacks resolves to null, which loaded finds later.
    function = reinterpret_cast<Function>(library.resolve(name));
}

} // namespace

bool CupsCalls::loaded() const
{
    // A field added to the struct must be added here and in loadCups too. With ippDelete alone
    // missing, deleteIpp is null and the whole table counts as not loaded.
    return server && port && encryption && connect && close && setTimeout && getFd && getStatus &&
           statusText && write && separateUri && getNamedDest && freeDests && copyDestInfo && freeDestInfo &&
           findDestDefault && getOption && getDestMediaByName && mediaForPwg && mediaForLegacy &&
           mediaForPpd && findAttribute && getCollection && getInteger && createDestJob &&
           startDestDocument && writeRequestData && getResponse && getStatusCode && deleteIpp &&
           cancelDestJob && lastErrorString;
}

const CupsCalls* loadCups()
{
    // Initialised once even if threads race to the first call; a failed load is kept too, not
    // tried again.
    static const CupsCalls calls = [] {
        CupsCalls found;
        // The 2 is the library's major version, libcups.so.2 on Linux.
        QLibrary library(u"cups"_s, 2); // never unloaded
        if (!library.load())
            return found;
        resolve(library, found.server, "cupsServer");
        resolve(library, found.port, "ippPort");
        resolve(library, found.encryption, "cupsEncryption");
        resolve(library, found.connect, "httpConnect2");
        resolve(library, found.close, "httpClose");
        resolve(library, found.setTimeout, "httpSetTimeout");
        resolve(library, found.getFd, "httpGetFd");
        resolve(library, found.getStatus, "httpGetStatus");
        // Gives the words for a status code, while httpGetStatus above reads the connection's last
        // status.
        resolve(library, found.statusText, "httpStatus");
        resolve(library, found.write, "httpWrite2");
        resolve(library, found.separateUri, "httpSeparateURI");
        resolve(library, found.getNamedDest, "cupsGetNamedDest");
        resolve(library, found.freeDests, "cupsFreeDests");
        resolve(library, found.copyDestInfo, "cupsCopyDestInfo");
        resolve(library, found.freeDestInfo, "cupsFreeDestInfo");
        resolve(library, found.findDestDefault, "cupsFindDestDefault");
        resolve(library, found.getOption, "cupsGetOption");
        resolve(library, found.getDestMediaByName, "cupsGetDestMediaByName");
        resolve(library, found.mediaForPwg, "pwgMediaForPWG");
        resolve(library, found.mediaForLegacy, "pwgMediaForLegacy");
        resolve(library, found.mediaForPpd, "pwgMediaForPPD");
        resolve(library, found.findAttribute, "ippFindAttribute");
        resolve(library, found.getCollection, "ippGetCollection");
        resolve(library, found.getInteger, "ippGetInteger");
        resolve(library, found.createDestJob, "cupsCreateDestJob");
        resolve(library, found.startDestDocument, "cupsStartDestDocument");
        resolve(library, found.writeRequestData, "cupsWriteRequestData");
        resolve(library, found.getResponse, "cupsGetResponse");
        resolve(library, found.getStatusCode, "ippGetStatusCode");
        resolve(library, found.deleteIpp, "ippDelete");
        resolve(library, found.cancelDestJob, "cupsCancelDestJob");
        resolve(library, found.lastErrorString, "cupsLastErrorString");
        return found;
    }();
    return calls.loaded() ? &calls : nullptr;
}

} // namespace quorelle
