#pragma once
// The gameplay screen's shop (the skin panel) and its settings panel, built and bound to the
// screen controller (GamePlayUIController) and the skin controller.
//
// Recipe (inside the gameplay scene's builder, after the HUD and the result panels, so that
// these draw over them):
//     buildSettingsButton(engine, design.layout, safeArea, screen);    // under the shop
//     buildSkinShop(engine, design, canvas, safeArea, choicePanel, screen, goldWallet);  // opened from choicePanel
//     buildSettingsPanel(engine, design.layout, canvas, screen);       // over everything
//     buildSkins(engine, design.skins, {seekerBody, controlledBody});  // the SkinController
//
// Where each widget sits is the designer's (DesignData.h: the layout's "shop", "shopEntry",
// "message" and "settings" screens, and "Settings", "Gear" and "SkinPanelOpen"); the skins
// are the skin table's.
//
// `canvas` is the screen's whole-screen root: the shop, its messages and the settings cover the
// whole screen (a dim backdrop), and their windows keep inside the safe area.
//
// The shop: "SkinPanelOpen" (on the match choice, so the shop is visited between matches) opens
// "SkinPanel", a panel stretched across the safe area, hanging from under the wallets, whose
// height slides from 0 (shut, as built) to 1700, over "ShopBackdrop", which dims the whole
// screen (ScreenBackdrop) while the panel is open at all;
// everything in it is anchored to it and sits in its child "Content", shown only while the
// panel is open far enough (FoldingPanel), so a shut panel shows nothing. In it the title, the
// gold balance ("ShopGold", a gold wallet label of the panel kind), "SkinPanelClose" at its
// bottom, and "SkinUIContentHolder" with one entry per skin of the catalogue, in
// skin-number order, as many to a row as the layout's grid has columns (three). Entry i (its root carries the control "SkinSelect" bound to
// i): child 0 "Content" (the skin's swatch and title), child 1 "PriceTag" (an image coloured by
// affordability; its child 0 "Price" is the price text, from the catalogue), child 2 "Selected"
// (a check mark), child 3 the control "SkinPurchase" bound to i, inactive: it unlocks a skin
// without taking gold, so it is kept off screen, for testers. Over the shop, the message panels
// LockedSkinPanel ("SKIN UNLOCKED!") and InsufficientCashPanel ("NOT ENOUGH GOLD!"), inactive,
// each hidden again by its own OK control ("LockedSkinOk", "InsufficientCashOk").
//
// The settings: "Settings" (a gear at the top right, always there) opens "SettingsPanel"
// (inactive as built); on it the switches "Sound" and "Vibration", each showing its state by its
// picture (SoundButtonImage, VibrationButtonImage: "speaker" / "speakerOff", "vibrate" / "cross"),
// "RateUs", and "Cancel", which closes it.
//
// Limits: layout and wiring only; what the controls do is the screen controller's.
#include <vector>

#include "content/DesignData.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Engine.h"

class GamePlayUIController;
class GoldController;

void buildSkinShop(qb::Engine& e, const DesignData& design, qb::GameObject& canvas, qb::GameObject& safeArea,
                   qb::GameObject& openerParent, GamePlayUIController& screen, GoldController& gold);
void buildSettingsButton(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& safeArea,
                         GamePlayUIController& screen);
void buildSettingsPanel(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas,
                        GamePlayUIController& screen);
// The SkinController, painting slot 0 of each holder (the bodies of the player's characters)
// with the table's textures.
void buildSkins(qb::Engine& e, const SkinTable& skins, const std::vector<qb::MeshRenderer*>& holders);
