/*
 * Binds libcups at run time by looking up each function by its C name. loadCups fills one table on
 * its first call, and later calls return the same result. The table is handed out only when
 * complete, so callers can use its members without null checks.
 */
#include "gui/printing/CupsCalls.h"

#include <QLibrary>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

template <typename Function>
void resolve(QLibrary& library, Function& function, const char* name)
{
    // A missing symbol gives null, which loaded() catches. The cast takes its type from the
    // member, so a name paired with the wrong member would still compile.
    function = reinterpret_cast<Function>(library.resolve(name));
}

} // namespace

bool CupsCalls::loaded() const
{
    return server && port && encryption && connect && close && getNamedDest && freeDests && copyDestInfo &&
           freeDestInfo && findDestDefault && findAttribute && getCollection && getInteger && createDestJob &&
           startDestDocument && writeRequestData && finishDestDocument && cancelDestJob && lastErrorString;
}

const CupsCalls* loadCups()
{
    // Initialised once, so a failed load is remembered too and not tried again in this process.
    static const CupsCalls calls = [] {
        CupsCalls found;
        // The 2 is the library's major version, as in libcups.so.2 on Linux.
        QLibrary library(u"cups"_s, 2); // never unloaded
        if (!library.load())
            return found;
        resolve(library, found.server, "cupsServer");
        resolve(library, found.port, "ippPort");
        resolve(library, found.encryption, "cupsEncryption");
        resolve(library, found.connect, "httpConnect2");
        resolve(library, found.close, "httpClose");
        resolve(library, found.getNamedDest, "cupsGetNamedDest");
        resolve(library, found.freeDests, "cupsFreeDests");
        resolve(library, found.copyDestInfo, "cupsCopyDestInfo");
        resolve(library, found.freeDestInfo, "cupsFreeDestInfo");
        resolve(library, found.findDestDefault, "cupsFindDestDefault");
        resolve(library, found.findAttribute, "ippFindAttribute");
        resolve(library, found.getCollection, "ippGetCollection");
        resolve(library, found.getInteger, "ippGetInteger");
        resolve(library, found.createDestJob, "cupsCreateDestJob");
        resolve(library, found.startDestDocument, "cupsStartDestDocument");
        resolve(library, found.writeRequestData, "cupsWriteRequestData");
        resolve(library, found.finishDestDocument, "cupsFinishDestDocument");
        resolve(library, found.cancelDestJob, "cupsCancelDestJob");
        resolve(library, found.lastErrorString, "cupsLastErrorString");
        return found;
    }();
    return calls.loaded() ? &calls : nullptr;
}

} // namespace quorelle
