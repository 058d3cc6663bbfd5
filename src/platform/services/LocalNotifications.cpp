/*
 * Holds notification channels and scheduled notifications in memory and mirrors them in a JSON
 * file. One field list per record type is walked by a writer that fills JSON and by a reader that
 * checks and fills the struct, so both directions share the same keys. The folder constructor
 * loads the file once. After that, each accepted change rewrites the whole file through a
 * temporary one. Loading works on local lists guarded by one shared error string, and the members
 * are set only when that string is still empty at the end.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/core/PlainFile.h"

#include <algorithm>
#include <concepts>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/services/WallClock.h"

namespace qb {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A whole number that Int holds. An unsigned one past the signed range would read as negative.
template <class Int>
bool fits(const Json& v) {
    // This also holds for unsigned values, but not for a number written with a fraction: 3.0 is
    // refused where 3 is accepted.
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative whole numbers as unsigned, so most values take this branch.
    // For int, 3000000000 is compared with 2147483647 and refused instead of wrapping in the later
    // cast.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<Int>::max());
    return v.get<long long>() >= std::numeric_limits<Int>::min() && v.get<long long>() <= std::numeric_limits<Int>::max();
}

constexpr bool kRequired = true;

// A channel's fields in the file's order: `f(key, field)`, or `f(key, field, kRequired)` for one
// an entry must have. Writing and reading both walk this one list.
template <class Fields, class Channel>
void channelFields(Fields&& f, Channel& c) {
    // The writer fills an ordered JSON object, so the order of these calls is the order of keys in
    // the file. A key renamed here would no longer be found in files already on a device, and the
    // field would silently keep its default, or fail the load if it is required.
    f("id", c.id, kRequired);
    f("name", c.name);
    f("description", c.description);
    f("importance", c.importance);
    f("canBypassDnd", c.canBypassDnd);
    f("canShowBadge", c.canShowBadge);
    f("enableLights", c.enableLights);
    f("enableVibration", c.enableVibration);
    f("vibrationPattern", c.vibrationPattern);
    f("lockScreenVisibility", c.lockScreenVisibility);
}

// The same for a scheduled notification: its id and channel, then the notification's own.
template <class Fields, class Scheduled>
void notificationFields(Fields&& f, Scheduled& s) {
    // The reference is const when a const notification is being written and mutable when one is
    // being read, which lets one list serve both directions.
    auto& n = s.notification;
    f("id", s.id, kRequired);
    f("channel", s.channel, kRequired);
    f("title", n.title);
    f("text", n.text);
    f("fireTime", n.fireTime, kRequired);
    f("smallIcon", n.smallIcon);
    f("largeIcon", n.largeIcon);
    f("repeatIntervalSeconds", n.repeatIntervalSeconds);
    f("style", n.style);
    f("color", n.color);
    f("number", n.number);
    f("shouldAutoCancel", n.shouldAutoCancel);
    f("usesStopwatch", n.usesStopwatch);
    f("group", n.group);
    f("groupSummary", n.groupSummary);
    f("groupAlertBehaviour", n.groupAlertBehaviour);
    f("sortKey", n.sortKey);
    f("intentData", n.intentData);
    f("showTimestamp", n.showTimestamp);
}

// Writes each field as its JSON value; a fire time as its local ISO text.
class EntryWriter {
public:
    explicit EntryWriter(OrderedJson& entry) : entry_(entry) {}

    template <class T>
    void operator()(const char* key, const T& value, bool /*required*/ = false) {
        // The choice is made at compile time for each field type, so a fire time never reaches the
        // plain assignment below.
        if constexpr (std::is_same_v<T, std::chrono::local_seconds>) entry_[key] = formatIso(value);
        else entry_[key] = value;
    }

private:
    OrderedJson& entry_;
};

// Reads the fields of one entry, keeping the first problem with its place. Each leaves the
// field as it is when the key is absent, unless it is required.
class EntryReader {
public:
    // The entry and the error string are held by reference and must outlive the reader. The same
    // error string serves all entries of one load, so a problem in one entry also stops the
    // reading of later ones.
    EntryReader(const Json& entry, std::string place, std::string& error)
        : entry_(entry), place_(std::move(place)), error_(error) {}

    void operator()(const char* key, std::string& out, bool required = false) {
        if (const Json* v = field(key, required)) {
            if (v->is_string()) out = v->get<std::string>();
            else fail(key, "expected a string");
        }
    }
    // The integral template below would accept bool too. This plain overload wins for a bool
    // field, so 0 or 1 in the file is refused instead of being read as a flag.
    void operator()(const char* key, bool& out, bool required = false) {
        if (const Json* v = field(key, required)) {
            if (v->is_boolean()) out = v->get<bool>();
            else fail(key, "expected true or false");
        }
    }
    template <std::integral Int>
    void operator()(const char* key, Int& out, bool required = false) {
        if (const Json* v = field(key, required)) {
            // The cast cannot lose anything, because the range of the target type has just been
            // checked.
            if (fits<Int>(*v)) out = static_cast<Int>(v->get<long long>());
            else fail(key, "expected a whole number");
        }
    }
    // Items are appended, so the target must start empty, as it does in a freshly made channel. A
    // bad item leaves the earlier ones in place, which does no harm because the whole load is then
    // dropped.
    void operator()(const char* key, std::vector<long long>& out, bool required = false) {
        if (const Json* v = field(key, required)) {
            if (!v->is_array()) return fail(key, "expected a list of whole numbers");
            for (const Json& n : *v) {
                if (!fits<long long>(n)) return fail(key, "expected a list of whole numbers");
                out.push_back(n.get<long long>());
            }
        }
    }
    void operator()(const char* key, std::chrono::local_seconds& out, bool required = false) {
        const Json* v = field(key, required);
        if (!v) return;
        if (!v->is_string()) return fail(key, "expected a string");
        const std::string iso = v->get<std::string>();
        LocalTimeParse parsed = parseLocalIso(iso);
        if (parsed.time) out = *parsed.time;
        else fail(key, "'" + excerpt(iso) + "' is not a local time YYYY-MM-DDTHH:MM:SS (" + excerpt(parsed.error, 120) + ")");
    }

private:
    // Returns null when the key is absent and also once an earlier problem was found, so after the
    // first failure the remaining fields are skipped. A key that is present with a JSON null is
    // not absent: it reaches the kind check and fails there.
    const Json* field(const char* key, bool required) {
        if (!error_.empty()) return nullptr;
        auto it = entry_.find(key);
        if (it == entry_.end()) {
            if (required) fail(key, "is missing");
            return nullptr;
        }
        return &*it;
    }
    // Builds messages such as "channels[0].importance: expected a whole number".
    void fail(const char* key, const std::string& problem) {
        if (error_.empty()) error_ = place_ + "." + key + ": " + problem;
    }

    const Json& entry_;
    std::string place_;
    std::string& error_;
};

OrderedJson channelJson(const NotificationChannel& c) {
    OrderedJson j;
    channelFields(EntryWriter(j), c);
    return j;
}

// After a problem the result is only partly filled, so the caller must look at the error string
// before using it.
NotificationChannel readChannel(const Json& j, const std::string& place, std::string& error) {
    NotificationChannel c;
    channelFields(EntryReader(j, place, error), c);
    return c;
}

OrderedJson notificationJson(const ScheduledNotification& s) {
    OrderedJson j;
    notificationFields(EntryWriter(j), s);
    return j;
}

ScheduledNotification readNotification(const Json& j, const std::string& place, std::string& error) {
    ScheduledNotification s;
    notificationFields(EntryReader(j, place, error), s);
    return s;
}

// The longest file read: the game's own file holds a channel and three reminders.
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

// "<file>.broken", or ".broken-2", "-3"... when taken: an earlier broken file is kept too.
fs::path asideName(const fs::path& file) {
    std::error_code ec;
    // The search ends at 1000 and returns that name even if it is taken, so the loop cannot run
    // for ever.
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += n == 1 ? std::string(".broken") : ".broken-" + std::to_string(n);
        if (!fs::exists(aside, ec) || n == 1000) return aside;
    }
}

}  // namespace

// The log must be in place before the body runs, because reading may already report a problem.
LocalNotifications::LocalNotifications(std::filesystem::path folder, Log log)
    : file_(std::move(folder) / kFileName), log_(std::move(log)) {
    read();
}

// The id counter is not reset. After ids 1 to 3 are cancelled, the next one sent in this run is 4.
// A new run that finds the list empty starts again from 1.
void LocalNotifications::cancelAll() {
    notifications_.clear();
    write();
}

void LocalNotifications::registerChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Replacing in place keeps the channel's position in the list and in the file.
    if (it != channels_.end()) *it = channel;
    else channels_.push_back(channel);
    write();
}

int LocalNotifications::send(const LocalNotification& notification, const std::string& channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    // A refused notification uses up no id and causes no write. 0 can stand for refusal because
    // the counter starts at 1 and loading rejects ids below 1.
    if (!known) return 0;
    const int id = nextId_++;
    notifications_.push_back(ScheduledNotification{id, channelId, notification});
    write();
    return id;
}

std::vector<ScheduledNotification> LocalNotifications::shown(std::chrono::local_seconds now) const {
    std::vector<ScheduledNotification> out;
    // A notification due exactly at the given time already counts as shown. The result holds
    // copies, so later changes to the service do not affect it.
    for (const auto& s : notifications_)
        if (s.notification.fireTime <= now) out.push_back(s);
    return out;
}

// Keeps only the first problem for the caller, but logs each one it is given.
void LocalNotifications::problem(const std::string& what) {
    if (fileError_.empty()) fileError_ = what;
    if (log_) log_(what);
    else logLine(what);
}

// Setting the flag makes later writes return early, which is what limits write failures to one log
// line per run.
void LocalNotifications::writeProblem(const std::string& what) {
    writeFailed_ = true;
    problem(what + "; reminders are kept in memory for this run");
}

void LocalNotifications::read() {
    std::error_code ec;
    // A first run has no file yet. That is no problem: the lists stay empty and nothing is logged.
    if (!fs::exists(file_, ec)) return;
    const std::string name = "notifications file \"" + file_.string() + "\": ";
    std::string error;
    std::string text;
    // Only a plain file, opened without waiting: a FIFO in its place would hang the start.
    PlainFileRead read = readPlainFile(file_, kMaxFileBytes);
    // This compares with the exact wording of the file reader's problem text, so the two must
    // change together. An overlong file goes on to be moved aside, while the other read failures
    // return below and leave the file where it is.
    if (read.problem == "too long") {
        error = "the file is " + std::to_string(read.size) + " bytes long, more than the " +
                std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB a notifications file may be";
    } else if (!read.text) {
        return problem(name + read.problem);
    } else {
        text = std::move(*read.text);
    }

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> notifications;
    int nextId = 1;
    Json doc;
    if (!error.empty()) {
        // Too long to read: treated as broken below.
    } else if (auto bad = parseJsonText(text, doc)) {
        const TextPlace at = placeOf(text, bad->offset);
        error = (bad->syntax ? "parse error at line " : "line ") + std::to_string(at.line) + ", column " +
                std::to_string(at.column) + ": " + bad->problem;
    } else if (!doc.is_object()) {
        error = "expected an object with \"channels\" and \"notifications\"";
    } else try {
        // A missing list is accepted and counts as empty, while a value of another kind sets the
        // error. The loops below also test the error, so a fault among the channels keeps the
        // notifications from being read.
        auto list = [&](const char* key) -> const Json* {
            auto it = doc.find(key);
            if (it == doc.end()) return nullptr;
            if (!it->is_array() && error.empty()) error = std::string(key) + ": expected a list";
            return it->is_array() ? &*it : nullptr;
        };
        if (const Json* cs = list("channels"))
            for (size_t i = 0; i < cs->size() && error.empty(); ++i) {
                const std::string place = "channels[" + std::to_string(i) + "]";
                if (!(*cs)[i].is_object()) error = place + ": expected an object";
                else channels.push_back(readChannel((*cs)[i], place, error));
            }
        if (const Json* ns = list("notifications"))
            for (size_t i = 0; i < ns->size() && error.empty(); ++i) {
                const std::string place = "notifications[" + std::to_string(i) + "]";
                if (!(*ns)[i].is_object()) error = place + ": expected an object";
                else notifications.push_back(readNotification((*ns)[i], place, error));
                // The largest int is refused because the next line adds 1 to the id and would
                // overflow. With no error set, an entry was surely just appended, so taking the
                // last one is valid.
                if (error.empty() && (notifications.back().id <= 0 || notifications.back().id == std::numeric_limits<int>::max()))
                    error = place + ".id: expected a number from 1 to " + std::to_string(std::numeric_limits<int>::max() - 1);
                // The counter ends one past the highest id, whatever the order: ids 2, 7, 5 give
                // 3, 8, 8, so the next one sent gets 8.
                if (error.empty()) nextId = std::max(nextId, notifications.back().id + 1);
            }
    } catch (const Json::exception& e) {
        // Not expected once every value's kind is checked; kept so that no file stops the game.
        error = excerpt(e.what(), 240);
    }
    if (!error.empty()) {
        // A broken file must not stop the game: set it aside where a developer can look.
        const fs::path aside = asideName(file_);
        // A failed move only drops the "moved aside" part of the message. Either way the return
        // comes before the members are set, so the service starts empty with ids from 1.
        fs::rename(file_, aside, ec);
        return problem(name + error + (ec ? "" : " (moved aside to \"" + aside.string() + "\")"));
    }
    channels_ = std::move(channels);
    notifications_ = std::move(notifications);
    nextId_ = nextId;
}

void LocalNotifications::write() {
    // The path is empty in a service made without a folder, which keeps everything in memory.
    if (file_.empty()) return;
    // After a failed write the service lives in memory; one line said so.
    if (writeFailed_) return;
    OrderedJson doc;
    // Setting the array first makes an empty list appear as [] instead of leaving the key out.
    doc["channels"] = OrderedJson::array();
    for (const auto& c : channels_) doc["channels"].push_back(channelJson(c));
    doc["notifications"] = OrderedJson::array();
    for (const auto& n : notifications_) doc["notifications"].push_back(notificationJson(n));
    // The replace handler turns bytes that are not valid UTF-8 into U+FFFD. With the default
    // handler, dump would throw on such a title or text.
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    // The temporary file sits beside the real one, so the rename stays within one folder.
    fs::path temporary = file_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return writeProblem("notifications file \"" + temporary.string() + "\": cannot be written: " + std::strerror(errno));
        out << text;
        // Flushing pushes the buffered text out now, so a full disk shows in the stream's state
        // before the old file is replaced. The block then closes the stream ahead of the rename,
        // since some platforms refuse to rename an open file.
        out.flush();
        if (!out) return writeProblem("notifications file \"" + temporary.string() + "\": could not be written whole");
    }
    std::error_code ec;
    fs::rename(temporary, file_, ec);
    if (ec) writeProblem("notifications file \"" + file_.string() + "\": cannot be replaced: " + ec.message());
}

}  // namespace qb
