#pragma once
// SkinController: the skin the player's characters wear. Keeps the current skin number and the
// skins' lock states in the preferences store, locks the paid skins on the first launch, and
// paints the current skin's texture onto chosen material slots of the characters' renderers.
//
// Recipe (the gameplay scene builder): one per gameplay scene.
//   auto& skins = object.add<SkinController>();
//   skins.matIndexing = {0};                             // the material slots that wear the skin
//   skins.PlayerSkinList = SkinTextureNames(skinTable);  // "skin0" .. "skin10" (SkinCatalog.h)
//   skins.PlayerSkinHolderList = {seekerBody, agentBody}; // renderers of the player's characters
// The skin panel calls OnSkinSelect(n) and reads CurrentSkinNumber / WornSkinNumber.
//
// Stored keys (ints): "PlayerSkinNumber" (current skin, 0 when absent); "PlayerSkinNumber" + n +
// "IsLocked" (1 locked, 0 unlocked; absent reads 0, so skin 0 and skins above 10 are unlocked);
// "Version" (0 until the first-run setup, then 1). The first-run setup, when the controller is
// created and "Version" is 0, stores 1 under the lock keys of skins 1 to 10, then "Version" = 1.
// Painting, when the controller starts and after every change of skin: for each holder in order
// and each slot index of matIndexing, the holder's own material in that slot gets "_MainTex" =
// the texture of the worn skin.
//
// Limits: a stored number without a texture in PlayerSkinList (a value from an older or a
// tampered store) is worn as skin 0 and left in the store as it is. A slot index that a holder
// does not have is skipped with one log line. OnSkinSelect does not look at the locks: the
// skin panel enforces them. Nothing is cached: every read asks the store.
#include <string>
#include <vector>

#include "platform/components/MeshRenderer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class SkinController : public qb::Component {
public:
    // The registered skin controller; set when the behaviour is created.
    static qb::Handle<SkinController> Instance;

    std::vector<int> matIndexing;                                // material slots that wear the skin
    std::vector<std::string> PlayerSkinList;                     // texture names; entry n is skin n
    std::vector<qb::Handle<qb::MeshRenderer>> PlayerSkinHolderList;   // renderers that wear it

    static constexpr const char* kSkinNumberKey = "PlayerSkinNumber";
    static constexpr const char* kVersionKey = "Version";
    static constexpr int kFirstLockedSkin = 1;
    static constexpr int kLastLockedSkin = 10;

    // The stored current skin number (0 when absent), as stored.
    int CurrentSkinNumber() const;
    // Stores the number and repaints the holders.
    void CurrentSkinNumber(int value);
    // The skin the characters wear: the stored number when PlayerSkinList has a texture for it,
    // else 0.
    int WornSkinNumber() const;
    // Makes the skin current (and paints it), locked or not.
    void OnSkinSelect(int SkinNumber);

    // "PlayerSkinNumber" + n + "IsLocked".
    static std::string LockKey(int skinNumber);

    void onCreate() override;
    void onStart() override;

private:
    void UpdatePlayerSkin();

    bool reportedBadSlot_ = false;
};
