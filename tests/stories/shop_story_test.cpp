// The skin shop: a skin bought with exactly enough gold leaves nothing, is worn and marked, and
// stays bought and worn at the next start; one gold short, the shop says so and keeps all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoryRun.h"
#include "content/DesignData.h"

namespace stories {
namespace {

constexpr int kBought = 4;        // the skin bought
constexpr int kTooDear = 5;       // the next one, dearer
constexpr long kOpen = 59;        // the shop's open tap is taken at 60 (the level is there from 33)
constexpr long kSlide = 30;       // frames of the 0.5 s slide

const json& entry(const json& d, int skin) { return d["skins"]["entries"][skin]; }

TEST(ShopStory, ASkinBoughtWithExactlyEnoughGold) {
    const int price = SkinCatalog()[kBought].price;
    ASSERT_GT(price, 0);
    ASSERT_GT(SkinCatalog()[kTooDear].price, price);
    const std::string lock = "PlayerSkinNumber" + std::to_string(kBought) + "IsLocked";
    constexpr long kBuy = kOpen + kSlide + 10, kShort = kBuy + 10;
    Device phone;

    Script first;
    first.setInt("Gold", price).boot().to(kOpen).press("SkinPanelOpen").dumpEach(kOpen + 1, kOpen + 1 + kSlide);
    first.to(kBuy).press("SkinSelect", kBought).to(kBuy + 1).dump();
    first.to(kShort).press("SkinSelect", kTooDear).to(kShort + 1).dump();
    const Story bought = play(first, Launch("two").home(phone.path()));

    // The open shop: the slide overshoots 1700 and settles there; the price tags tell what the
    // balance buys.
    double highest = 0;
    for (long f = kOpen + 1; f <= kOpen + kSlide; ++f)
        highest = std::max(highest, bought.at(f)["hud"]["skinPanelHeight"].get<double>());
    EXPECT_GT(highest, 1700.0) << "out-back";
    const json& open = bought.at(kOpen + 1 + kSlide);
    EXPECT_EQ(open["hud"]["skinPanelHeight"], 1700.0);
    ASSERT_EQ(open["skins"]["entries"].size(), size_t(kSkinCount));
    EXPECT_FALSE(entry(open, 0)["priceShown"]) << "skin 0 is free";
    EXPECT_TRUE(entry(open, 0)["selected"]);
    for (int i = 1; i < kSkinCount; ++i) {
        const json& e = entry(open, i);
        EXPECT_EQ(e["price"], SkinCatalog()[i].price) << "skin " << i;
        EXPECT_TRUE(e["priceShown"]) << "locked at the first launch, skin " << i;
        EXPECT_EQ(e["priceColor"], SkinCatalog()[i].price <= price ? "green" : "red") << "skin " << i;
        EXPECT_FALSE(e["selected"]) << "skin " << i;
    }

    // Bought: all the gold goes, the skin is unlocked, worn and marked; the message shows.
    const json& after = bought.at(kBuy + 1);
    EXPECT_EQ(after["wallet"]["gold"], 0);
    EXPECT_EQ(after["prefs"]["Gold"], 0);
    EXPECT_EQ(after["wallet"]["levelGold"], 0) << "spending is not the match's gold";
    EXPECT_EQ(after["prefs"][lock], 0);
    EXPECT_EQ(after["prefs"]["PlayerSkinNumber"], kBought);
    EXPECT_EQ(after["skins"]["current"], kBought);
    EXPECT_TRUE(after["hud"]["lockedSkinShown"]);
    EXPECT_FALSE(after["hud"]["insufficientShown"]);
    EXPECT_FALSE(entry(after, kBought)["priceShown"]);
    EXPECT_TRUE(entry(after, kBought)["selected"]);
    EXPECT_FALSE(entry(after, 0)["selected"]);
    for (int i = 1; i < kSkinCount; ++i) {
        if (i == kBought) continue;
        EXPECT_EQ(entry(after, i)["priceColor"], "red") << "nothing is affordable now, skin " << i;
    }
    EXPECT_TRUE(after["sounds"]["NotificationBarSound"]["playing"]);

    // One dearer skin with no gold: the shop says so, nothing changes.
    const json& refused = bought.at(kShort + 1);
    EXPECT_TRUE(refused["hud"]["insufficientShown"]);
    EXPECT_EQ(refused["wallet"]["gold"], 0);
    EXPECT_EQ(refused["prefs"]["PlayerSkinNumber" + std::to_string(kTooDear) + "IsLocked"], 1);
    EXPECT_EQ(refused["skins"]["current"], kBought);

    // The next start on the same phone: still bought and worn, the first-launch locking does
    // not run again.
    Script second;
    second.boot().to(kOpen).press("SkinPanelOpen").to(kOpen + 1 + kSlide).dump();
    const Story again = play(second, Launch("two").home(phone.path()));
    const json& later = again.at(kOpen + 1 + kSlide);
    EXPECT_EQ(later["skins"]["current"], kBought);
    EXPECT_EQ(later["prefs"][lock], 0);
    EXPECT_EQ(later["prefs"]["Version"], 1);
    EXPECT_FALSE(entry(later, kBought)["priceShown"]);
    EXPECT_TRUE(entry(later, kBought)["selected"]);
    for (int i = 1; i < kSkinCount; ++i) {
        if (i == kBought) continue;
        EXPECT_TRUE(entry(later, i)["priceShown"]) << "still locked, skin " << i;
    }
}

}  // namespace
}  // namespace stories
