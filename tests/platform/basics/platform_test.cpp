/*
 * Runs the platform services inside an Application on a temporary profile folder, with a scripted
 * peer in place of the game server. restart() builds a new Application on the same folder, so what
 * a service still knows afterwards has come from its files. A request becomes done only inside
 * runFrame(), so a test that waits for one must keep running frames.
 */
#include "platform/platform.h"

#include <gmock/gmock.h>

#include "engine/content/content_store.h"
#include "engine/scene/application.h"
#include "platform/device.h"
#include "platform/http/http.h"
#include "platform/preferences.h"
#include "platform/storage/journal.h"
#include "platform/storage/seal.h"
#include "support/tcp_helpers.h"

namespace korvane {
namespace {

using testing::HasSubstr;
using testing::Not;

class Platform : public testing::Test {
protected:
    void restart() {
        app.reset();
        app.emplace(std::make_shared<ContentStore>(contentFolder(), ComponentTypes()), log.log, 1);
        installPlatform(*app,
                        {profile.path(), ServerAddress::at("127.0.0.1", static_cast<std::uint16_t>(server.port))});
    }
    void SetUp() override { restart(); }
    Preferences& preferences() { return app->service<Preferences>(); }
    Http& http() { return app->service<Http>(); }
    // Frames have to run while waiting, or the request would never be done. ASSERT_TRUE returns
    // from this helper alone, so the test itself goes on after a failure.
    void finish(const Request& request) {
        ASSERT_TRUE(eventually([&] { return app->runFrame(0), request.done(); }));
    }

    TemporaryFolder profile;
    RecordedLog log;
    ScriptedPeer server;
    std::optional<Application> app;
};

TEST_F(Platform, SecretsLastButAreStoredSealedInPrivateFiles) {
    const std::string credential = app->service<Device>().credential();
    preferences().setSecret("token", "open sesame");
    preferences().setInteger("launches", 3);
    app->runFrame(0);

    for (const auto& file : std::filesystem::directory_iterator(profile.path())) {
        using std::filesystem::perms;
        EXPECT_EQ(file.status().permissions(), perms::owner_read | perms::owner_write) << file;
        EXPECT_THAT(*readFile(file), testing::AllOf(Not(HasSubstr("sesame")), Not(HasSubstr(credential)))) << file;
    }
    // Names of preferences stay readable. Finding one also shows that the loop above had a file to
    // look at.
    EXPECT_THAT(readFile(profile.path() / "preferences.json").value_or(""), HasSubstr("launches"));
    restart();
    EXPECT_EQ(preferences().secret("token"), "open sesame");
    EXPECT_EQ(preferences().integer("launches"), 3);
    EXPECT_EQ(app->service<Device>().credential(), credential);
}

TEST_F(Platform, DamagedPreferencesAreSetAsideAndCostNoCredential) {
    const std::string credential = app->service<Device>().credential();
    // Cut short, a list as a value, a list at the top, and nothing at all. In the second the name
    // is readable, yet has() must be false: a damaged file is dropped whole.
    for (const std::string damage : {R"({"playerName": "An)", R"({"playerName": "Ana", "z": []})", "[]", ""}) {
        ASSERT_TRUE(writeFileAtomically(profile.path() / "preferences.json", damage));
        restart();
        EXPECT_FALSE(preferences().has("playerName")) << damage;
        EXPECT_EQ(readFile(profile.path() / "preferences.json.damaged"), damage);
    }
    EXPECT_EQ(log.count("is damaged"), 4);
    // preferences.json was replaced four times, so the credential cannot depend on it.
    EXPECT_EQ(app->service<Device>().credential(), credential);
}

TEST_F(Platform, TheJournalKeepsItsPostsInOrderSealedAndSetsADamagedFileAside) {
    const Journal::Entry first{"/save/step", {{"step", "a"}, {"form0", "x=1&y=%C3%B1&playerg=sesame"}}};
    const Journal::Entry second{"/save/step", {{"step", "b"}}};
    app->service<Journal>().push(first);
    app->service<Journal>().push(second);
    // pop() takes the oldest entry, leaving second; first then joins behind it.
    app->service<Journal>().pop();
    app->service<Journal>().push(first);
    EXPECT_THAT(readFile(profile.path() / "journal").value(), Not(HasSubstr("sesame")));
    restart();
    EXPECT_THAT(app->service<Journal>().all(), testing::ElementsAre(second, first));

    // Uses the app's own key file, so these texts open correctly and fail only for their shape: a
    // field without a value, a post without fields, no list, and a list cut short.
    const Seal seal(profile.path() / "seal.key", log.log);
    for (const std::string damage : {R"([["/save/step", [["step"]]]])", R"([["/save/step"]])", "{}", "[[1, []]"}) {
        ASSERT_TRUE(writeFileAtomically(profile.path() / "journal", seal.close(damage)));
        restart();
        EXPECT_TRUE(app->service<Journal>().empty()) << damage;
        EXPECT_TRUE(std::filesystem::exists(profile.path() / "journal.damaged")) << damage;
    }
    ASSERT_TRUE(writeFileAtomically(profile.path() / "journal", "[]"));
    restart();
    EXPECT_TRUE(app->service<Journal>().empty()) << "not sealed with this device's key";
}

TEST_F(Platform, OnlyWebAddressesAreOpened) {
    auto& device = app->service<Device>();
    for (const char* address : {"file:///etc/passwd", "--help", "http://a b", "https://example.org/?a=1"}) {
        device.openAddress(address);
    }
    EXPECT_THAT(device.openedAddresses(), testing::ElementsAre("https://example.org/?a=1"));
}

TEST_F(Platform, PostsGoOneAfterTheOtherAndAreDoneOnlyInAFrame) {
    server.listen();
    // Both posts are made at once, but the peer accepts a single time: the second has to come over
    // the connection that the first left open.
    const Request first = http().post("/one", {{"a", "1&2"}});
    const Request second = http().post("/two", {{"b", "2"}});

    server.accept();
    EXPECT_THAT(server.readUntil("a=1%262"), HasSubstr(app->service<Device>().credential()));
    server.write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    EXPECT_THAT(server.readUntil("b=2"), HasSubstr("POST /two"));
    server.write("HTTP/1.1 400 Bad\r\nContent-Length: 1\r\n\r\n1");

    // Nothing is pending once quit() returns, yet a request changes only in the next frame. The
    // 400 makes second fail, and its body is not handed out as text.
    app->quit();
    EXPECT_FALSE(app->busy());
    EXPECT_FALSE(first.done());
    app->runFrame(0);
    EXPECT_EQ(first.text(), "hi");
    EXPECT_TRUE(second.failed());
    EXPECT_EQ(second.text(), "");
}

TEST_F(Platform, AnotherHostNeverSeesTheCredentialAndSilenceTimesOut) {
    ScriptedPeer stranger;
    stranger.listen();
    // Another port on the same machine already counts as another host.
    const Request picture = http().download(fmt::format("http://127.0.0.1:{}/picture", stranger.port));
    stranger.accept();
    EXPECT_THAT(stranger.readUntil("\r\n\r\n"), Not(HasSubstr(app->service<Device>().credential())));

    server.listen();
    // The peer listens but neither accepts nor answers, so only this time-out, set before the
    // post, can end the request.
    http().timeOut = std::chrono::milliseconds(50);
    const Request unanswered = http().post("/one", {});
    finish(unanswered);
    EXPECT_TRUE(unanswered.failed());
}

}  // namespace
}  // namespace korvane
