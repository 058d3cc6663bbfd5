#include "app/sim/Dump.h"

#include <variant>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/core/Log.h"

namespace qb::sim {

DumpJson buildDump(Engine& engine, const DriverHooks& hooks, bool booted) {
    DumpJson state = DumpJson::object();
    state["frame"] = engine.frameCount();
    state["time"] = engine.time();
    state["timeScale"] = floatForJson(engine.timeScale());
    state["scenes"] = engine.scenes().loadedNames();
    if (auto* prefs = engine.findService<PrefsStore>()) {
        DumpJson values = DumpJson::object();
        for (const auto& [key, value] : prefs->all())
            std::visit([&, &k = key](const auto& v) { values[k] = v; }, value);
        state["prefs"] = std::move(values);
    }
    if (auto* analytics = engine.findService<Analytics>()) {
        DumpJson events = DumpJson::array();
        for (const Analytics::Event& e : analytics->events())
            events.push_back({{"status", Analytics::statusName(e.status)}, {"name", e.name}, {"score", e.score}});
        state["analytics"] = std::move(events);
    }
    if (auto* log = engine.findService<Log>()) state["log"] = log->lines();
    if (auto* app = engine.findService<App>()) state["openedUrls"] = app->openedUrls();
    // Sections write into the whole object, so one that reuses a field name overwrites the earlier
    // value.
    for (const auto& [name, section] : hooks.dumpSections())
        if (section) section(engine, state);
    // Must follow the sections: only a missing key is filled, and a field that a section wrote as
    // null stays null.
    if (booted)
        for (const auto& [field, absent] : hooks.fieldsAfterBoot())
            if (!state.contains(field)) state[field] = absent;
    return state;
}

std::string dumpLine(const DumpJson& state) {
    // An indent of -1 selects the compact form without line breaks.
    return state.dump(-1, ' ', false, DumpJson::error_handler_t::replace);
}

}  // namespace qb::sim
