// How a client introduces itself to the session bus.
#pragma once

#include <string>

namespace busclient {

// The bus's handshake opens with a zero byte and a request to be known by the user id.
std::string authExternalRequest();

} // namespace busclient
