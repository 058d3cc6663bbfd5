#include "content/GamePlayPanels.h"

#include <string>

#include "content/AroundTheMatch.h"
#include "content/FoldingPanel.h"
#include "content/GamePlayLayout.h"
#include "content/ScreenBackdrop.h"
#include "content/UiBuild.h"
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
void shopEntry(qb::Engine& e, qb::GameObject& holder, const SkinEntry& skin, const ui::Box& grid,
               const GamePlayLayout::Screen& layout, GamePlayUIController& screen) {
    const int columns = grid.columns;
    const int rows = (kSkinCount + columns - 1) / columns;
    const float col = static_cast<float>(skin.number % columns), row = static_cast<float>(skin.number / columns);
    const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows), gap = grid.gap;
    ui::Box cell = layout["Entry"];
    cell.anchor = span(col * w + gap, 1.0f - (row + 1.0f) * h + gap, (col + 1.0f) * w - gap, 1.0f - row * h - gap);
    qb::GameObject& entry = ui::panel(e, holder, skin.title, cell, kEntryColour);
    numbered(entry, "SkinSelect", skin.number, onNumber(screen, &GamePlayUIController::OnSkinSelect));

    // Child 0: the entry's own look.
    qb::GameObject& content = ui::rect(e, entry, "Content", layout["Content"]);
    // Pictures have sizes of their own, so they keep their shape however wide the shop is.
    ui::picture(e, content, "Swatch", skin.texture, layout["Swatch"]);
    ui::text(e, content, "Title", skin.title, layout["Title"]);

    // Child 1: the price tag, its text first.
    qb::GameObject& tag = ui::panel(e, entry, "PriceTag", layout["PriceTag"], ui::kRed);
    ui::text(e, tag, "Price", std::to_string(skin.price), layout["Price"]);
    ui::picture(e, tag, "Coin", "coin", layout["Coin"]);

    // Child 2: the mark of the worn skin; the screen shows it on the worn skin's entry.
    qb::GameObject& mark = ui::picture(e, entry, "Selected", "check", layout["Selected"], kMark).gameObject();
    mark.setActive(false);

    // Child 3: an unlock that takes no gold: for testers only.
    qb::GameObject& unlock = ui::rect(e, entry, "SkinPurchase", span(0, 0, 1, 1), {0, 0}, {0, 0});
    numbered(unlock, "SkinPurchase", skin.number, onNumber(screen, &GamePlayUIController::OnSkinPurchase));
    unlock.setActive(false);
}

// A message over the shop, hidden by its own OK control.
qb::GameObject& message(qb::Engine& e, qb::GameObject& canvas, const GamePlayLayout::Screen& layout,
                        const std::string& name, const std::string& text, const std::string& okControl,
                        glm::vec4 colour) {
    const ui::Modal m = ui::modal(e, canvas, name, layout["Card"].size);
    ui::text(e, *m.card, "Message", text, layout["Message"], colour);
    ui::button(e, *m.card, okControl, "OK", layout["Ok"], ui::kGreen,
               [p = qb::Handle<qb::GameObject>(*m.panel)] {
                   if (auto* o = p.get()) o->setActive(false);
               });
    m.panel->setActive(false);
    return *m.panel;
}

// A switch of the settings: its picture shows the state; its caption says what it switches.
qb::UIImage& settingsSwitch(qb::Engine& e, qb::GameObject& panel, const GamePlayLayout::Screen& layout,
                            const char* control, const char* caption, std::function<void()> action) {
    qb::Button& b = ui::button(e, panel, control, "", layout[control], ui::kBlue, std::move(action));
    ui::text(e, b.gameObject(), "Caption", caption, layout["Caption"]);
    return ui::picture(e, b.gameObject(), "Picture", "", layout["Picture"]);
}

}  // namespace

namespace {

// The shop's sliding panel over its backdrop; its "Content", shown while it is open far enough.
qb::GameObject& shopPanel(qb::Engine& e, const GamePlayLayout::Screen& layout, qb::GameObject& safeArea,
                          GamePlayUIController& screen) {
    // The whole screen dims behind the shop; the shop itself keeps to the safe area.
    qb::GameObject& backdrop = ui::panel(e, safeArea, "ShopBackdrop", ui::stretch(), {0, 0}, {0, 0}, ui::kBackdrop, 0.0f);
    backdrop.add<qb::UIPanel>();
    backdrop.add<ScreenBackdrop>();
    backdrop.setActive(false);

    // Shut as built: stretched across, 0 high. It hangs from just under the wallets and opens
    // downwards over the level label and the buttons beside it, covering them whole.
    qb::GameObject& panel = ui::panel(e, safeArea, "SkinPanel", layout["SkinPanel"], ui::kCard);
    panel.get<qb::UIRect>()->pivot = {0.5f, 1.0f};
    // While it is open only its own controls answer (folded away it stops nothing).
    panel.add<qb::UIPanel>().modal = true;
    screen.SkinPanel = &panel;
    qb::GameObject& content = ui::rect(e, panel, "Content", ui::stretch(), {0, 0}, {0, 0});
    auto& fold = panel.add<FoldingPanel>();
    fold.Content = &content;
    fold.Backdrop = &backdrop;
    return content;
}

}  // namespace

void buildSkinShop(qb::Engine& e, const DesignData& design, qb::GameObject& canvas, qb::GameObject& safeArea,
                   qb::GameObject& openerParent, GamePlayUIController& screen, GoldController& gold) {
    const GamePlayLayout::Screen& layout = design.layout["shop"];
    ui::button(e, openerParent, "SkinPanelOpen", "SKINS", design.layout["choice"]["SkinPanelOpen"], ui::kPurple,
               on(screen, &GamePlayUIController::OnSkinPanelOpen));

    qb::GameObject& content = shopPanel(e, layout, safeArea, screen);
    ui::text(e, content, "Title", "SKINS", layout["Title"], ui::kGold);
    qb::GameObject& wallet = ui::pill(e, content, "ShopGoldPill", "coin", layout["ShopGoldPill"]);
    qb::UIText& balance = ui::inset(e, ui::pillFigure(e, wallet), "ShopGold", "000", layout["ShopGold"], ui::kGold);
    balance.gameObject().add<UI_Type>().Mode = UI_Mode::PanelUI;
    gold.Texts.push_back(&balance.gameObject());
    // Closed from the bottom, within the thumb's reach, and clear of the buttons of the top
    // row beneath the shop (a tap there stays the shop's).
    ui::button(e, content, "SkinPanelClose", "CLOSE", layout["SkinPanelClose"], ui::kRed,
               on(screen, &GamePlayUIController::OnSkinPanelClose));
    qb::GameObject& holder = ui::rect(e, content, "SkinUIContentHolder", layout["SkinUIContentHolder"]);
    screen.SkinUIContentHolder = &holder;
    for (const SkinEntry& skin : design.skins)
        shopEntry(e, holder, skin, layout["Grid"], design.layout["shopEntry"], screen);
    buildSkinPreview(e, design.layout, content);

    const GamePlayLayout::Screen& messages = design.layout["message"];
    screen.LockedSkinPanel = &message(e, canvas, messages, "LockedSkinPanel", "SKIN UNLOCKED!", "LockedSkinOk", ui::kGold);
    screen.InsufficientCashPanel =
        &message(e, canvas, messages, "InsufficientCashPanel", "NOT ENOUGH GOLD!", "InsufficientCashOk", ui::kRed);
}

void buildSettingsButton(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& safeArea,
                         GamePlayUIController& screen) {
    qb::Button& open = ui::button(e, safeArea, "Settings", "", layout["top"]["Settings"], ui::kBlue,
                                  on(screen, &GamePlayUIController::OnSettings));
    ui::picture(e, open.gameObject(), "Gear", "gear", layout["top"]["Gear"]);
}

void buildSettingsPanel(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas,
                        GamePlayUIController& screen) {
    const GamePlayLayout::Screen& settings = layout["settings"];
    const ui::Modal m = ui::modal(e, canvas, "SettingsPanel", settings["Card"].size);
    // Time stands still while it is open: nothing else on screen answers a tap.
    m.panel->get<qb::UIPanel>()->modal = true;
    qb::GameObject& panel = *m.card;
    ui::text(e, panel, "Title", "SETTINGS", settings["Title"], ui::kGold);
    screen.SoundButtonImage =
        &settingsSwitch(e, panel, settings, "Sound", "SOUND", on(screen, &GamePlayUIController::SoundButtonClick));
    screen.VibrationButtonImage = &settingsSwitch(e, panel, settings, "Vibration", "VIBRATION",
                                                  on(screen, &GamePlayUIController::VibrationButtonClick));
    screen.soundOn = "speaker";
    screen.soundOff = "speakerOff";
    screen.vibrateOn = "vibrate";
    screen.vibrateOff = "cross";
    // Shown as on until the panel first opens and reads the stored settings.
    screen.SoundButtonImage->sprite = screen.soundOn;
    screen.VibrationButtonImage->sprite = screen.vibrateOn;
    ui::button(e, panel, "RateUs", "RATE US", settings["RateUs"], ui::kGold, on(screen, &GamePlayUIController::OnRateUs));
    ui::button(e, panel, "Cancel", "CLOSE", settings["Cancel"], ui::kRed, on(screen, &GamePlayUIController::OnCancel));
    m.panel->setActive(false);
    screen.SettingsPanel = m.panel;
}

void buildSkins(qb::Engine& e, const SkinTable& table, const std::vector<qb::MeshRenderer*>& holders) {
    auto& skins = e.createObject("Skins").add<SkinController>();
    skins.matIndexing = {0};
    skins.PlayerSkinList = SkinTextureNames(table);
    for (qb::MeshRenderer* r : holders) {
        // A white body, so the skin shows in its own colours.
        r->material().setColor("_Color", glm::vec4(1.0f));
        skins.PlayerSkinHolderList.emplace_back(r);
    }
}
