// The notification records: any file gives the records it holds or one log line, with the file
// moved aside; what was read writes back and reads again the same.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/services/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder("notifications");
    folder.clear();
    const auto file = folder.path() / qb::LocalNotifications::kFileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::vector<std::string> lines;
    auto log = [&lines](const std::string& line) { lines.push_back(line); };
    qb::LocalNotifications first(folder.path(), log);
    FUZZ_CHECK(lines.size() <= 1, lines.back());
    if (!lines.empty()) {
        FUZZ_CHECK(lines[0].find('\n') == std::string::npos, lines[0]);
        FUZZ_CHECK(lines[0].size() < 1000 + file.string().size() * 2, lines[0]);
        FUZZ_CHECK(!std::filesystem::exists(file), "a broken file stays in place: " + lines[0]);
        FUZZ_CHECK(first.notifications().empty() && first.channels().empty(), lines[0]);
        return 0;
    }

    // What was read is written back whole (the channel is registered again) and read the same.
    const std::size_t channels = first.channels().size(), held = first.notifications().size();
    qb::NotificationChannel channel;
    channel.id = "ID";
    first.registerChannel(first.channels().empty() ? channel : first.channels().front());
    FUZZ_CHECK(lines.empty(), lines.front());
    qb::LocalNotifications second(folder.path(), log);
    FUZZ_CHECK(lines.empty(), "what was written cannot be read back: " + lines.front());
    FUZZ_CHECK(second.notifications().size() == held, "notifications lost");
    FUZZ_CHECK(second.channels().size() == std::max<std::size_t>(channels, 1), "channels lost");
    for (std::size_t i = 0; i < held; ++i) {
        const auto& a = first.notifications()[i];
        const auto& b = second.notifications()[i];
        FUZZ_CHECK(a.id == b.id && a.channel == b.channel && a.notification.fireTime == b.notification.fireTime &&
                       a.notification.title == b.notification.title && a.notification.color == b.notification.color,
                   "notification " + std::to_string(i) + " read back otherwise");
    }
    return 0;
}
