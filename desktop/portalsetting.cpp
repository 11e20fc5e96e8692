// A minimal D-Bus client over a Unix socket: one deadline for connecting, authenticating and the
// one call, non-blocking throughout, so no state of the bus can hold start-up longer than that.
#include "desktop/portalsetting.h"

#include "desktop/bushandshake.h"
#include "desktop/bussocket.h"
#include "desktop/sessionbusaddress.h"

#include <cstring>

namespace portalsetting {

namespace {

using busclient::BusSocket;
using Clock = BusSocket::Clock;

// Message types and header-field codes of the D-Bus wire format; only these are written or looked
// for, and every other header field is skipped by its type.
constexpr unsigned char kMethodCall = 1;
constexpr unsigned char kMethodReturn = 2;
constexpr unsigned char kFieldPath = 1;
constexpr unsigned char kFieldInterface = 2;
constexpr unsigned char kFieldMember = 3;
constexpr unsigned char kFieldReplySerial = 5;
constexpr unsigned char kFieldDestination = 6;
constexpr unsigned char kFieldSignature = 8;
// Far more than any answer to one Read; anything larger is not the answer we wait for.
constexpr std::size_t kLargestMessage = 64 * 1024;
// Bounds how many variants unsignedInVariant unwraps, so a body of variants nested deeper than
// this gives nothing instead of being walked to its end.
constexpr int kDeepestVariant = 8;

// ---- writing

class Writer {
public:
    // Builds a little-endian message in `bytes`. Padding counts from the first byte, which is the
    // message's start, as the wire format measures alignment.
    void align(std::size_t boundary)
    {
        while (bytes.size() % boundary != 0)
            bytes.push_back(0);
    }
    void byte(unsigned char value) { bytes.push_back(value); }
    // Lowest byte first, matching the 'l' that methodCall writes first: 0x01020304 becomes 04 03
    // 02 01.
    void u32(std::uint32_t value)
    {
        align(4);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
    // Fills in a length written earlier as zero. It does not align, so `at` must be the already
    // aligned offset where that zero went.
    void patchU32(std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
    // Length, aligned to 4, then the text, then a zero the length leaves out: "Read" becomes 04 00
    // 00 00 'R' 'e' 'a' 'd' 00.
    void string(std::string_view text) // also an object path
    {
        u32(static_cast<std::uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    // A one-byte length with no alignment, so a signature is at most 255 characters.
    void signature(std::string_view text)
    {
        byte(static_cast<unsigned char>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    // Each header field is an 8-aligned struct of a code byte and a variant, and the variant is
    // its one-type signature followed by the value.
    void field(unsigned char code, char type, std::string_view value)
    {
        align(8);
        byte(code);
        const char typeSignature[2] = {type, 0};
        signature(typeSignature);
        if (type == 'g')
            signature(value);
        else
            string(value);
    }
    std::vector<unsigned char> bytes;
};

// ---- reading

class Reader {
public:
    // Every read returns nothing rather than go past `size`. `position` is public so callers can
    // jump to fixed header offsets.
    Reader(const unsigned char *data, std::size_t size, bool bigEndian)
        : data(data), size(size), bigEndian(bigEndian)
    {
    }
    // Padding bytes are skipped unchecked, and `position` may end exactly at `size`, which leaves
    // later reads to fail.
    bool align(std::size_t boundary)
    {
        while (position % boundary != 0) {
            if (position >= size)
                return false;
            ++position;
        }
        return true;
    }
    std::optional<unsigned char> byte()
    {
        if (position >= size)
            return std::nullopt;
        return data[position++];
    }
    // Builds the value most significant byte first. Little-endian 04 03 02 01 is read from the
    // last byte and gives 0x01020304.
    std::optional<std::uint32_t> u32()
    {
        if (!align(4) || size - position < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char b = data[position + (bigEndian ? i : 3 - i)];
            value = (value << 8) | b;
        }
        position += 4;
        return value;
    }
    std::optional<std::string_view> signature()
    {
        const auto length = byte();
        if (!length || size - position < std::size_t(*length) + 1 || data[position + *length] != 0)
            return std::nullopt;
        const std::string_view text(reinterpret_cast<const char *>(data + position), *length);
        position += *length + 1;
        return text;
    }
    std::optional<std::string_view> string()
    {
        const auto length = u32();
        // `<=` keeps room for the terminating zero, which must be present and is not part of the
        // text.
        if (!length || size - position <= *length || data[position + *length] != 0)
            return std::nullopt;
        const std::string_view text(reinterpret_cast<const char *>(data + position), *length);
        position += *length + 1;
        return text;
    }
    // Skips one value of a single basic type; false for types a header field never holds.
    bool skipBasic(char type)
    {
        switch (type) {
        case 'y':
            return byte().has_value();
        case 'b':
        case 'i':
        case 'u':
        case 'h':
            return u32().has_value();
        case 's':
        case 'o':
            return string().has_value();
        case 'g':
            return signature().has_value();
        default:
            return false;
        }
    }
    std::size_t position = 0;

private:
    const unsigned char *data;
    std::size_t size;
    bool bigEndian;
};

// Only what callRead needs from a reply. replySerial stays empty for messages without that field,
// such as signals.
struct Message {
    unsigned char type = 0;
    std::optional<std::uint32_t> replySerial;
    std::string bodySignature;
    std::vector<unsigned char> body;
    bool bigEndian = false;
};

// The length of the whole message at the start of `bytes`, once its fixed header is there.
std::optional<std::size_t> messageLength(const std::vector<unsigned char> &bytes)
{
    if (bytes.size() < 16)
        return std::nullopt;
    Reader fixed(bytes.data(), 16, bytes[0] == 'B');
    fixed.position = 4;
    const std::uint32_t bodyLength = *fixed.u32();
    fixed.position = 12;
    const std::uint32_t fieldsLength = *fixed.u32();
    const std::size_t headerLength = (16 + std::size_t(fieldsLength) + 7) / 8 * 8;
    return headerLength + bodyLength;
}

// Keeps the reply serial and body signature. Any other field is skipped by its single-character
// type, and a field whose type has more than one character, or one skipBasic does not know,
// rejects the whole message.
std::optional<Message> parseMessage(const unsigned char *bytes, std::size_t size)
{
    if (size < 16 || (bytes[0] != 'l' && bytes[0] != 'B'))
        return std::nullopt;
    Message message;
    message.bigEndian = bytes[0] == 'B';
    message.type = bytes[1];
    Reader reader(bytes, size, message.bigEndian);
    reader.position = 4;
    const std::uint32_t bodyLength = *reader.u32();
    reader.position = 12;
    const std::uint32_t fieldsLength = *reader.u32();
    const std::size_t fieldsEnd = 16 + std::size_t(fieldsLength);
    if (fieldsEnd > size)
        return std::nullopt;
    // Bounded at the end of the fields, so a malformed field cannot read into the body.
    Reader fields(bytes, fieldsEnd, message.bigEndian);
    fields.position = 16;
    while (fields.position < fieldsEnd) {
        if (!fields.align(8))
            return std::nullopt;
        const auto code = fields.byte();
        const auto type = fields.signature();
        if (!code || !type || type->size() != 1)
            return std::nullopt;
        if (*code == kFieldReplySerial && *type == "u") {
            message.replySerial = fields.u32();
        } else if (*code == kFieldSignature && *type == "g") {
            const auto signature = fields.signature();
            if (!signature)
                return std::nullopt;
            message.bodySignature = std::string(*signature);
        } else if (!fields.skipBasic((*type)[0])) {
            return std::nullopt;
        }
    }
    // The body begins at the next 8-byte boundary after the fields, the same rounding
    // messageLength uses.
    const std::size_t bodyStart = (fieldsEnd + 7) / 8 * 8;
    if (bodyStart + bodyLength > size)
        return std::nullopt;
    message.body.assign(bytes + bodyStart, bytes + bodyStart + bodyLength);
    return message;
}

// Sends the authentication request and collects bytes until they end in "\r\n", giving up beyond
// 512. Only a reply starting "OK " counts as success; any other answer fails.
bool authenticate(BusSocket &bus)
{
    const std::string auth = busclient::authExternalRequest();
    if (!bus.send(auth.data(), auth.size()))
        return false;
    std::vector<unsigned char> line;
    // receive may append several chunks, so the loop tests the tail of everything gathered so far.
    while (line.size() < 2 || line[line.size() - 2] != '\r' || line.back() != '\n') {
        if (!bus.receive(line) || line.size() > 512)
            return false;
    }
    return line.size() >= 3 && std::memcmp(line.data(), "OK ", 3) == 0;
}

// Sends BEGIN, Hello and Read in one write without waiting for Hello's reply. The bus requires
// Hello as the first call, and the serials 1 and 2 tell the replies apart.
std::optional<std::uint32_t> callRead(BusSocket &bus, std::string_view group, std::string_view key)
{
    constexpr std::uint32_t kHelloSerial = 1;
    constexpr std::uint32_t kReadSerial = 2;
    std::vector<unsigned char> out{'B', 'E', 'G', 'I', 'N', '\r', '\n'};
    const auto hello = methodCall(kHelloSerial, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "Hello", {});
    const auto read = methodCall(kReadSerial, "org.freedesktop.portal.Desktop",
                                 "/org/freedesktop/portal/desktop",
                                 "org.freedesktop.portal.Settings", "Read", {group, key});
    out.insert(out.end(), hello.begin(), hello.end());
    out.insert(out.end(), read.begin(), read.end());
    if (!bus.send(out.data(), out.size()))
        return std::nullopt;

    std::vector<unsigned char> incoming;
    for (;;) {
        const std::optional<std::size_t> length = messageLength(incoming);
        // A declared length above the limit ends the call at once instead of buffering toward it.
        if (length && *length > kLargestMessage)
            return std::nullopt;
        if (!length || incoming.size() < *length) {
            // Caps what accumulates while a message is still incomplete.
            if (!bus.receive(incoming) || incoming.size() > kLargestMessage * 2)
                return std::nullopt;
            continue;
        }
        const std::optional<Message> message = parseMessage(incoming.data(), *length);
        // Only the parsed message is dropped: any bytes after it are the start of the next
        // message.
        incoming.erase(incoming.begin(), incoming.begin() + std::ptrdiff_t(*length));
        if (!message)
            return std::nullopt;
        // An empty optional never equals kReadSerial, so signals without a reply serial are
        // skipped too.
        if (message->replySerial != kReadSerial)
            continue; // Hello's reply, NameAcquired and the like
        // Only a method return with body "v" carries the value; an error reply has another type
        // and lands below.
        if (message->type == kMethodReturn && message->bodySignature == "v")
            return unsignedInVariant(message->body.data(), message->body.size(),
                                     message->bigEndian);
        return std::nullopt; // an error: no portal, or no such setting
    }
}

} // namespace

// Lengths are written as zero and patched once known. The field-array length runs from fieldsStart
// to the end of the last field, leaving out the padding before the body. Read with two arguments
// gets signature "ss"; a call without arguments gets no signature field.
std::vector<unsigned char> methodCall(std::uint32_t serial, std::string_view destination,
                                      std::string_view path, std::string_view interface,
                                      std::string_view member,
                                      const std::vector<std::string_view> &stringArguments)
{
    Writer message;
    message.byte('l');
    message.byte(kMethodCall);
    message.byte(0); // flags
    message.byte(1); // protocol version
    const std::size_t bodyLengthAt = message.bytes.size();
    message.u32(0);
    message.u32(serial);
    const std::size_t fieldsLengthAt = message.bytes.size();
    message.u32(0);
    message.align(8);
    const std::size_t fieldsStart = message.bytes.size();
    message.field(kFieldPath, 'o', path);
    message.field(kFieldInterface, 's', interface);
    message.field(kFieldMember, 's', member);
    message.field(kFieldDestination, 's', destination);
    const std::string signature(stringArguments.size(), 's');
    if (!signature.empty())
        message.field(kFieldSignature, 'g', signature);
    message.patchU32(fieldsLengthAt,
                     static_cast<std::uint32_t>(message.bytes.size() - fieldsStart));
    message.align(8);
    const std::size_t bodyStart = message.bytes.size();
    for (const std::string_view argument : stringArguments)
        message.string(argument);
    message.patchU32(bodyLengthAt, static_cast<std::uint32_t>(message.bytes.size() - bodyStart));
    return message.bytes;
}

// Each variant is a signature followed by its value. For a body 01 'v' 00 01 'u' 00, the second
// signature ends at offset 6, and u32 pads to 8 and reads the value there. Any type other than "v"
// or "u" gives nothing.
std::optional<std::uint32_t> unsignedInVariant(const unsigned char *body, std::size_t size,
                                               bool bigEndian)
{
    Reader reader(body, size, bigEndian);
    for (int depth = 0; depth < kDeepestVariant; ++depth) {
        const auto signature = reader.signature();
        if (!signature)
            return std::nullopt;
        if (*signature == "u")
            return reader.u32();
        if (*signature != "v")
            return std::nullopt;
    }
    return std::nullopt;
}

// Entries are tried in order against one shared deadline, so later entries get only the time left.
// Non-unix entries and failed connections move on to the next entry. The first connected bus
// decides: failed authentication ends the search.
std::optional<std::uint32_t> readUnsignedFrom(const std::string &address, std::string_view group,
                                              std::string_view key,
                                              std::chrono::milliseconds budget)
{
    const Clock::time_point deadline = Clock::now() + budget;
    std::string_view entries = address;
    // Checked before each entry, so no new connection is started once the budget is spent.
    while (!entries.empty() && Clock::now() < deadline) {
        const std::size_t semicolon = entries.find(';');
        const std::string_view entry = entries.substr(0, semicolon);
        entries = semicolon == std::string_view::npos ? std::string_view()
                                                      : entries.substr(semicolon + 1);
        const auto socketAddress = sessionbusaddress::unixSocketAddress(entry);
        if (!socketAddress)
            continue;
        BusSocket bus(deadline);
        const BusSocket::Connect connecting = bus.startConnect(*socketAddress);
        if (connecting == BusSocket::Connect::Failed ||
            (connecting == BusSocket::Connect::WouldBlock && !bus.finishConnect()))
            continue;
        // The first bus that lets us in answers, whatever its answer.
        if (!authenticate(bus))
            return std::nullopt;
        return callRead(bus, group, key);
    }
    return std::nullopt;
}

std::optional<std::uint32_t> readUnsigned(std::string_view group, std::string_view key,
                                          std::chrono::milliseconds budget)
{
    const std::string address = sessionbusaddress::sessionBusAddress();
    // An empty address means no bus was found, so no attempt is made.
    if (address.empty())
        return std::nullopt;
    return readUnsignedFrom(address, group, key, budget);
}

} // namespace portalsetting
