#pragma once
// The foot of a footprint mark: trails alternate right, left, right... starting with a right foot.
enum class Foot { Right = 0, Left = 1 };
