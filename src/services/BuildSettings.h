#pragma once
// The build settings of the published app, in one place: the ad service's SDK key, the rewarded
// ad unit, the three app-open ad units, the attribution app token, the store's web host, the
// product name and the application identifier.
//
// Recipe: read them as BuildSettings::kRewardedAdUnit and so on. The values come from the
// configure step (cmake -DQB_REWARDED_AD_UNIT=...); the defaults there are placeholders of the
// right form, so a build without the publisher's accounts still runs against the stand-in ad
// services. A value of the wrong form stops the build here, with the setting's name.
//
// Limits: the SDK key and the attribution app token are secrets of the publisher's accounts:
// they go to their services and nowhere else (never to the log, the screen, a record or the
// driver's dump). The product name and the identifier that players see at run time are the
// platform's (qb::App); these two copies exist for code that runs before the platform answers.
#include <cstddef>
#include <string_view>

#ifndef QB_AD_SDK_KEY
#error "QB_AD_SDK_KEY is not defined: configure with the top CMakeLists.txt"
#endif

namespace BuildSettings {

inline constexpr const char* kAdSdkKey = QB_AD_SDK_KEY;                 // secret
inline constexpr const char* kRewardedAdUnit = QB_REWARDED_AD_UNIT;
inline constexpr const char* kAppOpenAdUnitTier1 = QB_APP_OPEN_AD_UNIT_1;
inline constexpr const char* kAppOpenAdUnitTier2 = QB_APP_OPEN_AD_UNIT_2;
inline constexpr const char* kAppOpenAdUnitTier3 = QB_APP_OPEN_AD_UNIT_3;
inline constexpr const char* kAttributionAppToken = QB_ATTRIBUTION_APP_TOKEN;  // secret
inline constexpr const char* kStoreWebHost = QB_STORE_WEB_HOST;         // e.g. "play.google.com"
inline constexpr const char* kProductName = QB_PRODUCT_NAME;
inline constexpr const char* kAppIdentifier = QB_APP_IDENTIFIER;

// The forms the services expect, checked when the game is compiled.
namespace form {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isLetterOrDigit(char c) { return isDigit(c) || isLower(c) || (c >= 'A' && c <= 'Z'); }

// `length` characters, each letter, digit or one of `extra`.
constexpr bool isWord(std::string_view s, std::size_t length, std::string_view extra) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!isLetterOrDigit(c) && extra.find(c) == std::string_view::npos) return false;
    return true;
}

constexpr bool isLowerHex(std::string_view s, std::size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!isDigit(c) && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

// "ca-app-pub-" + 16 digits + "/" + 10 digits: 38 characters, publisher and unit joined by a slash.
constexpr bool isAppOpenUnit(std::string_view s) {
    constexpr std::string_view prefix = "ca-app-pub-";
    if (s.size() != 38 || s.substr(0, prefix.size()) != prefix || s[27] != '/') return false;
    for (std::size_t i = prefix.size(); i < s.size(); ++i)
        if (i != 27 && !isDigit(s[i])) return false;
    return true;
}

// A host name: letters, digits, dots and hyphens, nothing that could end the host in an address.
constexpr bool isHost(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!isLetterOrDigit(c) && c != '.' && c != '-') return false;
    return true;
}

}  // namespace form

static_assert(form::isWord(kAdSdkKey, 86, "-_"), "QB_AD_SDK_KEY: expected 86 letters, digits, '-' or '_'");
static_assert(form::isLowerHex(kRewardedAdUnit, 16), "QB_REWARDED_AD_UNIT: expected 16 lowercase hexadecimal digits");
static_assert(form::isAppOpenUnit(kAppOpenAdUnitTier1), "QB_APP_OPEN_AD_UNIT_1: expected ca-app-pub-<16 digits>/<10 digits>");
static_assert(form::isAppOpenUnit(kAppOpenAdUnitTier2), "QB_APP_OPEN_AD_UNIT_2: expected ca-app-pub-<16 digits>/<10 digits>");
static_assert(form::isAppOpenUnit(kAppOpenAdUnitTier3), "QB_APP_OPEN_AD_UNIT_3: expected ca-app-pub-<16 digits>/<10 digits>");
static_assert(form::isWord(kAttributionAppToken, 12, ""), "QB_ATTRIBUTION_APP_TOKEN: expected 12 letters or digits");
static_assert(form::isHost(kStoreWebHost), "QB_STORE_WEB_HOST: expected a host name such as play.google.com");

}  // namespace BuildSettings
