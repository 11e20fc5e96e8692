// A bounded sign-of-life check: the first step of the bus's own handshake, nothing more.
#include "desktop/sessionbus.h"

#include "desktop/bushandshake.h"
#include "desktop/bussocket.h"
#include "desktop/sessionbusaddress.h"

#include <QByteArray>
#include <QByteArrayList>

#include <string>
#include <vector>

namespace sessionbus {

namespace {

using busclient::BusSocket;

// The bus's handshake starts with a zero byte and an authentication request; any reply at all,
// even a refusal, shows a live bus. The socket's buffer takes the few bytes at once.
Probe greet(BusSocket &socket)
{
    const std::string request = busclient::authExternalRequest();
    if (!socket.send(request.data(), request.size()))
        return Probe::NotReached;
    if (!socket.waitReadable())
        return Probe::Silent;
    std::vector<unsigned char> reply;
    return socket.receive(reply) ? Probe::Answered : Probe::NotReached;
}

} // namespace

Probe probe(std::chrono::milliseconds budget)
{
    const BusSocket::Clock::time_point deadline = BusSocket::Clock::now() + budget;
    const QByteArray address = QByteArray::fromStdString(sessionbusaddress::sessionBusAddress());
    // libdbus tries the entries in order and uses the first that takes the connection.
    for (const QByteArray &entry : address.split(';')) {
        if (entry.isEmpty())
            continue;
        const auto socketAddress =
            sessionbusaddress::unixSocketAddress(std::string_view(entry.constData(), entry.size()));
        if (!socketAddress)
            return Probe::CannotTell;
        BusSocket socket(deadline);
        switch (socket.startConnect(*socketAddress)) {
        case BusSocket::Connect::Done:
            return greet(socket);
        case BusSocket::Connect::WouldBlock:
            // A full queue of unaccepted connections would block libdbus's connect for good.
            return Probe::Silent;
        case BusSocket::Connect::Failed:
            break;
        }
    }
    return Probe::NotReached;
}

Probe avoidIfSilent(std::chrono::milliseconds budget)
{
    const Probe result = probe(budget);
    // An address of no known kind: libdbus refuses it at once, whoever asks.
    if (result == Probe::Silent)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "none:");
    return result;
}

} // namespace sessionbus
