#pragma once
// A gameplay scene with the two wallets and their labels: two gold labels (general, panel) in
// the gold wallet's Texts, and three objects tagged "CashText" (general, panel, and one that
// is inactive when the scene loads), over a store in a temporary file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/ScratchFolder.h"
#include "economy/CashController.h"
#include "economy/GoldController.h"
#include "economy/UI_Type.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UI.h"
#include "platform/window/EngineSetup.h"
#include "../support/EngineFixture.h"

namespace wallet_test {

class WalletTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    void SetUp() override {
        prefs = &engine.installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.scenes().registerScene("GamePlay", [this](qb::Engine& e) { build(e); });
    }

    // Loads the gameplay scene; after this frame the labels show the stored balances.
    void load() {
        engine.scenes().load("GamePlay");
        frames(1);
    }

    GoldController& gold() { return *GoldController::Instance.get(); }
    CashController& cash() { return *CashController::Instance.get(); }

    qb::PrefsStore* prefs = nullptr;
    qb::Handle<qb::UIText> goldGeneral, goldPanel, cashGeneral, cashPanel, cashHidden;
    qb::Handle<qb::GameObject> cashHiddenObject;

private:
    qb::UIText& label(qb::Engine& e, qb::GameObject& parent, const std::string& name, UI_Mode mode,
                      const std::string& tag = "") {
        qb::GameObject& o = e.createObject(name, &parent);
        o.tag = tag;
        o.add<UI_Type>().Mode = mode;
        auto& text = o.add<qb::UIText>();
        text.text = "untouched";
        return text;
    }

    void build(qb::Engine& e) {
        qb::GameObject& wallets = e.createObject("Wallets");
        auto& g = wallets.add<GoldController>();
        wallets.add<CashController>();
        qb::GameObject& canvas = e.createObject("Canvas");
        goldGeneral = &label(e, canvas, "GoldGeneral", UI_Mode::GeneralUI);
        goldPanel = &label(e, canvas, "GoldPanel", UI_Mode::PanelUI);
        g.Texts = {&goldGeneral->gameObject(), &goldPanel->gameObject()};
        cashGeneral = &label(e, canvas, "CashGeneral", UI_Mode::GeneralUI, "CashText");
        cashPanel = &label(e, canvas, "CashPanel", UI_Mode::PanelUI, "CashText");
        cashHidden = &label(e, canvas, "CashHidden", UI_Mode::GeneralUI, "CashText");
        cashHiddenObject = &cashHidden->gameObject();
        cashHiddenObject->setActive(false);
    }

    test_support::ScratchFolder folder_{"quorbel-wallet"};
};

}  // namespace wallet_test
