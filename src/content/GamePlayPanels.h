#pragma once
// The gameplay screen's shop (the skin panel) and its settings panel, built and bound to the
// screen controller (GamePlayUIController) and the skin controller.
//
// Recipe (inside the gameplay scene's builder, after the HUD and the result panels, so that
// these draw over them):
//     buildSettingsButton(engine, safeArea, screen);                   // under the shop
//     buildSkinShop(engine, canvas, safeArea, choicePanel, screen, goldWallet);  // opened from choicePanel
//     buildSettingsPanel(engine, canvas, screen);                      // over everything
//     buildSkins(engine, {seekerBody, controlledBody});        // the SkinController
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
// skin-number order, three to a row. Entry i (its root carries the control "SkinSelect" bound to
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

#include "platform/components/MeshRenderer.h"
#include "platform/core/Engine.h"

class GamePlayUIController;
class GoldController;

void buildSkinShop(qb::Engine& e, qb::GameObject& canvas, qb::GameObject& safeArea, qb::GameObject& openerParent, GamePlayUIController& screen,
                   GoldController& gold);
void buildSettingsButton(qb::Engine& e, qb::GameObject& safeArea, GamePlayUIController& screen);
void buildSettingsPanel(qb::Engine& e, qb::GameObject& canvas, GamePlayUIController& screen);
// The SkinController, painting slot 0 of each holder (the bodies of the player's characters).
void buildSkins(qb::Engine& e, const std::vector<qb::MeshRenderer*>& holders);
