/*
 * Describes the host in two steps: Describe asks the system for the name and resolves it to IPv4
 * addresses, then Format turns both into the message. Format makes no system calls, so it can be
 * run with made-up names and addresses. A failure of either lookup ends in the same error text.
 */
#include "workbench/LocalHostInfo.h"

#include "workbench/CommSetTexts.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace workbench {

namespace {

// The code is an errno value when the name lookup failed, but a getaddrinfo result when the
// address lookup did, so the same number can mean different things.
std::string LookupFailed(int code)
{
    char text[96];
    std::snprintf(text, sizeof text, texts::kIpLookupFailed, code);
    return text;
}

} // namespace

std::string LocalHostInfo::Format(const std::string& hostName, const std::vector<std::string>& addresses)
{
    char head[1100];
    std::snprintf(head, sizeof head, texts::kHostName, hostName.c_str());
    std::string text = head;
    text += texts::kHostAddresses;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // The break goes before each address but the first: three addresses give two breaks, and
        // an empty list leaves the label alone.
        if (i > 0)
            text += "\n" + std::string(15, ' ');
        text += addresses[i];
    }
    return text;
}

std::string LocalHostInfo::Describe()
{
    // Zero-filled, with the last byte withheld from gethostname, so the name stays terminated even
    // if it is cut.
    std::array<char, 1025> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return LookupFailed(errno);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(name.data(), nullptr, &hints, &found); error != 0)
        return LookupFailed(error);
    std::vector<std::string> addresses;
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        std::array<char, INET_ADDRSTRLEN> dotted{};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, dotted.data(), dotted.size()) != nullptr)
            addresses.emplace_back(dotted.data());
    }
    ::freeaddrinfo(found);
    return Format(name.data(), addresses);
}

} // namespace workbench
