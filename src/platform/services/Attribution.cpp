/*
 * Keeps ad revenue records in memory and appends a JSON line for each of them, and for each start,
 * to a RecordFile. The count of start() calls links the two methods: while it is 0, revenue is
 * marked as early.
 */
#include "platform/services/Attribution.h"

#include <nlohmann/json.hpp>

namespace qb {

namespace {

std::string line(const nlohmann::ordered_json& record) {
    // A name with broken UTF-8 must not lose the record: such bytes become U+FFFD.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Attribution::Attribution(const std::filesystem::path& folder, RecordFile::Log log)
    : file_(folder / kFileName, "attribution file", std::move(log)) {}

const char* Attribution::environmentName(Environment environment) {
    return environment == Environment::Production ? "production" : "sandbox";
}

void Attribution::start(const Config& config) {
    ++starts_;
    // Only whether a token was given is kept; the record built below leaves it out.
    hasAppToken_ = !config.appToken.empty();
    environment_ = config.environment;
    nlohmann::ordered_json record;
    record["record"] = "start";
    record["environment"] = environmentName(config.environment);
    file_.append(line(record));
}

void Attribution::trackAdRevenue(const AdRevenue& revenue) {
    adRevenues_.push_back(revenue);
    // Set from the service's own count, whatever the caller put in the field.
    adRevenues_.back().beforeStart = starts_ == 0;
    nlohmann::ordered_json record;
    record["record"] = "adRevenue";
    record["source"] = revenue.source;
    record["revenue"] = revenue.revenue;
    record["currency"] = revenue.currency;
    record["network"] = revenue.network;
    record["unit"] = revenue.unit;
    record["placement"] = revenue.placement;
    // Written only when true, so a line without the key means the record came after start().
    if (starts_ == 0) record["beforeStart"] = true;
    file_.append(line(record));
}

}  // namespace qb
