#pragma once
// The foot of a footprint mark: trails alternate right, left, right... starting with a right foot.
// A mark's tag tells which foot's pool it goes back to when it has faded.
#include <string_view>

enum class Foot { Right = 0, Left = 1 };

inline constexpr std::string_view kLeftFootPrintTag = "LeftFootPrint";
inline constexpr std::string_view kRightFootPrintTag = "RightFootPrint";
