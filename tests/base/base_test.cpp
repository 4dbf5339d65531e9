/*
 * Checks the helpers for text, data, files and logs at their edges: malformed numbers, empty
 * pieces, wrong keys, failed writes and floods of log lines. File and log tests work in a
 * TemporaryFolder. The last test captures lines through a callback and sleeps past the logger's
 * period, so it depends on real time.
 */
#include <thread>

#include <gmock/gmock.h>

#include "base/data.h"
#include "base/files.h"
#include "base/log.h"
#include "base/text.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Text, NumbersAreReadWholeOrNotAtAll) {
    EXPECT_EQ(parseInt(" -12\n"), -12);
    EXPECT_EQ(parseFloat("+.5"), 0.5F);
    // 2147483648 is one more than a 32-bit int holds, and "1.5" is refused whole rather than read
    // as 1.
    for (const char* text : {"", " ", "1x", "1.5", "+-1", "2147483648"}) EXPECT_FALSE(parseInt(text)) << text;
    for (const char* text : {"", "nan", "inf", "1e99", "1,5"}) EXPECT_FALSE(parseFloat(text)) << text;
}

TEST(Text, SplitKeepsEmptyPieces) {
    EXPECT_THAT(split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(split("", ','), ElementsAre(""));
}

TEST(Text, FloatsReadAsAPlayerExpects) {
    // Negative zero loses its sign, and the last case is rounded to seven significant digits,
    // 1.2345678 to 1.234568.
    const std::pair<float, std::string_view> cases[] = {
        {3, "3"}, {-0.F, "0"}, {0.1F, "0.1"}, {1400, "1400"}, {1.2345678e12F, "1.234568E+12"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(floatText(value), text);
}

TEST(Data, MistakesNameTheirFileAndLine) {
    const Data data = Data::parse("ogre:\n  cost: five\n  colour:\n    - green\n", "cards.yaml");
    EXPECT_THAT([&] { data["ogre"]["cost"].integer(); }, ThrowsMessage<ContentError>(HasSubstr("cards.yaml:2")));
    EXPECT_THAT([&] { data["ogre"].allowOnly({"cost"}); }, ThrowsMessage<ContentError>(HasSubstr("cards.yaml:3")));
    EXPECT_THAT([] { Data::parse("a: 1\na: 2\n", "twice.yaml"); },
                ThrowsMessage<ContentError>(HasSubstr("twice.yaml:2")));
    EXPECT_THAT([] { Data::parse("a: 1\nb: ]\n", "bad.yaml"); }, ThrowsMessage<ContentError>(HasSubstr("bad.yaml:2")));
}

TEST(Files, AnAtomicWriteIsPrivateAndReportsFailure) {
    const TemporaryFolder folder;
    const Path file = folder.path() / "deep/file";
    // Nothing here creates the folder `deep`, so the write has to do it.
    ASSERT_TRUE(writeFileAtomically(file, "one"));
    ASSERT_TRUE(writeFileAtomically(file, "two"));
    EXPECT_EQ(readFile(file), "two");
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    // A regular file cannot be a parent folder, and that failure comes back as false.
    EXPECT_FALSE(writeFileAtomically(file / "below-a-file", "three"));
}

TEST(Log, AFileStaysWithinItsBoundsAndKeepsTheLatestLines) {
    const TemporaryFolder folder;
    {
        const Log log("server", LogFile{folder.path() / "server.log", 10'000, 2});
        // Over 160,000 bytes go in, far more than the three files of 10,000 bytes that may remain:
        // server.log and two older ones.
        for (int line = 0; line < 2000; ++line) log.info("line {} {}", line, std::string(80, 'x'));
    }
    std::uintmax_t total = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) total += file.file_size();
    EXPECT_LE(total, 30'000U);
    EXPECT_THAT(readFile(folder.path() / "server.log").value(), HasSubstr("line 1999 "));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "server.2.log"));
}

TEST(Log, ALineThatRepeatsIsWrittenOnceAPeriodWithTheCountHeldBack) {
    std::vector<std::string> lines;
    const QuietLog log(Log("server", [&](Log::Level, std::string_view line) { lines.emplace_back(line); }),
                       std::chrono::milliseconds(100));
    // The first call is written and the other 999 are counted under the key "floods"; "mute" has a
    // count of its own.
    for (int client = 0; client < 1000; ++client) log.warning("floods", "client {} floods", client);
    log.warning("mute", "client 7 is mute");
    EXPECT_THAT(lines, ElementsAre("client 0 floods", "client 7 is mute"));

    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    log.warning("floods", "client {} floods", 1000);
    EXPECT_EQ(lines.back(), "client 1000 floods (999 more like it went unlogged)");

    // The end of a flood is told without a line after it, once its period has passed.
    for (int client = 0; client < 10; ++client) log.warning("floods", "client {} floods", client);
    log.flush();
    EXPECT_EQ(lines.size(), 3U) << "not before its period";
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    log.flush();
    // The second flush adds nothing, as the first has already reported the count.
    log.flush();
    // The report repeats the last line written, client 1000, and not the last one held back,
    // client 9.
    EXPECT_EQ(lines.back(), "client 1000 floods (10 more like it went unlogged)");
    EXPECT_EQ(lines.size(), 4U);
}

}  // namespace
}  // namespace korvane
