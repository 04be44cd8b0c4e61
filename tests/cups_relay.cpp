// cups_relay LISTEN UPSTREAM HOLD SECONDS: a relay on the local socket LISTEN in front of the print
// server's local socket UPSTREAM, for tests that need the print system to stall at an exact point.
// It passes every request through but the one chosen by HOLD, "none" or an IPP operation id in
// hex with an optional count ("0x0005" the first Create-Job, "0x000b:2" the second
// Get-Printer-Attributes): that request's headers reach the server, its body never does, so the
// client waits for an answer that never comes. It prints "listening" once clients may connect,
// "request 0xNNNN" for each request it sees and "holding 0xNNNN" for the one it holds. At SIGUSR1
// it lets the held request go on and prints "released"; it ends after SECONDS, or at SIGTERM.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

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

int heldOperation = -1;
int heldOccurrence = 1;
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

// One client's connection and the relay's own connection to the server for it. The client's
// bytes are parsed as HTTP requests, so each IPP request's operation is known before its body
// goes on.
struct Link
{
    int client = -1;
    int server = -1;
    bool held = false;
    bool broken = false;

    enum class Part
    {
        Headers,
        Body,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailer,
    };
    Part part = Part::Headers;
    std::string pending; // the client's bytes not passed on yet
    std::size_t remaining = 0;
    bool operationKnown = false;

    ~Link()
    {
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }

    void forward(std::size_t length)
    {
        if (!sendAll(server, pending.data(), length))
            broken = true;
        pending.erase(0, length);
    }

    // True where the request may go on; needs the first 8 bytes of its body at body.
    bool inspect(const std::string& body)
    {
        const int operation =
            (static_cast<unsigned char>(body[2]) << 8) | static_cast<unsigned char>(body[3]);
        const int count = ++seen[operation];
        std::printf("request 0x%04x\n", operation);
        operationKnown = true;
        if (operation == heldOperation && count == heldOccurrence) {
            std::printf("holding 0x%04x\n", operation);
            held = true;
        }
        std::fflush(stdout);
        return !held;
    }

    void relayClientBytes()
    {
        while (!held && !broken) {
            switch (part) {
            case Part::Headers: {
                const std::size_t end = pending.find("\r\n\r\n");
                if (end == std::string::npos)
                    return;
                const std::string headers = lowered(pending.substr(0, end + 4));
                forward(end + 4);
                operationKnown = false;
                remaining = 0;
                if (headers.find("transfer-encoding: chunked") != std::string::npos) {
                    part = Part::ChunkSize;
                } else if (const std::size_t at = headers.find("content-length:"); at != std::string::npos) {
                    remaining = std::strtoul(headers.c_str() + at + 15, nullptr, 10);
                    if (remaining > 0)
                        part = Part::Body;
                }
                break;
            }
            case Part::Body: {
                if (!operationKnown) {
                    if (pending.size() < std::min<std::size_t>(8, remaining))
                        return;
                    if (remaining >= 8 && !inspect(pending))
                        return;
                    operationKnown = true;
                }
                const std::size_t length = std::min(remaining, pending.size());
                if (length == 0)
                    return;
                forward(length);
                remaining -= length;
                if (remaining == 0)
                    part = Part::Headers;
                break;
            }
            case Part::ChunkSize: {
                const std::size_t end = pending.find("\r\n");
                if (end == std::string::npos)
                    return;
                const std::size_t size = std::strtoul(pending.c_str(), nullptr, 16);
                if (size > 0 && !operationKnown) {
                    if (pending.size() < end + 2 + std::min<std::size_t>(8, size))
                        return;
                    if (size >= 8 && !inspect(pending.substr(end + 2)))
                        return;
                    operationKnown = true;
                }
                forward(end + 2);
                remaining = size;
                part = size > 0 ? Part::ChunkData : Part::Trailer;
                break;
            }
            case Part::ChunkData: {
                const std::size_t length = std::min(remaining, pending.size());
                if (length == 0)
                    return;
                forward(length);
                remaining -= length;
                if (remaining == 0)
                    part = Part::ChunkEnd;
                break;
            }
            case Part::ChunkEnd:
                if (pending.size() < 2)
                    return;
                forward(2);
                part = Part::ChunkSize;
                break;
            case Part::Trailer: {
                const std::size_t end = pending.find("\r\n");
                if (end == std::string::npos)
                    return;
                forward(end + 2);
                if (end == 0)
                    part = Part::Headers;
                break;
            }
            }
        }
    }
};

bool parseHold(const char* text)
{
    if (std::strcmp(text, "none") == 0)
        return true;
    char* end = nullptr;
    heldOperation = int(std::strtol(text, &end, 16));
    if (end && *end == ':')
        heldOccurrence = int(std::strtol(end + 1, &end, 10));
    return end && *end == '\0' && heldOperation > 0 && heldOccurrence > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5 || !parseHold(argv[3])) {
        std::fprintf(stderr, "usage: cups_relay LISTEN UPSTREAM none|OPERATION[:COUNT] SECONDS\n");
        return 2;
    }
    const char* listenPath = argv[1];
    const sockaddr_un upstream = address(argv[2]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[4]));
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
    while (!stopping && std::chrono::steady_clock::now() < deadline) {
        if (releasing) {
            releasing = 0;
            heldOperation = -1;
            for (const auto& link : links) {
                if (link->held) {
                    link->held = false;
                    link->relayClientBytes();
                }
            }
            std::puts("released");
            std::fflush(stdout);
        }
        std::vector<pollfd> watched{{listener, POLLIN, 0}};
        for (const auto& link : links) {
            // A held client is not read any more, so its writes back up as a stalled server's would.
            watched.push_back({link->client, short(link->held ? 0 : POLLIN), 0});
            watched.push_back({link->server, POLLIN, 0});
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const int ready =
            ::poll(watched.data(), watched.size(), int(std::clamp<long long>(left.count(), 0, 200)));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;

        for (std::size_t i = 0; i < links.size(); ++i) {
            Link& link = *links[i];
            const pollfd& client = watched[1 + 2 * i];
            const pollfd& server = watched[2 + 2 * i];
            if (server.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t got = ::recv(link.server, buffer, sizeof buffer, 0);
                if (got <= 0 || !sendAll(link.client, buffer, std::size_t(got)))
                    link.broken = true;
            }
            if (client.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t got = link.held && !(client.revents & POLLIN)
                                        ? 0
                                        : ::recv(link.client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    link.broken = true;
                } else {
                    link.pending.append(buffer, std::size_t(got));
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
