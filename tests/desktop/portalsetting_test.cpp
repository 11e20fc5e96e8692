// The portal setting reader: its wire format, against a real dbus-daemon with a stand-in portal,
// and its deadline against buses that misbehave.
#include "desktop/portalsetting.h"
#include "desktop/sessionbusaddress.h"
#include "tests/support/silentbus.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using portalsetting::unsignedInVariant;

namespace {

// A body of signature "v" written by hand: the variant's signature, padding, the value.
std::vector<unsigned char> variantBody(const std::vector<std::string> &nesting, std::uint32_t value,
                                       bool bigEndian = false)
{
    // Each signature in the nesting is written as a length byte, its characters and a nul: {"v",
    // "u"} gives 1 'v' 0 1 'u' 0, six bytes.
    std::vector<unsigned char> body;
    for (const std::string &signature : nesting) {
        body.push_back(static_cast<unsigned char>(signature.size()));
        body.insert(body.end(), signature.begin(), signature.end());
        body.push_back(0);
    }
    // The uint32 must start on a four-byte boundary of the body, so {"v", "u"} is padded from six
    // bytes to eight and the whole body is twelve bytes long.
    while (body.size() % 4 != 0)
        body.push_back(0);
    for (int i = 0; i < 4; ++i) {
        // Little-endian puts the low byte first (shift 0, 8, 16, 24); big-endian reverses it, so
        // 0x01020304 is written as 01 02 03 04.
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        body.push_back(static_cast<unsigned char>(value >> shift));
    }
    return body;
}

// Each case pairs a nesting and byte order with what the reader should give; nullopt means the
// innermost type is no uint32.
TEST(PortalSetting, ReadsTheUnsignedInsideOneOrMoreVariants)
{
    struct Case {
        const char *what;
        std::vector<std::string> nesting;
        bool bigEndian;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"variant of uint", {"u"}, false, 7},
        {"variant in a variant, as the portal sends it", {"v", "u"}, false, 1},
        {"three deep", {"v", "v", "u"}, false, 2},
        {"big-endian", {"v", "u"}, true, 0x01020304},
        {"a string is no answer", {"s"}, false, std::nullopt},
        {"an int32 is no answer", {"i"}, false, std::nullopt},
    };
    for (const Case &c : cases) {
        // A case that expects nothing still carries the value 1, so its nullopt comes from
        // refusing the type and not from missing bytes.
        const std::uint32_t value = c.expected.value_or(1);
        const auto body = variantBody(c.nesting, value, c.bigEndian);
        // The reader is told the same byte order the body was built with, as a message header
        // would tell it.
        EXPECT_EQ(unsignedInVariant(body.data(), body.size(), c.bigEndian), c.expected) << c.what;
    }
}

TEST(PortalSetting, TruncatedOrEndlessVariantsAreNoAnswer)
{
    const auto body = variantBody({"v", "u"}, 1);
    // Every proper prefix of the twelve-byte body, from empty to eleven bytes, cuts off a
    // signature, the padding or the value, and each must give no answer.
    for (std::size_t cut = 0; cut < body.size(); ++cut)
        EXPECT_EQ(unsignedInVariant(body.data(), cut, false), std::nullopt) << cut;
    // A hundred levels of "v" with no "u" under them: there is no uint32 to find, and the reader
    // must still return.
    const std::vector<std::string> endless(100, "v");
    const auto deep = variantBody(endless, 1);
    EXPECT_EQ(unsignedInVariant(deep.data(), deep.size(), false), std::nullopt);
}

TEST(PortalSetting, BusAddressComesFromTheEnvironmentOrTheRuntimeFolder)
{
    QTemporaryDir runtime;
    const std::string dir = runtime.path().toStdString();
    // A set bus address is returned as given, without checking the runtime folder.
    EXPECT_EQ(sessionbusaddress::sessionBusAddress("unix:path=/x", dir.c_str()), "unix:path=/x");
    // With no address set and no socket called "bus" in the runtime folder, there is no address.
    EXPECT_EQ(sessionbusaddress::sessionBusAddress(nullptr, dir.c_str()), ""); // no bus socket there
    EXPECT_EQ(sessionbusaddress::sessionBusAddress("", nullptr), "");
    // A runtime folder given as a relative path yields no address, even though nothing else is
    // wrong.
    EXPECT_EQ(sessionbusaddress::sessionBusAddress(nullptr, "relative/dir"), "");

    const std::string socketPath = dir + "/bus";
    // The socket is bound but never listens, and it still counts as a bus socket.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address keeps the last byte nul, so strncpy always leaves the path terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    EXPECT_EQ(sessionbusaddress::sessionBusAddress(nullptr, dir.c_str()), "unix:path=" + socketPath);
    ::close(listener);
}

TEST(PortalSetting, ABusThatNeverAnswersCostsNoMoreThanTheBudget)
{
    QTemporaryDir dir;
    const testsupport::SilentBus bus(dir.filePath(QStringLiteral("silent")));
    ASSERT_TRUE(bus.listening);
    const auto started = std::chrono::steady_clock::now();
    // The silent bus accepts the connection but never replies; only the 300 ms deadline ends the
    // read.
    EXPECT_EQ(portalsetting::readUnsignedFrom(bus.address.toStdString(), "g", "k", 300ms),
              std::nullopt);
    // A bound, not a speed figure: without the deadline this call would never return.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

TEST(PortalSetting, NoBusOrAnUnusableAddressIsNoAnswer)
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath(QStringLiteral("none")).toStdString();
    // A missing socket, a TCP port, text that is no address, a unix address without keys and an
    // empty path must each end in no answer.
    for (const std::string &address :
         {"unix:path=" + missing, std::string("tcp:host=localhost,port=1"), std::string("garbage"),
          std::string("unix:"), std::string("unix:path=")}) {
        EXPECT_EQ(portalsetting::readUnsignedFrom(address, "g", "k", 300ms), std::nullopt)
            << address;
    }
}

// The portal's Settings interface, answering Read with the value under test.
class FakeSettings : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    FakeSettings(QObject *parent, QVariant value) : QDBusAbstractAdaptor(parent), value(value) {}
public slots:
    // Exported as the Read method of the interface named in the class info, with the portal's
    // group and key as arguments.
    QDBusVariant Read(const QString &group, const QString &key)
    {
        if (group == QLatin1String("org.freedesktop.appearance") &&
            key == QLatin1String("color-scheme"))
            return QDBusVariant(value);
        // Any other setting answers a string, which the reader must refuse because it is not a
        // uint32.
        return QDBusVariant(QVariant(QStringLiteral("other")));
    }

private:
    QVariant value;
};

// A private dbus-daemon for the length of a test. It activates no services, so the desktop's
// own portal (where one is installed) never answers in place of the test's.
class PrivateBus {
public:
    // On each failure the address stays empty, and the tests that need the bus assert on that.
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        const QString config = dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        // The bus listens in the temporary folder under EXTERNAL authentication, and its policy
        // lets the test's connection own the portal's name and receive calls.
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                       .arg(dir.path())
                       .toUtf8());
        file.close();
        // --print-address writes the bus address on standard output, and --nofork keeps the daemon
        // as this child so the destructor can stop it.
        process.start(daemon, {QStringLiteral("--config-file=") + config,
                               QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        process.setReadChannel(QProcess::StandardOutput);
        // Only the first line of output is read, and the constructor waits up to five seconds for
        // it.
        if (process.waitForReadyRead(5000))
            address = QString::fromUtf8(process.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
    QString address;

private:
    // The folder is declared before the process, so it outlives the daemon that listens in it.
    QTemporaryDir dir;
    QProcess process;
};

// Runs the reader on its own thread while this thread's event loop lets the fake portal answer.
std::optional<std::uint32_t> readWhileServing(const QString &address, std::string group,
                                              std::string key)
{
    // The read happens on another thread because the fake portal answers only from this thread's
    // event loop; the copies in the capture outlive this call.
    auto reading = std::async(std::launch::async, [=] {
        return portalsetting::readUnsignedFrom(address.toStdString(), group, key, 5s);
    });
    // Events are processed in 10 ms slices until the reader finishes, and its 5 s deadline keeps
    // this loop from running forever.
    while (reading.wait_for(10ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return reading.get();
}

TEST(PortalSetting, ReadsThePortalsAnswerFromARealBus)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon is needed (scripts/install-deps.sh test)";
    // Each scheme gets a connection of its own name, which is dropped after each round so the next
    // round can register the same service and path again.
    for (const std::uint32_t scheme : {0u, 1u, 2u}) {
        const QString name = QStringLiteral("portal%1").arg(scheme);
        {
            QDBusConnection portal = QDBusConnection::connectToBus(bus.address, name);
            ASSERT_TRUE(portal.isConnected());
            QObject root;
            // The portal wraps the setting's value in a second variant.
            new FakeSettings(&root, QVariant::fromValue(QDBusVariant(QVariant(scheme))));
            ASSERT_TRUE(portal.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                              &root));
            ASSERT_TRUE(portal.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

            EXPECT_EQ(readWhileServing(bus.address, "org.freedesktop.appearance",
                                       "color-scheme"),
                      scheme);
            // Another setting, of another type, is no answer.
            EXPECT_EQ(readWhileServing(bus.address, "group", "key"), std::nullopt);
            portal.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        }
        // The connection is dropped only after the block ends, once its copy and the root object
        // are gone.
        QDBusConnection::disconnectFromBus(name);
    }
}

TEST(PortalSetting, ABusWithoutAPortalIsNoAnswer)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon is needed (scripts/install-deps.sh test)";
    // The private bus starts no services, so no object answers the call and the read gives no
    // answer.
    EXPECT_EQ(portalsetting::readUnsignedFrom(bus.address.toStdString(),
                                              "org.freedesktop.appearance", "color-scheme", 2s),
              std::nullopt);
}

} // namespace

#include "portalsetting_test.moc"
