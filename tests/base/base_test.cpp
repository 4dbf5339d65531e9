#include <gmock/gmock.h>

#include "base/data.h"
#include "base/files.h"
#include "base/text.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Text, NumbersAreReadWholeOrNotAtAll) {
    EXPECT_EQ(parseInt(" -12\n"), -12);
    EXPECT_EQ(parseFloat("+.5"), 0.5F);
    for (const char* text : {"", " ", "1x", "1.5", "+-1", "2147483648"}) EXPECT_FALSE(parseInt(text)) << text;
    for (const char* text : {"", "nan", "inf", "1e99", "1,5"}) EXPECT_FALSE(parseFloat(text)) << text;
}

TEST(Text, SplitKeepsEmptyPieces) {
    EXPECT_THAT(split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(split("", ','), ElementsAre(""));
}

TEST(Text, FloatsReadAsAPlayerExpects) {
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
    ASSERT_TRUE(writeFileAtomically(file, "one"));
    ASSERT_TRUE(writeFileAtomically(file, "two"));
    EXPECT_EQ(readFile(file), "two");
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    EXPECT_FALSE(writeFileAtomically(file / "below-a-file", "three"));
}

}  // namespace
}  // namespace korvane
