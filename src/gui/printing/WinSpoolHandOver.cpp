#include "gui/printing/WinSpoolHandOver.h"

#include "gui/printing/SpoolerAnswer.h"
#include "list/PageLines.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <windows.h>
#include <winspool.h>

namespace quorelle {

namespace {

using Outcome = LinePrinter::Outcome;
using Clock = std::chrono::steady_clock;

std::wstring wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(std::size_t(std::max(size, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size);
    return result;
}

std::string narrow(const wchar_t* text)
{
    if (!text || !*text)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(std::max(size, 1)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.pop_back(); // the terminating zero
    return result;
}

// A buffer that the spooler's GetJobW and GetPrinterW fill with a structure and its strings.
class InfoBuffer
{
public:
    explicit InfoBuffer(DWORD bytes)
        : words_((bytes + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t))
    {}
    BYTE* bytes() { return reinterpret_cast<BYTE*>(words_.data()); }
    DWORD size() const { return DWORD(words_.size() * sizeof(std::uint64_t)); }
    template <class Info>
    const Info& as()
    {
        return *reinterpret_cast<const Info*>(words_.data());
    }

private:
    std::vector<std::uint64_t> words_; // aligned for the structure at its start
};

// What one document's trip through the spooler holds: the printer, its device context with the
// font selected, and the job. Shared with the thread that ends the document, which may outlive the
// worker's wait for it; whoever holds it last lets everything go.
struct SpoolSession
{
    HANDLE printer = nullptr;
    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previousFont = nullptr;
    DWORD job = 0;             // the spooler's number for it, once StartDoc gave one
    bool documentOpen = false; // started, and neither ended nor aborted

    SpoolSession() = default;
    SpoolSession(const SpoolSession&) = delete;
    SpoolSession& operator=(const SpoolSession&) = delete;
    ~SpoolSession()
    {
        if (dc) {
            if (previousFont)
                ::SelectObject(dc, previousFont);
            ::DeleteDC(dc);
        }
        if (font)
            ::DeleteObject(font);
        if (printer)
            ::ClosePrinter(printer);
    }

    // Takes the job back: a document still open is aborted, and the spooler deletes what it
    // holds of it. (Wine's spooler can do neither: it keeps an open document to itself until
    // EndDoc, which is never called then, and it hands an ended one to the print system at once.)
    void withdraw()
    {
        if (documentOpen) {
            ::AbortDoc(dc);
            documentOpen = false;
        }
        if (job != 0)
            ::SetJobW(printer, job, 0, nullptr, JOB_CONTROL_DELETE);
    }
};

// EndDoc's result, from the thread that waits for it.
struct Ending
{
    std::mutex mutex;
    std::condition_variable done;
    bool ended = false;
    int result = 0;
    DWORD error = ERROR_SUCCESS;
};

std::optional<std::wstring> defaultPrinterName()
{
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return std::nullopt; // ERROR_FILE_NOT_FOUND: no default printer
    std::wstring name(size, L'\0');
    if (!::GetDefaultPrinterW(name.data(), &size))
        return std::nullopt;
    name.resize(std::wcslen(name.c_str()));
    return name;
}

// The printer's own default settings, for its device context; empty where it gives none.
InfoBuffer defaultDevMode(HANDLE printer, std::wstring& name)
{
    const LONG size = ::DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
    if (size <= 0)
        return InfoBuffer(0);
    InfoBuffer devMode{DWORD(size)};
    if (::DocumentPropertiesW(nullptr, printer, name.data(), reinterpret_cast<DEVMODEW*>(devMode.bytes()),
                              nullptr, DM_OUT_BUFFER) != IDOK)
        return InfoBuffer(0);
    return devMode;
}

// The page and its margins as the device context has them, in hundredths of a millimetre.
MediaLayout mediaOf(HDC dc)
{
    const int dpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
    const int dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0)
        return {};
    const auto across = [dpiX](int pixels) {
        return ::MulDiv(pixels, 2540, dpiX);
    };
    const auto down = [dpiY](int pixels) {
        return ::MulDiv(pixels, 2540, dpiY);
    };
    const int width = ::GetDeviceCaps(dc, PHYSICALWIDTH);
    const int length = ::GetDeviceCaps(dc, PHYSICALHEIGHT);
    const int left = ::GetDeviceCaps(dc, PHYSICALOFFSETX);
    const int top = ::GetDeviceCaps(dc, PHYSICALOFFSETY);
    MediaLayout media;
    media.width = across(width);
    media.length = down(length);
    media.left = across(left);
    media.top = down(top);
    media.right = across(width - left - ::GetDeviceCaps(dc, HORZRES));
    media.bottom = down(length - top - ::GetDeviceCaps(dc, VERTRES));
    return media;
}

// The face of the system's default GUI font at 10 points of the printer.
HFONT printFont(HDC dc)
{
    LOGFONTW face{};
    if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face) == 0)
        return nullptr;
    face.lfHeight = -::MulDiv(10, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    face.lfWidth = 0;
    face.lfEscapement = 0;
    face.lfOrientation = 0;
    return ::CreateFontIndirectW(&face);
}

// The spooler's word on the job now; nothing where it could not be asked.
std::optional<SpoolerJob> readJob(const SpoolSession& session)
{
    SpoolerJob job;
    DWORD needed = 0;
    ::SetLastError(ERROR_SUCCESS);
    ::GetJobW(session.printer, session.job, 2, nullptr, 0, &needed);
    if (needed == 0) {
        // No longer listed: Windows says the job's number is not valid; wine says nothing at all.
        const DWORD error = ::GetLastError();
        if (error != ERROR_INVALID_PARAMETER && error != ERROR_SUCCESS)
            return std::nullopt;
        job.listed = false;
    } else {
        InfoBuffer info(needed);
        if (!::GetJobW(session.printer, session.job, 2, info.bytes(), info.size(), &needed))
            return std::nullopt;
        const auto& jobInfo = info.as<JOB_INFO_2W>();
        job.status = jobInfo.Status;
        job.statusText = narrow(jobInfo.pStatus);
    }
    needed = 0;
    ::GetPrinterW(session.printer, 2, nullptr, 0, &needed);
    if (needed > 0) {
        InfoBuffer info(needed);
        if (::GetPrinterW(session.printer, 2, info.bytes(), info.size(), &needed))
            job.printerStatus = info.as<PRINTER_INFO_2W>().Status;
    }
    return job;
}

} // namespace

WinSpoolHandOver::WinSpoolHandOver(std::vector<std::string> lines, std::string title,
                                   std::chrono::milliseconds answerBound,
                                   std::shared_ptr<HandOverSignal> signal)
    : HandOver(std::move(signal))
    , lines_(std::move(lines))
    , title_(std::move(title))
    , answerBound_(answerBound)
{}

LinePrinter::Answer WinSpoolHandOver::handOver()
{
    std::optional<std::wstring> printerName = defaultPrinterName();
    if (!printerName)
        return {Outcome::NoPrinter, {}, {}};
    const std::string name = narrow(printerName->c_str());
    found(name);
    const auto session = std::make_shared<SpoolSession>();
    // Each of these calls may wait as long as the print system does (wine's wait for a stopped
    // print server); the window is told "no answer" meanwhile, and nothing goes further after it.
    const auto notWanted = [&] {
        session->withdraw();
        return LinePrinter::Answer{Outcome::NoAnswer, name, {}};
    };

    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_USE};
    if (!::OpenPrinterW(printerName->data(), &session->printer, &access)) {
        const DWORD error = ::GetLastError();
        session->printer = nullptr;
        if (error == ERROR_INVALID_PRINTER_NAME)
            return {Outcome::NoPrinter, name, {}}; // gone since it was the default
        return {Outcome::Refused, name, causeOfFailure(error)};
    }
    if (!stillWanted())
        return notWanted();

    InfoBuffer devMode = defaultDevMode(session->printer, *printerName);
    session->dc =
        ::CreateDCW(L"WINSPOOL", printerName->c_str(), nullptr,
                    devMode.size() > 0 ? reinterpret_cast<const DEVMODEW*>(devMode.bytes()) : nullptr);
    if (!session->dc)
        return {Outcome::Failed, name, {}};
    if (!stillWanted())
        return notWanted();
    found(name, mediaOf(session->dc));

    session->font = printFont(session->dc);
    if (!session->font)
        return {Outcome::Failed, name, {}};
    session->previousFont = ::SelectObject(session->dc, session->font);
    TEXTMETRICW metrics{};
    if (!::GetTextMetricsW(session->dc, &metrics))
        return {Outcome::Failed, name, {}};
    const HDC dc = session->dc;
    const PageLines layout(::GetDeviceCaps(dc, HORZRES), ::GetDeviceCaps(dc, VERTRES),
                           metrics.tmHeight + metrics.tmExternalLeading, [dc](const std::string& text) {
                               const std::wstring characters = wide(text);
                               SIZE extent{};
                               ::GetTextExtentPoint32W(dc, characters.c_str(), int(characters.size()),
                                                       &extent);
                               return double(extent.cx);
                           });
    const std::optional<std::vector<PageLines::Page>> pages = layout.pagesOf(lines_);
    if (!pages)
        return {Outcome::NoRoom, name, {}}; // no job was started
    if (!stillWanted())
        return notWanted();

    reach(Stage::Sending);
    const std::wstring title = wide(title_);
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = title.c_str();
    ::SetLastError(ERROR_SUCCESS);
    const int job = ::StartDocW(dc, &document);
    if (job <= 0)
        return {Outcome::Refused, name, causeOfFailure(::GetLastError())};
    session->job = DWORD(job);
    session->documentOpen = true;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    for (const PageLines::Page& page : *pages) {
        if (!stillWanted())
            return notWanted();
        ::SetLastError(ERROR_SUCCESS);
        if (::StartPage(dc) <= 0) {
            // The spooler cancelled the job, or has no room for it.
            const std::string reason = causeOfFailure(::GetLastError());
            session->withdraw();
            return {Outcome::Refused, name, reason};
        }
        int top = 0;
        for (const std::string& line : page) {
            const std::wstring characters = wide(line);
            if (!::TextOutW(dc, 0, top, characters.c_str(), int(characters.size()))) {
                session->withdraw();
                return {Outcome::Failed, name, {}};
            }
            top += metrics.tmHeight + metrics.tmExternalLeading;
        }
        ::SetLastError(ERROR_SUCCESS);
        if (::EndPage(dc) <= 0) {
            const std::string reason = causeOfFailure(::GetLastError());
            session->withdraw();
            return {Outcome::Refused, name, reason};
        }
    }
    // Every page is with the spooler. EndDoc closes the document, and wine's spooler hands it to
    // the print system there, waiting as long as that takes; a thread of its own waits for it, so
    // the worker can give up on the answer in time. Given up on just before, it is not ended.
    if (!reachUnlessAbandoned(Stage::AwaitingAnswer))
        return notWanted();
    const Clock::time_point deadline = Clock::now() + answerBound_;
    const auto ending = std::make_shared<Ending>();
    std::thread([session, ending] {
        ::SetLastError(ERROR_SUCCESS);
        const int result = ::EndDoc(session->dc);
        const DWORD error = ::GetLastError();
        {
            const std::lock_guard lock(ending->mutex);
            ending->ended = true;
            ending->result = result;
            ending->error = error;
        }
        ending->done.notify_all();
    }).detach();
    {
        std::unique_lock lock(ending->mutex);
        if (!ending->done.wait_until(lock, deadline, [&ending] { return ending->ended; }))
            return {Outcome::NeverAnswered, name, {}}; // the thread lets the session go once EndDoc returns
    }
    session->documentOpen = false;
    if (ending->result <= 0) {
        // Wine's spooler says so when the print system refused the job (a queue that rejects jobs).
        session->withdraw();
        return {Outcome::Refused, name, causeOfFailure(ending->error)};
    }
    if (!stillWanted())
        return notWanted();

    // Then the job's own state, until it is final.
    std::chrono::milliseconds interval(50);
    for (;;) {
        if (const std::optional<SpoolerJob> seen = readJob(*session)) {
            const SpoolerVerdict verdict = verdictOn(*seen);
            if (verdict.kind == SpoolerVerdict::Kind::Printed)
                return {Outcome::Printed, name, {}};
            if (verdict.kind == SpoolerVerdict::Kind::Refused) {
                // The user is told it did not print: it must not print later either.
                session->withdraw();
                return {Outcome::Refused, name, verdict.reason};
            }
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return {Outcome::NeverAnswered, name, {}}; // left in the queue, where the user can look
        if (abandonedWithin(
                std::min(interval, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now))))
            return notWanted();
        interval = std::min(interval * 2, std::chrono::milliseconds(1000));
    }
}

} // namespace quorelle
