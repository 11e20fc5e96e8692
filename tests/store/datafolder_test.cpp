// Where the data folder is, by the XDG Base Directory rules, whatever the environment holds.
#include "store/datafolder.h"
#include "tests/support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace {

// The home directory the password database holds for the current user, or an empty QString when
// getpwuid finds no entry; it is the expected base whenever the environment gives no usable home.
QString accountHome()
{
    const passwd *entry = getpwuid(getuid());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

TEST(DataFolderTest, OnlyAbsolutePathsCountAndTheAccountHomeStandsInForHome)
{
    using Value = std::optional<QByteArray>;
    // The expected folder for every case in which neither variable holds an absolute path.
    const QString fromAccount = accountHome() + "/.local/share";
    // Without an account home, the cases that expect fromAccount would expect the bare
    // "/.local/share" and pass for the wrong reason.
    ASSERT_NE(accountHome(), "");
    struct Case {
        const char *name;
        Value dataHome;
        Value home;
        QString expected;
    };
    // std::nullopt unsets a variable and "" sets it empty. For example, "relative home" leaves
    // XDG_DATA_HOME unset and HOME as "ann", so the account home is used.
    const Case cases[] = {
        {"absolute data home", "/srv/data", "/home/ann", "/srv/data"},
        {"data home with a trailing slash", "/srv/data/", "/home/ann", "/srv/data"},
        {"relative data home is ignored", "relative/data", "/home/ann", "/home/ann/.local/share"},
        {"dot data home is ignored", ".", "/home/ann", "/home/ann/.local/share"},
        {"empty data home", "", "/home/ann", "/home/ann/.local/share"},
        {"no data home", std::nullopt, "/home/ann", "/home/ann/.local/share"},
        {"no data home, no home", std::nullopt, std::nullopt, fromAccount},
        {"no data home, empty home", std::nullopt, "", fromAccount},
        {"relative data home, no home", "data", std::nullopt, fromAccount},
        {"relative home", std::nullopt, "ann", fromAccount},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are declared inside the loop body, so each one lives for one case only.
        testsupport::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        testsupport::ScopedEnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(userDataFolder(), c.expected);
    }
}

} // namespace
