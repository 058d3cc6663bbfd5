#pragma once
// The screen: size in pixels and the safe area not covered by notches or rounded corners
// (x, y, width, height; origin at the bottom left). The window or the driver sets them.
#include <glm/glm.hpp>

namespace qb {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    Rect safeArea() const { return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
    void setSize(int w, int h) { width_ = w; height_ = h; }
    // An empty rectangle means the whole screen.
    void setSafeArea(Rect r) { safeArea_ = r; }

private:
    int width_ = 1080;
    int height_ = 1920;
    Rect safeArea_{};
};

}  // namespace qb
