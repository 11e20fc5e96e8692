// The first line of the bus's handshake.
#include "desktop/bushandshake.h"

#include <unistd.h>

namespace busclient {

std::string authExternalRequest()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : std::to_string(::getuid())) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
}

} // namespace busclient
