/*
 * Reads and writes shop entries by child position, checking at each step that the tag, text or
 * mark is there. price turns the entry's text into a number or refuses it, while show and mark
 * change only colour and visibility. show has to run before mark, since it clears the selection
 * that mark sets. views reads the same widgets back, so the colour written by show doubles as the
 * affordable state.
 */
#include "screens/ShopEntries.h"

#include <cctype>
#include <charconv>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UI.h"

namespace {

constexpr glm::vec4 kUnaffordable{1.0f, 0.0f, 0.0f, 1.0f};   // full red
constexpr glm::vec4 kAffordable{0.0f, 1.0f, 0.0f, 1.0f};     // full green

// Entry children by role.
constexpr size_t kPriceTag = 1;
constexpr size_t kPriceText = 0;   // of the price tag
constexpr size_t kSelectionMark = 2;

void setActive(qb::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// A whole number as the price text holds it: spaces around it allowed, nothing else.
std::optional<int> wholeNumber(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // from_chars accepts a minus but no plus, so a leading plus is stepped over: " +25 " reads as
    // 25.
    if (begin < end && text[begin] == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    // Refuses empty text, a number too large for int, and leftovers: for "12a" parsing stops at
    // the a, short of the end.
    if (begin == end || ec != std::errc() || ptr != text.data() + end) return std::nullopt;
    return value;
}

qb::UIText* priceText(qb::GameObject* entry) {
    qb::GameObject* tag = entry ? entry->child(kPriceTag) : nullptr;
    qb::GameObject* textObject = tag ? tag->child(kPriceText) : nullptr;
    return textObject ? textObject->get<qb::UIText>() : nullptr;
}

}  // namespace

qb::GameObject* ShopEntries::entry(qb::GameObject* holder, int skinNumber) {
    // A negative number cast to size_t would turn into a huge index.
    if (!holder || skinNumber < 0) return nullptr;
    return holder->child(static_cast<size_t>(skinNumber));
}

std::optional<int> ShopEntries::price(qb::GameObject* holder, int skinNumber) {
    const qb::UIText* text = priceText(entry(holder, skinNumber));
    // A missing text widget reads as empty text, so it is refused and logged like a broken price.
    const std::string shown = text ? text->text : std::string();
    std::optional<int> price = wholeNumber(shown);
    if (price && *price >= 0) return price;
    // A broken entry must not sell its skin for nothing (or pay gold for taking it).
    if (!reported_.insert(skinNumber).second) return std::nullopt;
    qb::engine().service<qb::Log>().line("Skin panel: entry " + std::to_string(skinNumber) + " of '" +
                                         (holder ? holder->name : std::string("?")) + "': the price text '" +
                                         shown + "' is not a whole number of gold");
    return std::nullopt;
}

void ShopEntries::show(qb::GameObject* holder, int skinNumber, bool locked, bool affordable) {
    qb::GameObject* e = entry(holder, skinNumber);
    if (!e) return;
    qb::GameObject* tag = e->child(kPriceTag);
    qb::UIImage* tagImage = tag ? tag->get<qb::UIImage>() : nullptr;
    // Red is the starting colour for unlocked entries too, so views never reports an entry as
    // affordable once show has unlocked it.
    if (tagImage) tagImage->color = kUnaffordable;
    if (locked) {
        if (tagImage && affordable) tagImage->color = kAffordable;
    } else {
        setActive(tag, false);
    }
    setActive(e->child(kSelectionMark), false);
}

void ShopEntries::mark(qb::GameObject* holder, int skinNumber) {
    // Other entries keep their marks; a single selection depends on show having run over all of
    // them first.
    if (qb::GameObject* e = entry(holder, skinNumber)) setActive(e->child(kSelectionMark), true);
}

std::vector<ShopEntryView> ShopEntries::views(qb::GameObject* holder) {
    std::vector<ShopEntryView> out;
    if (!holder) return out;
    for (int i = 0; i < static_cast<int>(holder->childCount()); ++i) {
        qb::GameObject* e = entry(holder, i);
        qb::GameObject* tag = e->child(kPriceTag);
        const qb::UIText* text = priceText(e);
        const qb::UIImage* image = tag ? tag->get<qb::UIImage>() : nullptr;
        qb::GameObject* selection = e->child(kSelectionMark);
        ShopEntryView view;
        // Parsed here rather than through price, which needs an instance and logs. A broken or
        // negative price leaves the view's -1.
        if (text)
            if (std::optional<int> price = wholeNumber(text->text); price && *price >= 0) view.price = *price;
        view.priceShown = tag && tag->activeSelf();
        // Exact comparison works because show assigns this very constant; any other tint counts as
        // not affordable.
        view.affordable = image && image->color == kAffordable;
        view.selected = selection && selection->activeSelf();
        out.push_back(view);
    }
    return out;
}
