// The skin controller: the first-launch locks and "Version", painting the worn skin onto the
// chosen material slots, and stored numbers without a skin.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "content/DesignData.h"
#include "economy/SkinController.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/core/Log.h"

namespace {

// A gameplay scene with the skin controller and two skin holders of three material slots each,
// over a store in a temporary file that outlives the app runs of one test.
class SkinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        startApp();
    }
    // Members are destroyed in reverse order, folder_ before engine, so the engine and its open
    // store have to go here, while the folder still exists.
    void TearDown() override {
        engine.reset();
    }

    // A new app run on the same device: the gameplay scene loaded and started.
    void startApp(std::vector<int> slots = {0, 2}) {
        // Dropping the old engine first keeps two engines from being alive together, since a plain
        // assignment would build the new one before destroying the old. The log and prefs pointers
        // are stale from here until they are set again below.
        engine.reset();
        engine = std::make_unique<qb::Engine>();
        log = &engine->installService(std::make_unique<qb::Log>());
        prefs = &engine->installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        // The builder stays registered after startApp returns, so it holds its own copy of slots.
        engine->scenes().registerScene("GamePlay", [this, slots](qb::Engine& e) {
            auto& skins = e.createObject("Skins").add<SkinController>();
            skins.matIndexing = slots;
            skins.PlayerSkinList = SkinTextureNames();
            holders.clear();
            for (const char* name : {"Seeker", "ControlledAgent"}) {
                auto& body = e.createObject(name).add<qb::MeshRenderer>();
                body.materials.assign(3, qb::Material{});
                // The marker text makes a slot that the controller never painted recognisable in
                // paint().
                for (auto& m : body.materials) m.setTexture("_MainTex", "authored");
                holders.push_back(&body);
                skins.PlayerSkinHolderList.push_back(&body);
            }
        });
        engine->scenes().load("GamePlay");
        engine->frame(1.0 / 60);
    }
    // The "_MainTex" of every slot of every holder, holder by holder.
    std::vector<std::string> paint() {
        // With three slots to a holder, index 2 is slot 2 of 'Seeker' and index 3 is slot 0 of
        // 'ControlledAgent'.
        std::vector<std::string> out;
        for (const auto& h : holders)
            for (const auto& m : h->materials) out.push_back(m.texture("_MainTex"));
        return out;
    }
    std::vector<int> locks() {
        std::vector<int> out;
        // The range reaches one number past the lockable skins 1 to 10 at both ends, and -1 stands
        // for a missing key, so a stray lock for 0 or 11 would show up.
        for (int n = 0; n <= 11; ++n) out.push_back(prefs->getInt(SkinController::LockKey(n), -1));
        return out;
    }
    SkinController& skins() { return *SkinController::Instance.get(); }

    std::unique_ptr<qb::Engine> engine;
    qb::Log* log = nullptr;
    qb::PrefsStore* prefs = nullptr;
    std::vector<qb::Handle<qb::MeshRenderer>> holders;

private:
    // Belongs to the fixture and not to an engine, so each startApp in one test reopens the same
    // store file and finds what the previous run wrote.
    test_support::ScratchFolder folder_{"quorbel-skins"};
};

TEST_F(SkinsTest, TheFirstLaunchLocksSkinsOneToTenAndWearsSkinZero) {
    EXPECT_EQ(prefs->getInt("Version", 0), 1);
    EXPECT_EQ(locks(), (std::vector<int>{-1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1})) << "no key for skin 0 or 11";
    EXPECT_FALSE(prefs->hasKey("PlayerSkinNumber")) << "nothing chosen yet";
    // The default slots are 0 and 2, so slot 1 of both holders keeps its authored texture.
    EXPECT_EQ(paint(), (std::vector<std::string>{"skin0", "authored", "skin0", "skin0", "authored", "skin0"}));
    EXPECT_EQ(SkinController::LockKey(3), "PlayerSkinNumber3IsLocked");
}

TEST_F(SkinsTest, LaterLaunchesLeaveTheLocksAlone) {
    prefs->setInt(SkinController::LockKey(4), 0);   // skin 4 bought
    skins().OnSkinSelect(4);
    startApp();
    EXPECT_EQ(locks(), (std::vector<int>{-1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, -1}));
    EXPECT_EQ(paint()[0], "skin4");
    // Any stored version but 0 counts as set up.
    prefs->setInt("Version", 7);
    // An unlocked skin 2 is the probe: if the first-run setup ran again, its lock would return to
    // 1 and the version would no longer be 7.
    prefs->setInt(SkinController::LockKey(2), 0);
    startApp();
    EXPECT_EQ(prefs->getInt(SkinController::LockKey(2), -1), 0);
    EXPECT_EQ(prefs->getInt("Version", 0), 7);
}

TEST_F(SkinsTest, ChoosingASkinPaintsEveryChosenSlotOfEveryHolder) {
    skins().OnSkinSelect(3);
    EXPECT_EQ(prefs->getInt("PlayerSkinNumber", -1), 3);
    EXPECT_EQ(paint(), (std::vector<std::string>{"skin3", "authored", "skin3", "skin3", "authored", "skin3"}));
    skins().OnSkinSelect(7);   // locked: the controller does not look
    EXPECT_EQ(skins().CurrentSkinNumber(), 7);
    EXPECT_EQ(paint()[2], "skin7");
}

TEST_F(SkinsTest, AStoredNumberWithoutASkinIsWornAsSkinZeroAndLeftInTheStore) {
    // Skins run from 0 to 10, so 11 is the first number past the end, 42 lies far beyond it and -1
    // lies below the start.
    for (int stored : {11, 42, -1}) {
        prefs->setInt("PlayerSkinNumber", stored);
        startApp();
        EXPECT_EQ(skins().WornSkinNumber(), 0) << stored;
        EXPECT_EQ(paint()[0], "skin0") << stored;
        EXPECT_EQ(prefs->getInt("PlayerSkinNumber", 0), stored) << stored << ": not written";
    }
}

TEST_F(SkinsTest, ASlotAHolderDoesNotHaveIsSkippedWithOneLogLine) {
    // Each holder has slots 0 to 2, so slot 5 is missing on both, while slot 2 exists but is not
    // chosen and stays authored.
    startApp({0, 5});
    skins().OnSkinSelect(2);
    EXPECT_EQ(paint(), (std::vector<std::string>{"skin2", "authored", "authored", "skin2", "authored", "authored"}));
    // Both holders lack the slot, and painting happens at the start and again on the selection,
    // yet a single line naming the first holder is expected. The log is new with this app run, so
    // nothing from SetUp's run is counted.
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_EQ(log->lines().front(), "SkinController: the renderer of 'Seeker' has no material slot 5");
}

TEST(SkinCatalogTest, ElevenSkinsWithRisingPricesAndTheirOwnPatterns) {
    const auto& skins = SkinCatalog();
    EXPECT_EQ(skins[0].price, 0);
    // Starting at 1 gives every skin a predecessor to compare with; as skin 0 costs 0, strictly
    // rising prices also mean that each later skin costs something.
    for (int n = 1; n < kSkinCount; ++n) {
        EXPECT_EQ(skins[n].number, n);
        EXPECT_EQ(std::string(skins[n].texture), "skin" + std::to_string(n));
        EXPECT_GT(skins[n].price, skins[n - 1].price) << n;
        const SkinImage img = SkinPixels(skins[n].pattern, 32);
        ASSERT_EQ(img.rgba.size(), 32u * 32u * 4u);
        // A patterned skin shows both of its colours.
        const std::vector<uint8_t> first(img.rgba.begin(), img.rgba.begin() + 4);
        bool twoColours = false;
        // Steps over whole pixels of four bytes and stops at the first one that differs from the
        // top pixel. The size asserted above, 32 * 32 * 4 = 4096, is a multiple of four, so the
        // last comparison ends exactly at the buffer's end.
        for (size_t p = 0; p < img.rgba.size() && !twoColours; p += 4)
            twoColours = !std::equal(first.begin(), first.end(), img.rgba.begin() + static_cast<long>(p));
        EXPECT_TRUE(twoColours) << "skin " << n;
    }
}

}  // namespace
