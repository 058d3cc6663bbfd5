/*
 * Keeps the current skin as a number in the preferences store and puts its texture name into the
 * holders' materials. Creation registers the controller and sets up the locks; onStart and each
 * write of CurrentSkinNumber then lead to UpdatePlayerSkin, which reads the number back through
 * WornSkinNumber. The three public lists must be filled before onStart, or the first painting has
 * nothing to work on.
 */
#include "economy/SkinController.h"

#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/core/Log.h"

qb::Handle<SkinController> SkinController::Instance;

std::string SkinController::LockKey(int skinNumber) {
    return std::string(kSkinNumberKey) + std::to_string(skinNumber) + "IsLocked";
}

void SkinController::onCreate() {
    // Unlike a wallet, a newly created controller takes over from one already registered.
    Instance = this;
    qb::PrefsStore& prefs = wallet::store();
    // Without this return, every launch would lock again the skins the player has unlocked since.
    if (prefs.getInt(kVersionKey, 0) != 0) return;
    // Once per installation: the paid skins start locked, all of them with the version mark.
    qb::PrefsStore::Batch firstRun(prefs);
    for (int n = kFirstLockedSkin; n <= kLastLockedSkin; ++n) prefs.setInt(LockKey(n), 1);
    prefs.setInt(kVersionKey, 1);
}

void SkinController::onStart() { UpdatePlayerSkin(); }

int SkinController::CurrentSkinNumber() const { return wallet::store().getInt(kSkinNumberKey, 0); }

void SkinController::CurrentSkinNumber(int value) {
    // The store is written first because the painting reads the number from there.
    wallet::store().setInt(kSkinNumberKey, value);
    UpdatePlayerSkin();
}

int SkinController::WornSkinNumber() const {
    const int n = CurrentSkinNumber();
    // With 11 textures, 10 stays 10, while 11 and -1 become 0. An empty list also gives 0, which
    // is why the painter checks the index again.
    return n >= 0 && n < static_cast<int>(PlayerSkinList.size()) ? n : 0;
}

void SkinController::OnSkinSelect(int SkinNumber) { CurrentSkinNumber(SkinNumber); }

void SkinController::UpdatePlayerSkin() {
    for (const auto& holder : PlayerSkinHolderList) {
        qb::MeshRenderer* renderer = holder.get();
        if (!renderer) continue;
        for (int slot : matIndexing) {
            if (slot < 0 || slot >= static_cast<int>(renderer->materials.size())) {
                // One flag serves all holders and slots, so repainting does not fill the log.
                if (!reportedBadSlot_)
                    qb::engine().service<qb::Log>().line("SkinController: the renderer of '" + renderer->gameObject().name +
                                                         "' has no material slot " + std::to_string(slot));
                reportedBadSlot_ = true;
                continue;
            }
            // Read for each slot, as the store is the one source of truth.
            const int worn = WornSkinNumber();
            if (worn >= static_cast<int>(PlayerSkinList.size())) continue;   // no textures at all
            renderer->materials[static_cast<size_t>(slot)].setTexture("_MainTex", PlayerSkinList[static_cast<size_t>(worn)]);
        }
    }
}
