// App identity, percent-encoding and the addresses the game asks to open.
#include <ostream>

#include <gtest/gtest.h>

#include "platform/services/App.h"

namespace qb {
namespace {

// Both are C strings, so a row cannot test a NUL byte.
struct EncodeRow {
  const char* text;
  const char* encoded;
};

// Named by the expected result, which is plain ASCII.
void PrintTo(const EncodeRow& row, std::ostream* os) { *os << '"' << row.encoded << '"'; }

class PercentEncoding : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(PercentEncoding, KeepsUnreservedAndEncodesEveryOtherByte) {
  EXPECT_EQ(percentEncode(GetParam().text), GetParam().encoded);
}

// Encoding works on bytes, not characters: é is the two bytes C3 A9 and becomes %C3%A9, with
// upper-case digits. A space becomes %20 and not a plus sign, while a real plus becomes %2B.
INSTANTIATE_TEST_SUITE_P(
    App, PercentEncoding,
    ::testing::Values(EncodeRow{"", ""},
                      EncodeRow{"com.quorbel.game", "com.quorbel.game"},
                      EncodeRow{"AZaz09-._~", "AZaz09-._~"},
                      EncodeRow{"a b", "a%20b"},
                      EncodeRow{"a+b=c&d", "a%2Bb%3Dc%26d"},
                      EncodeRow{"/?#[]@!$'()*,;:%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A%25"},
                      EncodeRow{"é", "%C3%A9"},
                      EncodeRow{"✓", "%E2%9C%93"},
                      EncodeRow{"\n\x7f\xff", "%0A%7F%FF"}));

TEST(App, IdentityComesFromTheBuildSettings) {
  const App app;
  EXPECT_EQ(app.identifier(), QB_APP_IDENTIFIER);
  EXPECT_EQ(app.productName(), QB_PRODUCT_NAME);
  // The comparison above would also hold if the build setting were empty, so that is ruled out
  // here.
  EXPECT_FALSE(app.identifier().empty());
  const App given("org.example.test", "Test Game");
  EXPECT_EQ(given.identifier(), "org.example.test");
  EXPECT_EQ(given.productName(), "Test Game");
}

TEST(App, RecordsEveryAddressInOrderWithoutOpening) {
  App app("com.quorbel.game", "Quorbel");
  EXPECT_FALSE(app.isOpeningForReal());
  const std::string store = "https://play.example.com/store/apps/details?id=";
  EXPECT_TRUE(app.openUrl(store + percentEncode(app.identifier())));
  EXPECT_TRUE(app.openUrl("not an address"));  // only recorded, so nothing to refuse
  // The same address again: repeats are kept as entries of their own.
  EXPECT_TRUE(app.openUrl(store + percentEncode(app.identifier())));
  EXPECT_EQ(app.openedUrls(),
            (std::vector<std::string>{store + "com.quorbel.game", "not an address",
                                      store + "com.quorbel.game"}));
}

TEST(App, RealOpenRefusesWhatIsNotAWebAddress) {
  App app("com.quorbel.game", "Quorbel");
  // From here on an accepted address would really be opened, so the list below may hold only text
  // that must be refused.
  app.setRealOpen(true);
  // Covers other schemes, text that looks like a command option, web addresses without a host,
  // blanks and newlines inside an address, and empty text.
  for (const char* bad : {"file:///etc/passwd", "--help", "https://", "https:///path",
                          "https://a b", "https://host/\npath", "javascript:alert(1)", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(app.openUrl(bad));
    EXPECT_NE(app.openError().find("was not opened"), std::string::npos) << app.openError();
  }
  // The number of rows in the list above; it has to change with them.
  EXPECT_EQ(app.openedUrls().size(), 8u) << "refused addresses are still recorded";
}

}  // namespace
}  // namespace qb
