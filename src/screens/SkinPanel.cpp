// The skin panel of the gameplay screen: the shop where skins are shown with their prices,
// bought with gold and chosen to wear. Part of GamePlayUIController (see its header for the
// entries' layout).
#include <cctype>
#include <charconv>

#include "audio/Sounds.h"
#include "economy/GoldController.h"
#include "economy/SkinController.h"
#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "screens/GamePlayUIController.h"

namespace {

constexpr glm::vec4 kUnaffordable{1.0f, 0.0f, 0.0f, 1.0f};   // full red
constexpr glm::vec4 kAffordable{0.0f, 1.0f, 0.0f, 1.0f};     // full green

// Entry children by role.
constexpr size_t kPriceTag = 1;
constexpr size_t kPriceText = 0;   // of the price tag
constexpr size_t kSelectionMark = 2;

int lockValue(int skinNumber) { return wallet::store().getInt(SkinController::LockKey(skinNumber), 0); }

void setActive(qb::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// A whole number as the price text holds it: spaces around it allowed, nothing else.
std::optional<int> wholeNumber(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin < end && text[begin] == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    if (begin == end || ec != std::errc() || ptr != text.data() + end) return std::nullopt;
    return value;
}

void panelSound(void (Sounds::*sound)()) {
    if (auto* s = Sounds::Instance.get()) (s->*sound)();
}

}  // namespace

qb::GameObject* GamePlayUIController::skinEntry(int skinNumber) const {
    qb::GameObject* holder = SkinUIContentHolder.get();
    if (!holder || skinNumber < 0) return nullptr;
    return holder->child(static_cast<size_t>(skinNumber));
}

std::optional<int> GamePlayUIController::skinPrice(int skinNumber) const {
    qb::GameObject* entry = skinEntry(skinNumber);
    qb::GameObject* tag = entry ? entry->child(kPriceTag) : nullptr;
    qb::GameObject* textObject = tag ? tag->child(kPriceText) : nullptr;
    qb::UIText* text = textObject ? textObject->get<qb::UIText>() : nullptr;
    const std::string shown = text ? text->text : std::string();
    std::optional<int> price = wholeNumber(shown);
    if (price && *price >= 0) return price;
    // A broken entry must not sell its skin for nothing (or pay gold for taking it).
    if (!reportedPrices_.insert(skinNumber).second) return std::nullopt;
    qb::engine().service<qb::Log>().line("Skin panel: entry " + std::to_string(skinNumber) + " of '" +
                                         (SkinUIContentHolder ? SkinUIContentHolder->name : std::string("?")) +
                                         "': the price text '" + shown + "' is not a whole number of gold");
    return std::nullopt;
}

int GamePlayUIController::goldBalance() const {
    auto* gold = GoldController::Instance.get();
    return gold ? gold->Gold() : 0;
}

void GamePlayUIController::UpdateSkinValues() {
    qb::GameObject* holder = SkinUIContentHolder.get();
    if (!holder) return;
    const int entries = static_cast<int>(holder->childCount());
    for (int i = 0; i < entries; ++i) {
        qb::GameObject* entry = skinEntry(i);
        qb::GameObject* tag = entry->child(kPriceTag);
        qb::UIImage* tagImage = tag ? tag->get<qb::UIImage>() : nullptr;
        if (tagImage) tagImage->color = kUnaffordable;
        if (lockValue(i) != 0) {
            const std::optional<int> price = skinPrice(i);
            if (tagImage && price && goldBalance() >= *price) tagImage->color = kAffordable;
        } else {
            setActive(tag, false);
        }
        setActive(entry->child(kSelectionMark), false);
    }
    // A stored skin without an entry is worn, and marked, as skin 0.
    int worn = 0;
    if (auto* skins = SkinController::Instance.get()) worn = skins->WornSkinNumber();
    if (worn >= entries) worn = 0;
    if (qb::GameObject* entry = skinEntry(worn)) setActive(entry->child(kSelectionMark), true);
}

void GamePlayUIController::OnSkinPanelOpen() {
    UpdateSkinValues();
    if (qb::GameObject* panel = SkinPanel.get())
        if (auto* rect = panel->get<qb::UIRect>())
            qb::engine().service<qb::Tweens>().size(*rect, {0.0f, kSkinPanelOpenHeight}, kSkinPanelSlideSeconds,
                                                    qb::Ease::OutBack);
    panelSound(&Sounds::OnSwipeSound);
}

void GamePlayUIController::OnSkinPanelClose() {
    panelSound(&Sounds::OnSwipeSound);
    if (qb::GameObject* panel = SkinPanel.get())
        if (auto* rect = panel->get<qb::UIRect>())
            qb::engine().service<qb::Tweens>().size(*rect, {0.0f, 0.0f}, kSkinPanelSlideSeconds, qb::Ease::OutBack);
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
    std::vector<SkinEntryView> out;
    qb::GameObject* holder = SkinUIContentHolder.get();
    if (!holder) return out;
    for (int i = 0; i < static_cast<int>(holder->childCount()); ++i) {
        qb::GameObject* entry = skinEntry(i);
        qb::GameObject* tag = entry->child(kPriceTag);
        qb::GameObject* textObject = tag ? tag->child(kPriceText) : nullptr;
        const qb::UIText* text = textObject ? textObject->get<qb::UIText>() : nullptr;
        const qb::UIImage* image = tag ? tag->get<qb::UIImage>() : nullptr;
        qb::GameObject* mark = entry->child(kSelectionMark);
        SkinEntryView view;
        if (text)
            if (std::optional<int> price = wholeNumber(text->text); price && *price >= 0) view.price = *price;
        view.priceShown = tag && tag->activeSelf();
        view.affordable = image && image->color == kAffordable;
        view.selected = mark && mark->activeSelf();
        out.push_back(view);
    }
    return out;
}
