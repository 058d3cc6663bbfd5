// The driver's script reader: any text gives commands and errors line by line, each error one
// line naming its line, every number read a finite one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/sim/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qb::sim::ScriptParse parsed = qb::sim::parseScript(text);
    int last = 0;
    for (const qb::sim::ScriptError& e : parsed.errors) {
        FUZZ_CHECK(e.line >= last, "errors out of line order");
        last = e.line;
        const std::string line = qb::sim::formatError("play.txt", e);
        FUZZ_CHECK(line.rfind("play.txt", 0) == 0, line);
        FUZZ_CHECK(line.find('\n') == std::string::npos, line);
    }
    last = 0;
    for (const qb::sim::Command& c : parsed.commands) {
        FUZZ_CHECK(c.line > last, "commands out of line order");
        last = c.line;
        FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0, c.source);
        FUZZ_CHECK(c.frames >= 0 && c.frames <= qb::sim::kMaxFrames, c.source);
        for (double n : c.numbers) FUZZ_CHECK(std::isfinite(n), c.source);
    }
    return 0;
}
