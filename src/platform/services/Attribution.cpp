#include "platform/services/Attribution.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

namespace qb {

namespace {

std::string line(const nlohmann::ordered_json& record) {
    // A name with broken UTF-8 must not lose the record: such bytes become U+FFFD.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Attribution::Attribution(std::filesystem::path folder) : file_(std::move(folder) / kFileName) {}

const char* Attribution::environmentName(Environment environment) {
    return environment == Environment::Production ? "production" : "sandbox";
}

void Attribution::start(const Config& config) {
    ++starts_;
    hasAppToken_ = !config.appToken.empty();
    environment_ = config.environment;
    nlohmann::ordered_json record;
    record["record"] = "start";
    record["environment"] = environmentName(config.environment);
    if (!file_.empty()) append(line(record));
}

void Attribution::trackAdRevenue(const AdRevenue& revenue) {
    adRevenues_.push_back(revenue);
    adRevenues_.back().beforeStart = starts_ == 0;
    nlohmann::ordered_json record;
    record["record"] = "adRevenue";
    record["source"] = revenue.source;
    record["revenue"] = revenue.revenue;
    record["currency"] = revenue.currency;
    record["network"] = revenue.network;
    record["unit"] = revenue.unit;
    record["placement"] = revenue.placement;
    if (starts_ == 0) record["beforeStart"] = true;
    if (!file_.empty()) append(line(record));
}

void Attribution::append(const std::string& text) {
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!out) {
        if (fileError_.empty())
            fileError_ = "attribution file \"" + file_.string() + "\": cannot be opened for appending: " +
                         std::strerror(errno);
        return;
    }
    out << text << '\n';
    out.flush();
    if (!out && fileError_.empty()) fileError_ = "attribution file \"" + file_.string() + "\": a line could not be written";
}

}  // namespace qb
