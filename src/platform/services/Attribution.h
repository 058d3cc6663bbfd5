#pragma once
// The attribution service: started once with the app token, then told the revenue of every
// paid ad impression.
//
// Recipe:
//   Attribution attribution(homeFolder);     // or Attribution{} to keep records in memory only
//   attribution.start({appToken, Attribution::Environment::Sandbox});
//   attribution.trackAdRevenue({Attribution::kSourceAppLovinMax, 0.012, "USD", "Network", unit, ""});
//
// Every record is kept in memory, in order, and appended as one JSON object per line to
// <folder>/attribution.jsonl, so the records of several app runs on one device add up:
//   {"record":"start","environment":"sandbox"}
//   {"record":"adRevenue","source":"applovin_max_sdk","revenue":0.012,"currency":"USD",
//    "network":"Network","unit":"...","placement":""}
//
// Limits: the app token is a secret of the publisher's account: it is kept only to know that
// one was given and is never written, logged or returned. A revenue record sent before start()
// is still kept (the real service would hold it back) and marked beforeStart, so that a start-up
// order fault shows. A file that cannot be written does not stop the game: the record stays in
// memory, the first failure is said once in the log and kept in fileError(). A torn last line (a
// run killed while writing) is ended before the next record is written (RecordFile.h). Text
// that is not UTF-8 becomes U+FFFD in the file.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/RecordFile.h"

namespace qb {

class Attribution {
public:
    enum class Environment { Sandbox, Production };

    struct Config {
        std::string appToken;   // secret
        Environment environment = Environment::Sandbox;
    };

    struct AdRevenue {
        std::string source;        // whose revenue report this is, in the service's own words
        double revenue = 0.0;      // in `currency`
        std::string currency;
        std::string network;       // the ad revenue network
        std::string unit;          // the ad revenue unit
        std::string placement;     // the ad revenue placement
        bool beforeStart = false;  // sent before start()
    };

    // The service's identifier for revenue reported by the AppLovin MAX mediation service.
    static constexpr const char* kSourceAppLovinMax = "applovin_max_sdk";
    static constexpr const char* kFileName = "attribution.jsonl";

    // Keeps records in memory only.
    Attribution() = default;
    // Also appends every record to folder/attribution.jsonl (the folder must exist). The one
    // line about a file that cannot be written goes to `log` (the running engine's log without one).
    explicit Attribution(const std::filesystem::path& folder, RecordFile::Log log = {});

    void start(const Config& config);
    void trackAdRevenue(const AdRevenue& record);

    // How many times start() has been called (1 in a correct app run).
    int starts() const { return starts_; }
    bool hasAppToken() const { return hasAppToken_; }
    Environment environment() const { return environment_; }
    const std::vector<AdRevenue>& adRevenues() const { return adRevenues_; }

    const std::string& fileError() const { return file_.error(); }
    const std::filesystem::path& filePath() const { return file_.path(); }

    static const char* environmentName(Environment environment);   // "sandbox", "production"

private:
    RecordFile file_;
    int starts_ = 0;
    bool hasAppToken_ = false;
    Environment environment_ = Environment::Sandbox;
    std::vector<AdRevenue> adRevenues_;
};

}  // namespace qb
