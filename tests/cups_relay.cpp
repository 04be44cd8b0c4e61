// cups_relay LISTEN UPSTREAM CHOSEN SECONDS [ACTION...]: a relay on the local socket LISTEN in front
// of the print server's local socket UPSTREAM, for tests that need the print system to stall or
// fail at an exact point. It passes every request and answer through but those of the request
// chosen by CHOSEN, "none" or an IPP operation id in hex with an optional count ("0x0005" the
// first Create-Job, "0x000b:2" the second Get-Printer-Attributes). What happens to that request is
// said by the ACTIONs; without one it is held:
//   hold           its headers reach the server, its body never does, so the client waits for an
//                  answer that never comes; at SIGUSR1 it goes on
//   cut=BYTES      once BYTES bytes of its body have reached the server, the relay closes both the
//                  client's connection and its own to the server
//   cut=N/D        the relay takes in the whole body, passes the first N/D of it to the server, then
//                  closes both connections
//   delay=SECONDS  the request goes to the server whole; the server's answer to it reaches the
//                  client SECONDS after the relay has it (at SIGUSR1 at once)
//   answer=KIND    the server's answer to it reaches the client altered: "garbage" random bytes in
//                  its place and the connection closed, "status-line" a malformed status line,
//                  "short-length" a Content-Length shorter than its body, "refusal" an IPP answer
//                  refusing the request in its place, "http-error" an HTTP error status in its
//                  place (413 Request Entity Too Large)
// delay and answer may go together. It prints "listening" once clients may connect, "request
// 0xNNNN" for each request it sees, "holding 0xNNNN" for a request it holds, "cut 0xNNNN after N
// [of M] bytes" where it cuts one, "delaying 0xNNNN" and "answered 0xNNNN" for an answer it delays or
// alters, and "released" at SIGUSR1. It ends after SECONDS, or at SIGTERM.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t stopping = 0;
volatile std::sig_atomic_t releasing = 0;

void stop(int)
{
    stopping = 1;
}

void release(int)
{
    releasing = 1;
}

enum class Answer
{
    AsItIs,
    Garbage,
    StatusLine,
    ShortLength,
    Refusal,
    HttpError,
};

// What the relay does with the chosen request.
struct Actions
{
    bool hold = false;
    std::optional<std::size_t> cutAfter; // bytes of the body
    int cutNumerator = 0;                // with cutDenominator: a part of the whole body
    int cutDenominator = 0;
    std::optional<std::chrono::milliseconds> delay;
    Answer answer = Answer::AsItIs;

    bool cuts() const { return cutAfter || cutDenominator > 0; }
    bool touchesAnswer() const { return delay || answer != Answer::AsItIs; }
};

int chosenOperation = -1;
int chosenOccurrence = 1;
Actions actions;
std::map<int, int> seen; // requests seen so far, by operation

sockaddr_un address(const char* path)
{
    sockaddr_un result{};
    result.sun_family = AF_UNIX;
    std::strncpy(result.sun_path, path, sizeof result.sun_path - 1);
    return result;
}

bool sendAll(int socket, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t sent = ::send(socket, data, length, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        length -= std::size_t(sent);
    }
    return true;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// How an HTTP message's body ends, from its headers.
struct Framing
{
    bool chunked = false;
    std::size_t length = 0;
};

Framing framingOf(const std::string& headers)
{
    const std::string lower = lowered(headers);
    Framing framing;
    if (lower.find("transfer-encoding: chunked") != std::string::npos)
        framing.chunked = true;
    else if (const std::size_t at = lower.find("content-length:"); at != std::string::npos)
        framing.length = std::strtoul(lower.c_str() + at + 15, nullptr, 10);
    return framing;
}

// Splits a stream of HTTP messages into their parts as bytes arrive: each part is handed on as it
// is complete, and the end of each message is said.
class MessageReader
{
public:
    enum class Piece
    {
        Headers, // a message's headers, up to and with the blank line
        Body,    // bytes of its body, chunk framing included
        End,     // the message is complete (no bytes)
    };

    // Takes the next piece out of bytes; false where more bytes are needed. peekBody: bytes of a
    // body that must be in before its first piece is handed on (the IPP header of a request).
    bool next(std::string& bytes, Piece& piece, std::string& out, std::size_t peekBody = 0)
    {
        out.clear();
        switch (part_) {
        case Part::Headers: {
            const std::size_t end = bytes.find("\r\n\r\n");
            if (end == std::string::npos)
                return false;
            out = bytes.substr(0, end + 4);
            bytes.erase(0, end + 4);
            const Framing framing = framingOf(out);
            remaining_ = framing.length;
            bodyStarted_ = false;
            if (framing.chunked)
                part_ = Part::ChunkSize;
            else if (remaining_ > 0)
                part_ = Part::Body;
            else
                part_ = Part::Ended;
            piece = Piece::Headers;
            return true;
        }
        case Part::Body: {
            if (!bodyStarted_ && bytes.size() < std::min(peekBody, remaining_))
                return false;
            const std::size_t length = std::min(remaining_, bytes.size());
            if (length == 0)
                return false;
            bodyStarted_ = true;
            out = bytes.substr(0, length);
            bytes.erase(0, length);
            remaining_ -= length;
            if (remaining_ == 0)
                part_ = Part::Ended;
            piece = Piece::Body;
            return true;
        }
        case Part::ChunkSize: {
            const std::size_t end = bytes.find("\r\n");
            if (end == std::string::npos)
                return false;
            const std::size_t size = std::strtoul(bytes.c_str(), nullptr, 16);
            if (!bodyStarted_ && size > 0 && bytes.size() < end + 2 + std::min(peekBody, size))
                return false;
            bodyStarted_ = true;
            out = bytes.substr(0, end + 2);
            bytes.erase(0, end + 2);
            remaining_ = size;
            part_ = size > 0 ? Part::ChunkData : Part::Trailer;
            piece = Piece::Body;
            return true;
        }
        case Part::ChunkData: {
            const std::size_t length = std::min(remaining_, bytes.size());
            if (length == 0)
                return false;
            out = bytes.substr(0, length);
            bytes.erase(0, length);
            remaining_ -= length;
            if (remaining_ == 0)
                part_ = Part::ChunkEnd;
            piece = Piece::Body;
            return true;
        }
        case Part::ChunkEnd:
            if (bytes.size() < 2)
                return false;
            out = bytes.substr(0, 2);
            bytes.erase(0, 2);
            part_ = Part::ChunkSize;
            piece = Piece::Body;
            return true;
        case Part::Trailer: {
            const std::size_t end = bytes.find("\r\n");
            if (end == std::string::npos)
                return false;
            out = bytes.substr(0, end + 2);
            bytes.erase(0, end + 2);
            if (end == 0)
                part_ = Part::Ended;
            piece = Piece::Body;
            return true;
        }
        case Part::Ended:
            part_ = Part::Headers;
            piece = Piece::End;
            return true;
        }
        return false;
    }

    // The first 8 bytes of the body of the message under way, where none of it has been handed on
    // and they are in bytes; empty for a shorter body.
    std::optional<std::string> bodyHead(const std::string& bytes) const
    {
        if (bodyStarted_)
            return std::nullopt;
        if (part_ == Part::Body) {
            if (remaining_ < 8)
                return std::string();
            if (bytes.size() >= 8)
                return bytes.substr(0, 8);
        } else if (part_ == Part::ChunkSize) {
            const std::size_t end = bytes.find("\r\n");
            if (end == std::string::npos)
                return std::nullopt;
            const std::size_t size = std::strtoul(bytes.c_str(), nullptr, 16);
            if (size == 0)
                return std::nullopt;
            if (size < 8)
                return std::string();
            if (bytes.size() >= end + 2 + 8)
                return bytes.substr(end + 2, 8);
        }
        return std::nullopt;
    }

private:
    enum class Part
    {
        Headers,
        Body,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailer,
        Ended,
    };
    Part part_ = Part::Headers;
    std::size_t remaining_ = 0;
    bool bodyStarted_ = false;
};

// Pseudo-random bytes of a fixed seed, none of which starts an HTTP status line.
std::string garbage(std::size_t length)
{
    std::string bytes;
    std::uint32_t state = 0x2545f491;
    for (std::size_t i = 0; i < length; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes += char(state & 0xff);
    }
    if (!bytes.empty() && bytes[0] == 'H')
        bytes[0] = 'h';
    return bytes;
}

void appendAttribute(std::string& ipp, char tag, const std::string& name, const std::string& value)
{
    ipp += tag;
    ipp += char(name.size() >> 8);
    ipp += char(name.size() & 0xff);
    ipp += name;
    ipp += char(value.size() >> 8);
    ipp += char(value.size() & 0xff);
    ipp += value;
}

// An IPP answer refusing the request whose answer it replaces, with that answer's request id.
std::string refusal(const std::string& answerBody)
{
    std::string ipp{'\x02', '\x00', '\x04', '\x00'}; // IPP 2.0, client-error-bad-request
    ipp += answerBody.size() >= 8 ? answerBody.substr(4, 4) : std::string(4, '\x01');
    ipp += '\x01'; // operation attributes
    appendAttribute(ipp, '\x47', "attributes-charset", "utf-8");
    appendAttribute(ipp, '\x48', "attributes-natural-language", "en");
    appendAttribute(ipp, '\x41', "status-message", "The relay turned the document down.");
    ipp += '\x03';
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
           std::to_string(ipp.size()) + "\r\n\r\n" + ipp;
}

// The answer as the chosen action makes it, from the server's whole answer (its headers and
// body, a body without chunks: the print server answers IPP requests with a Content-Length).
std::string altered(const std::string& headers, const std::string& body)
{
    switch (actions.answer) {
    case Answer::AsItIs:
        break;
    case Answer::Garbage:
        return garbage(1024);
    case Answer::StatusLine: {
        const std::size_t lineEnd = headers.find("\r\n");
        return "HTTP/1.1 OK\r\n" + headers.substr(lineEnd + 2) + body;
    }
    case Answer::ShortLength: {
        std::string lower = lowered(headers);
        const std::size_t at = lower.find("content-length:");
        if (at == std::string::npos)
            break;
        const std::size_t end = headers.find("\r\n", at);
        return headers.substr(0, at) + "Content-Length: " + std::to_string(body.size() / 2) +
               headers.substr(end) + body;
    }
    case Answer::Refusal:
        return refusal(body);
    case Answer::HttpError: {
        const std::string text = "The document is too big.\n";
        return "HTTP/1.1 413 Request Entity Too Large\r\nContent-Type: text/plain\r\nContent-Length: " +
               std::to_string(text.size()) + "\r\n\r\n" + text;
    }
    }
    return headers + body;
}

int operationOf(const std::string& body)
{
    return (static_cast<unsigned char>(body[2]) << 8) | static_cast<unsigned char>(body[3]);
}

// One client's connection and the relay's own connection to the server for it. The client's
// bytes are read as HTTP requests, so each IPP request's operation is known before its body goes
// on; where the chosen request's answer is to be delayed or altered, the server's bytes are read
// as HTTP answers too, so the answer to each request is known.
struct Link
{
    int client = -1;
    int server = -1;
    bool held = false;
    bool broken = false;

    ~Link()
    {
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }

    // The client's side.
    MessageReader requests;
    std::string fromClient; // not passed on yet
    bool operationKnown = false;
    bool chosen = false;           // the request under way is the chosen one
    std::size_t bodyPassed = 0;    // of the chosen request's body, to the server
    std::string bodyTakenIn;       // of the chosen request's body, where it is cut at a part
    std::deque<bool> chosenAnswer; // for each request sent and not answered: is it the chosen one

    // The server's side.
    MessageReader answers;
    std::string fromServer;
    bool capturing = false; // the answer under way is the chosen one's
    std::string capturedHeaders;
    std::string capturedBody;
    std::string delayed; // to the client at delayedUntil
    std::optional<Clock::time_point> delayedUntil;
    bool closeAfterAnswer = false;

    void toServer(const std::string& bytes)
    {
        if (!sendAll(server, bytes.data(), bytes.size()))
            broken = true;
    }

    void toClient(const std::string& bytes)
    {
        if (delayedUntil) {
            delayed += bytes;
            return;
        }
        if (!sendAll(client, bytes.data(), bytes.size()))
            broken = true;
    }

    void cut()
    {
        if (actions.cutDenominator > 0)
            std::printf("cut 0x%04x after %zu of %zu bytes\n", chosenOperation, bodyPassed,
                        bodyTakenIn.size());
        else
            std::printf("cut 0x%04x after %zu bytes\n", chosenOperation, bodyPassed);
        std::fflush(stdout);
        broken = true;
    }

    // The chosen request's body on its way to the server, where it is to be cut.
    void passChosenBody(const std::string& bytes)
    {
        if (actions.cutAfter) {
            const std::size_t room = *actions.cutAfter - bodyPassed;
            const std::size_t length = std::min(room, bytes.size());
            toServer(bytes.substr(0, length));
            bodyPassed += length;
            if (bodyPassed >= *actions.cutAfter)
                cut();
        } else {
            bodyTakenIn += bytes;
        }
    }

    void chosenRequestEnded()
    {
        if (actions.cutDenominator > 0) {
            const std::size_t length =
                bodyTakenIn.size() * std::size_t(actions.cutNumerator) / std::size_t(actions.cutDenominator);
            toServer(bodyTakenIn.substr(0, length));
            bodyPassed = length;
            cut();
        }
    }

    void relayClientBytes()
    {
        std::string piece;
        MessageReader::Piece kind{};
        while (!held && !broken) {
            if (!operationKnown) {
                if (const std::optional<std::string> head = requests.bodyHead(fromClient)) {
                    operationKnown = true;
                    if (head->size() == 8 && !inspect(*head))
                        return; // held: the body stays here until the release
                }
            }
            if (!requests.next(fromClient, kind, piece, operationKnown ? 0 : 8))
                return;
            switch (kind) {
            case MessageReader::Piece::Headers:
                operationKnown = false;
                chosen = false;
                chosenAnswer.push_back(false);
                toServer(piece);
                break;
            case MessageReader::Piece::Body:
                if (chosen && actions.cuts())
                    passChosenBody(piece);
                else
                    toServer(piece);
                break;
            case MessageReader::Piece::End:
                if (chosen && actions.cuts())
                    chosenRequestEnded();
                break;
            }
        }
    }

    // True where the request may go on; body: the first 8 bytes of its IPP message.
    bool inspect(const std::string& body)
    {
        const int operation = operationOf(body);
        const int count = ++seen[operation];
        std::printf("request 0x%04x\n", operation);
        if (operation == chosenOperation && count == chosenOccurrence) {
            chosen = true;
            if (!chosenAnswer.empty())
                chosenAnswer.back() = true;
            if (actions.hold) {
                std::printf("holding 0x%04x\n", operation);
                held = true;
            }
        }
        std::fflush(stdout);
        return !held;
    }

    void relayServerBytes(const char* data, std::size_t length)
    {
        if (!actions.touchesAnswer()) {
            toClient(std::string(data, length));
            return;
        }
        fromServer.append(data, length);
        std::string piece;
        MessageReader::Piece kind{};
        while (!broken && answers.next(fromServer, kind, piece)) {
            switch (kind) {
            case MessageReader::Piece::Headers: {
                // An interim answer (100 Continue) answers no request yet.
                const bool interim = piece.size() > 9 && piece[9] == '1';
                capturing = !interim && !chosenAnswer.empty() && chosenAnswer.front();
                if (!interim && !chosenAnswer.empty())
                    chosenAnswer.pop_front();
                if (capturing) {
                    capturedHeaders = piece;
                    capturedBody.clear();
                } else {
                    toClient(piece);
                }
                break;
            }
            case MessageReader::Piece::Body:
                if (capturing)
                    capturedBody += piece;
                else
                    toClient(piece);
                break;
            case MessageReader::Piece::End:
                if (capturing) {
                    capturing = false;
                    answerChosen();
                }
                break;
            }
        }
    }

    void answerChosen()
    {
        const std::string answer = altered(capturedHeaders, capturedBody);
        closeAfterAnswer = actions.answer == Answer::Garbage;
        if (actions.delay) {
            std::printf("delaying 0x%04x\n", chosenOperation);
            std::fflush(stdout);
            delayedUntil = Clock::now() + *actions.delay;
            delayed = answer;
            return;
        }
        toClient(answer);
        answered();
    }

    void answered()
    {
        std::printf("answered 0x%04x\n", chosenOperation);
        std::fflush(stdout);
        if (closeAfterAnswer)
            broken = true;
    }

    void releaseDelayed(bool now)
    {
        if (!delayedUntil || (!now && Clock::now() < *delayedUntil))
            return;
        delayedUntil.reset();
        const std::string bytes = std::move(delayed);
        delayed.clear();
        toClient(bytes);
        answered();
    }
};

bool parseChosen(const char* text)
{
    if (std::strcmp(text, "none") == 0)
        return true;
    char* end = nullptr;
    chosenOperation = int(std::strtol(text, &end, 16));
    if (end && *end == ':')
        chosenOccurrence = int(std::strtol(end + 1, &end, 10));
    return end && *end == '\0' && chosenOperation > 0 && chosenOccurrence > 0;
}

bool parseAction(const std::string& action)
{
    char* end = nullptr;
    if (action == "hold") {
        actions.hold = true;
        return true;
    }
    if (action.starts_with("cut=")) {
        const char* number = action.c_str() + 4;
        const long first = std::strtol(number, &end, 10);
        if (end == number || first < 0)
            return false;
        if (*end == '/') {
            const char* denominator = end + 1;
            const long second = std::strtol(denominator, &end, 10);
            if (end == denominator || second <= 0 || first > second)
                return false;
            actions.cutNumerator = int(first);
            actions.cutDenominator = int(second);
        } else {
            actions.cutAfter = std::size_t(first);
        }
        return *end == '\0';
    }
    if (action.starts_with("delay=")) {
        const double seconds = std::strtod(action.c_str() + 6, &end);
        actions.delay = std::chrono::milliseconds(long(seconds * 1000));
        return *end == '\0' && seconds >= 0;
    }
    static const std::map<std::string, Answer> kinds{{"answer=garbage", Answer::Garbage},
                                                     {"answer=status-line", Answer::StatusLine},
                                                     {"answer=short-length", Answer::ShortLength},
                                                     {"answer=refusal", Answer::Refusal},
                                                     {"answer=http-error", Answer::HttpError}};
    if (const auto kind = kinds.find(action); kind != kinds.end()) {
        actions.answer = kind->second;
        return true;
    }
    return false;
}

bool parseActions(int count, char* arguments[])
{
    for (int i = 0; i < count; ++i) {
        if (!parseAction(arguments[i]))
            return false;
    }
    if (count == 0)
        actions.hold = true;
    // A held request never reaches the server whole, and a cut one is never answered.
    return !(actions.hold && (actions.cuts() || actions.touchesAnswer())) &&
           !(actions.cuts() && actions.touchesAnswer()) && !(actions.cutAfter && actions.cutDenominator > 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5 || !parseChosen(argv[3]) || !parseActions(argc - 5, argv + 5)) {
        std::fprintf(stderr, "usage: cups_relay LISTEN UPSTREAM none|OPERATION[:COUNT] SECONDS "
                             "[hold | cut=BYTES | cut=N/D | delay=SECONDS | "
                             "answer=garbage|status-line|short-length|refusal|http-error]...\n");
        return 2;
    }
    const char* listenPath = argv[1];
    const sockaddr_un upstream = address(argv[2]);
    const auto deadline = Clock::now() + std::chrono::seconds(std::atoi(argv[4]));
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    std::signal(SIGUSR1, release);

    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un local = address(listenPath);
    ::unlink(listenPath);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(listener, 16) != 0) {
        std::perror("cups_relay: listen");
        return 1;
    }
    std::puts("listening");
    std::fflush(stdout);

    std::vector<std::unique_ptr<Link>> links;
    char buffer[65536];
    while (!stopping && Clock::now() < deadline) {
        const bool released = releasing != 0;
        if (released) {
            releasing = 0;
            for (const auto& link : links) {
                if (link->held) {
                    link->held = false;
                    link->relayClientBytes();
                }
            }
            std::puts("released");
            std::fflush(stdout);
        }
        for (const auto& link : links)
            link->releaseDelayed(released);

        std::vector<pollfd> watched{{listener, POLLIN, 0}};
        for (const auto& link : links) {
            // A held client is not read any more, so its writes back up as a stalled server's would.
            watched.push_back({link->client, short(link->held ? 0 : POLLIN), 0});
            watched.push_back({link->server, POLLIN, 0});
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int ready =
            ::poll(watched.data(), watched.size(), int(std::clamp<long long>(left.count(), 0, 50)));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;

        for (std::size_t i = 0; i < links.size(); ++i) {
            Link& link = *links[i];
            const pollfd& client = watched[1 + 2 * i];
            const pollfd& server = watched[2 + 2 * i];
            if (!link.broken && (server.revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t got = ::recv(link.server, buffer, sizeof buffer, 0);
                if (got <= 0)
                    link.broken = true;
                else
                    link.relayServerBytes(buffer, std::size_t(got));
            }
            if (!link.broken && (client.revents & (POLLIN | POLLHUP | POLLERR))) {
                // Where a request is to be held, the client is read in small pieces: what the relay
                // has read the client counts as taken, so a whole small document read with its
                // request's head, as a slow relay would, was taken even though it was held.
                const std::size_t piece = actions.hold ? 256 : sizeof buffer;
                const ssize_t got =
                    link.held && !(client.revents & POLLIN) ? 0 : ::recv(link.client, buffer, piece, 0);
                if (got <= 0) {
                    link.broken = true;
                } else {
                    link.fromClient.append(buffer, std::size_t(got));
                    link.relayClientBytes();
                }
            }
        }
        std::erase_if(links, [](const std::unique_ptr<Link>& link) { return link->broken; });

        if (watched[0].revents & POLLIN) {
            auto link = std::make_unique<Link>();
            link->client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            link->server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (link->client >= 0 && link->server >= 0 &&
                ::connect(link->server, reinterpret_cast<const sockaddr*>(&upstream), sizeof upstream) == 0)
                links.push_back(std::move(link));
        }
    }
    links.clear();
    ::close(listener);
    ::unlink(listenPath);
    return 0;
}
