// The skin panel of the gameplay screen: the shop where skins are shown with their prices,
// bought with gold and chosen to wear. Part of GamePlayUIController; the entries themselves are
// read and shown by ShopEntries.
#include "audio/Sounds.h"
#include "economy/GoldController.h"
#include "economy/SkinController.h"
#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "screens/GamePlayUIController.h"
#include "screens/ScreenTuning.h"
#include "screens/ShopEntries.h"

namespace {

// A skin with no stored lock reads 0, which the methods below treat as unlocked.
int lockValue(int skinNumber) { return wallet::store().getInt(SkinController::LockKey(skinNumber), 0); }

// Lets callers pass the result of a child or handle lookup unchecked; an absent object is skipped.
void setActive(qb::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// Takes the Sounds method to play as a member pointer, so the check for an absent Sounds sits in
// one place.
void panelSound(void (Sounds::*sound)()) {
    if (auto* s = Sounds::Instance.get()) (s->*sound)();
}

}  // namespace

qb::GameObject* GamePlayUIController::skinEntry(int skinNumber) const {
    return ShopEntries::entry(SkinUIContentHolder.get(), skinNumber);
}

std::optional<int> GamePlayUIController::skinPrice(int skinNumber) const {
    return shopEntries_.price(SkinUIContentHolder.get(), skinNumber);
}

// Without a GoldController the balance counts as 0, so only an entry priced 0 is then affordable.
int GamePlayUIController::goldBalance() const {
    auto* gold = GoldController::Instance.get();
    return gold ? gold->Gold() : 0;
}

void GamePlayUIController::UpdateSkinValues() {
    qb::GameObject* holder = SkinUIContentHolder.get();
    if (!holder) return;
    const int entries = static_cast<int>(holder->childCount());
    for (int i = 0; i < entries; ++i) {
        const bool locked = lockValue(i) != 0;
        bool affordable = false;
        if (locked) {
            const std::optional<int> price = skinPrice(i);
            affordable = price && goldBalance() >= *price;
        }
        ShopEntries::show(holder, i, locked, affordable);
    }
    // A stored skin without an entry is worn, and marked, as skin 0.
    int worn = 0;
    if (auto* skins = SkinController::Instance.get()) worn = skins->WornSkinNumber();
    if (worn >= entries) worn = 0;
    ShopEntries::mark(holder, worn);
}

void GamePlayUIController::OnSkinPanelOpen() {
    UpdateSkinValues();
    if (qb::GameObject* panel = SkinPanel.get())
        if (auto* rect = panel->get<qb::UIRect>())
            qb::engine().service<qb::Tweens>().size(*rect, {0.0f, screenTuning().skinPanelOpenHeight}, screenTuning().skinPanelSlideSeconds,
                                                    qb::Ease::OutBack);
    panelSound(&Sounds::OnSwipeSound);
}

void GamePlayUIController::OnSkinPanelClose() {
    panelSound(&Sounds::OnSwipeSound);
    if (qb::GameObject* panel = SkinPanel.get())
        if (auto* rect = panel->get<qb::UIRect>())
            qb::engine().service<qb::Tweens>().size(*rect, {0.0f, 0.0f}, screenTuning().skinPanelSlideSeconds, qb::Ease::OutBack);
}

void GamePlayUIController::OnSkinSelect(int skinNumber) {
    if (!skinEntry(skinNumber)) {
        qb::engine().service<qb::Log>().line("Skin panel: there is no entry for skin " + std::to_string(skinNumber));
        return;
    }
    auto* skins = SkinController::Instance.get();
    if (lockValue(skinNumber) == 1) {
        const std::optional<int> price = skinPrice(skinNumber);
        auto* gold = GoldController::Instance.get();
        bool bought = false, shortOfGold = false;
        {
            // The balance checked, the gold paid, the skin unlocked and worn: one purchase, read and
            // written in one transaction, kept whole or not at all.
            qb::PrefsStore::Batch purchase(wallet::store());
            shortOfGold = !price || !gold || *price > gold->Gold();
            if (!shortOfGold && lockValue(skinNumber) == 1) {
                gold->Gold(wallet::balance(static_cast<long long>(gold->Gold()) - *price));
                wallet::store().setInt(SkinController::LockKey(skinNumber), 0);
                if (skins) skins->OnSkinSelect(skinNumber);
                bought = true;
            }
        }
        if (shortOfGold) setActive(InsufficientCashPanel.get(), true);
        // A purchase the store could not keep (logged) is not announced as made.
        else if (bought && lockValue(skinNumber) == 0) setActive(LockedSkinPanel.get(), true);
        panelSound(&Sounds::OnNotificationBarSound);
    } else {
        if (skins) skins->OnSkinSelect(skinNumber);
        panelSound(&Sounds::OnRightClickedSound);
    }
    UpdateSkinValues();
}

// Does not look at the current lock, so repeating it on an unlocked skin only stores 0 again. The
// balance must still cover the price.
void GamePlayUIController::OnSkinPurchase(int skinNumber) {
    if (!skinEntry(skinNumber)) {
        qb::engine().service<qb::Log>().line("Skin panel: there is no entry for skin " + std::to_string(skinNumber));
        return;
    }
    const std::optional<int> price = skinPrice(skinNumber);
    if (!price || goldBalance() < *price) {
        setActive(InsufficientCashPanel.get(), true);
        panelSound(&Sounds::OnNotificationBarSound);
    } else {
        // Unlocked only: no gold is taken and the worn skin stays.
        wallet::store().setInt(SkinController::LockKey(skinNumber), 0);
        panelSound(&Sounds::OnRightClickedSound);
    }
    UpdateSkinValues();
}

std::vector<GamePlayUIController::SkinEntryView> GamePlayUIController::SkinEntries() const {
    return ShopEntries::views(SkinUIContentHolder.get());
}
