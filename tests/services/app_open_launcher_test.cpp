// The app-open ad launcher exists once per run: a second one removes itself and leaves its
// object; the first survives scene loads.
#include "ServicesFixture.h"

using namespace services_test;

namespace {

TEST_F(ServicesTest, ASecondLauncherRemovesItselfAndTheFirstSurvivesSceneLoads) {
    run->engine.scenes().registerScene("Extra", [](qb::Engine& e) { e.createObject("Second").add<AppOpenAdLauncher>(); });
    run->engine.scenes().registerScene("Other", [](qb::Engine& e) { e.createObject("Elsewhere"); });
    run->boot();
    AppOpenAdLauncher* first = AppOpenAdLauncher::Instance.get();
    ASSERT_NE(first, nullptr);

    run->engine.scenes().load("Extra", qb::LoadMode::Additive);
    run->frames(1);
    EXPECT_EQ(AppOpenAdLauncher::Instance.get(), first);
    qb::GameObject* object = nullptr;
    for (const auto& o : run->engine.objects())
        if (o->name == "Second" && !o->isDestroyed()) object = o.get();
    ASSERT_NE(object, nullptr) << "the second launcher's object stays";
    EXPECT_EQ(object->get<AppOpenAdLauncher>(), nullptr) << "without its launcher";

    run->engine.scenes().load("Other");
    run->frames(1);
    EXPECT_EQ(AppOpenAdLauncher::Instance.get(), first) << "the first launcher is kept across a replacing load";
}

}  // namespace
