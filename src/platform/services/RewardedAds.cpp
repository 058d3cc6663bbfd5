/*
 * Maps the rewarded-ad service's numeric error codes to names with one switch and no state.
 */
#include "platform/services/RewardedAds.h"

namespace qb {

std::string errorCodeName(int code) {
    switch (code) {
        case RewardedAdService::kUnspecified: return "Unspecified";
        case RewardedAdService::kNoFill: return "NoFill";
        case RewardedAdService::kAdLoadFailed: return "AdLoadFailed";
        case RewardedAdService::kAdDisplayFailed: return "AdDisplayFailed";
        case RewardedAdService::kNetworkError: return "NetworkError";
        case RewardedAdService::kNetworkTimeout: return "NetworkTimeout";
        case RewardedAdService::kNoNetwork: return "NoNetwork";
        case RewardedAdService::kFullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case RewardedAdService::kFullscreenAdNotReady: return "FullscreenAdNotReady";
        // A code without a case, such as 7, gives "7". A constant added to the interface also
        // prints as a number until it gets a case here.
        default: return std::to_string(code);
    }
}

}  // namespace qb
