#include "content/GamePlayPanels.h"

#include <string>

#include "content/FoldingPanel.h"
#include "content/ScreenBackdrop.h"
#include "content/UiBuild.h"
#include "economy/SkinCatalog.h"
#include "economy/GoldController.h"
#include "economy/SkinController.h"
#include "economy/UI_Type.h"
#include "platform/ui/UI.h"
#include "screens/GamePlayUIController.h"

namespace {

// A press reaches the screen only while it exists.
std::function<void()> on(GamePlayUIController& screen, void (GamePlayUIController::*op)()) {
    return [h = qb::Handle<GamePlayUIController>(screen), op] {
        if (auto* s = h.get()) (s->*op)();
    };
}

std::function<void(int)> onNumber(GamePlayUIController& screen, void (GamePlayUIController::*op)(int)) {
    return [h = qb::Handle<GamePlayUIController>(screen), op](int n) {
        if (auto* s = h.get()) (s->*op)(n);
    };
}

ui::Anchor span(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

constexpr int kShopColumns = 3;
constexpr glm::vec4 kEntryColour{0.16f, 0.19f, 0.32f, 1.0f};
constexpr glm::vec4 kMark{0.3f, 0.95f, 0.4f, 1.0f};

// A control bound to a skin number, on `o`.
qb::Button& numbered(qb::GameObject& o, const char* control, int n, std::function<void(int)> action) {
    auto& b = o.add<qb::Button>();
    b.control = control;
    b.arg = n;
    b.intAction = std::move(action);
    return b;
}

// Entry i of the shop, in its cell of the grid.
void shopEntry(qb::Engine& e, qb::GameObject& holder, const SkinEntry& skin, GamePlayUIController& screen) {
    const int rows = (kSkinCount + kShopColumns - 1) / kShopColumns;
    const float col = static_cast<float>(skin.number % kShopColumns), row = static_cast<float>(skin.number / kShopColumns);
    const float w = 1.0f / kShopColumns, h = 1.0f / static_cast<float>(rows), gap = 0.012f;
    const ui::Anchor cell = span(col * w + gap, 1.0f - (row + 1.0f) * h + gap, (col + 1.0f) * w - gap, 1.0f - row * h - gap);
    qb::GameObject& entry = ui::panel(e, holder, skin.title, cell, {0, 0}, {0, 0}, kEntryColour, 20.0f);
    numbered(entry, "SkinSelect", skin.number, onNumber(screen, &GamePlayUIController::OnSkinSelect));

    // Child 0: the entry's own look.
    qb::GameObject& content = ui::rect(e, entry, "Content", span(0, 0.3f, 1, 1), {0, 0}, {0, 0});
    // Pictures have sizes of their own, so they keep their shape however wide the shop is.
    ui::picture(e, content, "Swatch", skin.texture, ui::at(0.5f, 0.64f), {0, 0}, {130, 130});
    ui::text(e, content, "Title", skin.title, 44, span(0, 0, 1, 0.3f));

    // Child 1: the price tag, its text first.
    qb::GameObject& tag = ui::panel(e, entry, "PriceTag", span(0.1f, 0.04f, 0.9f, 0.28f), {0, 0}, {0, 0}, ui::kRed, 16.0f);
    ui::text(e, tag, "Price", std::to_string(skin.price), 48, span(0.32f, 0.1f, 0.94f, 0.9f));
    ui::picture(e, tag, "Coin", "coin", ui::at(0.17f, 0.5f), {0, 0}, {60, 60});

    // Child 2: the mark of the worn skin; the screen shows it on the worn skin's entry.
    qb::GameObject& mark = ui::picture(e, entry, "Selected", "check", ui::at(0.86f, 0.89f), {0, 0}, {66, 66}, kMark)
                               .gameObject();
    mark.setActive(false);

    // Child 3: an unlock that takes no gold: for testers only.
    qb::GameObject& unlock = ui::rect(e, entry, "SkinPurchase", span(0, 0, 1, 1), {0, 0}, {0, 0});
    numbered(unlock, "SkinPurchase", skin.number, onNumber(screen, &GamePlayUIController::OnSkinPurchase));
    unlock.setActive(false);
}

// A message over the shop, hidden by its own OK control.
qb::GameObject& message(qb::Engine& e, qb::GameObject& canvas, const std::string& name, const std::string& text,
                        const std::string& okControl, glm::vec4 colour) {
    const ui::Modal m = ui::modal(e, canvas, name, {820, 460});
    ui::text(e, *m.card, "Message", text, 70, ui::top(), {0, -135}, {720, 170}, colour);
    ui::button(e, *m.card, okControl, "OK", ui::bottom(), {0, 105}, {300, 115}, ui::kGreen,
               [p = qb::Handle<qb::GameObject>(*m.panel)] {
                   if (auto* o = p.get()) o->setActive(false);
               });
    m.panel->setActive(false);
    return *m.panel;
}

// A switch of the settings: its picture shows the state; its caption says what it switches.
qb::UIImage& settingsSwitch(qb::Engine& e, qb::GameObject& panel, const char* control, const char* caption, float x,
                            std::function<void()> action) {
    qb::Button& b = ui::button(e, panel, control, "", ui::centre(), {x, 150}, {320, 300}, ui::kBlue, std::move(action));
    ui::text(e, b.gameObject(), "Caption", caption, 38, ui::bottom(), {0, 44}, {270, 60});
    return ui::picture(e, b.gameObject(), "Picture", "", ui::centre(), {0, 35}, {160, 160});
}

}  // namespace

void buildSkinShop(qb::Engine& e, qb::GameObject& canvas, qb::GameObject& safeArea, qb::GameObject& openerParent, GamePlayUIController& screen,
                   GoldController& gold) {
    ui::button(e, openerParent, "SkinPanelOpen", "SKINS", ui::centre(), {0, 250}, {420, 120}, ui::kPurple,
               on(screen, &GamePlayUIController::OnSkinPanelOpen));

    // The whole screen dims behind the shop; the shop itself keeps to the safe area.
    qb::GameObject& backdrop = ui::panel(e, safeArea, "ShopBackdrop", ui::stretch(), {0, 0}, {0, 0}, ui::kBackdrop, 0.0f);
    backdrop.add<qb::UIPanel>();
    backdrop.add<ScreenBackdrop>();
    backdrop.setActive(false);

    // Shut as built: stretched across, 0 high. It hangs from just under the wallets and opens
    // downwards over the level label and the buttons beside it, covering them whole.
    qb::GameObject& panel = ui::panel(e, safeArea, "SkinPanel", span(0, 1, 1, 1), {0, -124}, {0, 0},
                                      ui::kCard, 36.0f);
    panel.get<qb::UIRect>()->pivot = {0.5f, 1.0f};
    // While it is open only its own controls answer (folded away it stops nothing).
    panel.add<qb::UIPanel>().modal = true;
    screen.SkinPanel = &panel;
    qb::GameObject& content = ui::rect(e, panel, "Content", ui::stretch(), {0, 0}, {0, 0});
    auto& fold = panel.add<FoldingPanel>();
    fold.Content = &content;
    fold.Backdrop = &backdrop;
    ui::text(e, content, "Title", "SKINS", 80, span(0.04f, 0.915f, 0.46f, 0.975f), {0, 0}, {0, 0}, ui::kGold);
    qb::GameObject& wallet = ui::pill(e, content, "ShopGoldPill", "coin", ui::at(0.8f, 0.945f), {0, 0}, {250, 80});
    qb::UIText& balance = ui::inset(e, ui::pillFigure(e, wallet), "ShopGold", "000", 50, {14, 8}, ui::kGold);
    balance.gameObject().add<UI_Type>().Mode = UI_Mode::PanelUI;
    gold.Texts.push_back(&balance.gameObject());
    // Closed from the bottom, within the thumb's reach, and clear of the buttons of the top
    // row beneath the shop (a tap there stays the shop's).
    ui::button(e, content, "SkinPanelClose", "CLOSE", span(0.3f, 0.022f, 0.7f, 0.098f), {0, 0}, {0, 0}, ui::kRed,
               on(screen, &GamePlayUIController::OnSkinPanelClose), 52);
    qb::GameObject& holder = ui::rect(e, content, "SkinUIContentHolder", span(0.03f, 0.12f, 0.97f, 0.89f), {0, 0}, {0, 0});
    screen.SkinUIContentHolder = &holder;
    for (const SkinEntry& skin : SkinCatalog()) shopEntry(e, holder, skin, screen);

    screen.LockedSkinPanel = &message(e, canvas, "LockedSkinPanel", "SKIN UNLOCKED!", "LockedSkinOk", ui::kGold);
    screen.InsufficientCashPanel =
        &message(e, canvas, "InsufficientCashPanel", "NOT ENOUGH GOLD!", "InsufficientCashOk", ui::kRed);
}

void buildSettingsButton(qb::Engine& e, qb::GameObject& safeArea, GamePlayUIController& screen) {
    qb::Button& open = ui::button(e, safeArea, "Settings", "", ui::at(1, 1), {-130, -190}, {150, 110}, ui::kBlue,
                                  on(screen, &GamePlayUIController::OnSettings));
    ui::picture(e, open.gameObject(), "Gear", "gear", ui::centre(), {0, 0}, {90, 90});
}

void buildSettingsPanel(qb::Engine& e, qb::GameObject& canvas, GamePlayUIController& screen) {
    const ui::Modal m = ui::modal(e, canvas, "SettingsPanel", {860, 1100});
    // Time stands still while it is open: nothing else on screen answers a tap.
    m.panel->get<qb::UIPanel>()->modal = true;
    qb::GameObject& panel = *m.card;
    ui::text(e, panel, "Title", "SETTINGS", 84, ui::top(), {0, -115}, {760, 130}, ui::kGold);
    screen.SoundButtonImage = &settingsSwitch(e, panel, "Sound", "SOUND", -190, on(screen, &GamePlayUIController::SoundButtonClick));
    screen.VibrationButtonImage =
        &settingsSwitch(e, panel, "Vibration", "VIBRATION", 190, on(screen, &GamePlayUIController::VibrationButtonClick));
    screen.soundOn = "speaker";
    screen.soundOff = "speakerOff";
    screen.vibrateOn = "vibrate";
    screen.vibrateOff = "cross";
    // Shown as on until the panel first opens and reads the stored settings.
    screen.SoundButtonImage->sprite = screen.soundOn;
    screen.VibrationButtonImage->sprite = screen.vibrateOn;
    ui::button(e, panel, "RateUs", "RATE US", ui::centre(), {0, -160}, {600, 140}, ui::kGold,
               on(screen, &GamePlayUIController::OnRateUs));
    ui::button(e, panel, "Cancel", "CLOSE", ui::bottom(), {0, 120}, {600, 140}, ui::kRed,
               on(screen, &GamePlayUIController::OnCancel));
    m.panel->setActive(false);
    screen.SettingsPanel = m.panel;
}

void buildSkins(qb::Engine& e, const std::vector<qb::MeshRenderer*>& holders) {
    auto& skins = e.createObject("Skins").add<SkinController>();
    skins.matIndexing = {0};
    skins.PlayerSkinList = SkinTextureNames();
    for (qb::MeshRenderer* r : holders) {
        // A white body, so the skin shows in its own colours.
        r->material().setColor("_Color", glm::vec4(1.0f));
        skins.PlayerSkinHolderList.emplace_back(r);
    }
}
