// Where UI goes: the canvas scale, rectangles through the parent chain, draw order, the pressed
// look and which button a tap lands on.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"

namespace {

using qb::GameObject;
using qb::UIRect;

// Each row holds the rule that the scale is the smaller of width/1080 and height/1920, and that
// the canvas is the window's pixels divided by it. For 1536 x 2048 the ratios are 1.42 and 1.067,
// so the height decides and the width becomes 1536 / 1.067 = 1440. The canvas therefore never gets
// smaller than 1080 x 1920 on either side.
TEST(UICanvas, FitsTheReferenceCanvasAndGrowsTheOtherWay) {
    const struct {
        int w, h;
        float scale, width, height;
    } rows[] = {
        {1080, 1920, 1.0f, 1080, 1920},    // the reference itself
        {540, 960, 0.5f, 1080, 1920},      // the default window
        {1080, 2400, 1.0f, 1080, 2400},    // a tall phone: by width, taller canvas
        {1536, 2048, 2048.0f / 1920, 1440, 1920},   // a tablet: by height, wider canvas
        {1920, 1080, 0.5625f, 1920 / 0.5625f, 1920},
    };
    for (const auto& r : rows) {
        const qb::UICanvas c = qb::canvasFor(r.w, r.h);
        EXPECT_FLOAT_EQ(c.scale, r.scale) << r.w << "x" << r.h;
        EXPECT_NEAR(c.size.x, r.width, 0.01f) << r.w << "x" << r.h;
        EXPECT_NEAR(c.size.y, r.height, 0.01f) << r.w << "x" << r.h;
    }
}

// Positions and sizes are in canvas units with y going up. The size is added to the span between
// the anchors, so with equal anchors it is the whole size, and with stretched anchors a negative
// one insets the rectangle.
UIRect& rectOn(GameObject& o, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    auto& r = o.add<UIRect>();
    r.anchorMin = aMin;
    r.anchorMax = aMax;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.size = size;
    return r;
}

// Every expected rectangle is x, y, width, height in window pixels from the bottom left. Panel,
// corner and bar cover the three anchor cases: stretched both ways, a single point, and stretched
// along one side.
TEST(UILayout, PlacesRectanglesThroughTheParentChainInPixels) {
    qb::Engine engine;
    GameObject& canvas = engine.createObject("Canvas");            // no rect: the whole canvas
    GameObject& panel = engine.createObject("Panel", &canvas);
    // The canvas is 1080 x 2400 units, so the panel is 1000 x 2320, or 500 x 1160 pixels at scale
    // 0.5, with its corner at 20, 20.
    rectOn(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80});   // stretched, 40 in from each edge
    panel.add<qb::UIImage>();
    GameObject& corner = engine.createObject("Corner", &panel);
    // The pivot is the corner's own top right. It sits 10 and 15 pixels in from the panel's top
    // right at 520, 1180, and taking off the 100 x 50 size gives 410, 1115.
    rectOn(corner, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});     // top right of the panel
    corner.add<qb::UIImage>();
    GameObject& bar = engine.createObject("Bar", &panel);
    // The anchors span the panel's 1000 units and the size takes 100 off, which leaves 900 units
    // or 450 pixels. The centred pivot shares the gap, 25 pixels on each side.
    rectOn(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-100, 50});        // along the bottom
    bar.add<qb::UIImage>();

    // 540 x 1200: scale 0.5, canvas 1080 x 2400.
    const auto els = qb::layoutUI(engine, 540, 1200);
    // The canvas object has neither image nor text, so it gives no element. The loop below indexes
    // three entries, hence the assert.
    ASSERT_EQ(els.size(), 3u);
    const struct {
        const GameObject* o;
        glm::vec4 px;
    } rows[] = {
        {&panel, {20, 20, 500, 1160}},
        {&corner, {20 + 500 - 10 - 100, 20 + 1160 - 15 - 50, 100, 50}},
        {&bar, {20 + 25, 20 + 5, 450, 25}},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(els[i].object, rows[i].o);
        // The rectangle asked for on its own must agree with the one from the whole layout, so
        // both are held against the same numbers.
        const glm::vec4 alone = qb::uiRectOf(*rows[i].o, 540, 1200);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(els[i].rect[k], rows[i].px[k], 1e-3f) << rows[i].o->name << " " << k;
            EXPECT_NEAR(alone[k], rows[i].px[k], 1e-3f) << rows[i].o->name << " " << k;
        }
    }
}

// None of these objects has a rectangle of its own, and they are still listed. The order is depth
// first: D, a child of C, comes before anything that follows C under A.
TEST(UILayout, DrawsOnlyWhatIsShownParentsBeforeChildren) {
    qb::Engine engine;
    GameObject& a = engine.createObject("A");
    a.add<qb::UIImage>();
    GameObject& hiddenImage = engine.createObject("B", &a);
    // Only the component is switched off here, while E below is switched off as an object. Either
    // way the layout leaves it out.
    hiddenImage.add<qb::UIImage>().setEnabled(false);
    GameObject& c = engine.createObject("C", &a);
    c.add<qb::UIText>().text = "hi";
    GameObject& d = engine.createObject("D", &c);
    d.add<qb::UIImage>();
    GameObject& e = engine.createObject("E", &a);
    e.add<qb::UIImage>();
    e.setActive(false);
    GameObject& f = engine.createObject("F");   // a later root draws over the first
    f.add<qb::UIImage>();

    std::vector<std::string> order;
    for (const auto& el : qb::layoutUI(engine, 540, 960)) order.push_back(el.object->name);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "D", "F"}));
}

// The creation order matters: the label is a child of the button and the cover a later root, so
// the layout lists button, label, cover.
struct TapFixture {
    qb::Engine engine;
    GameObject* button = nullptr;
    GameObject* label = nullptr;
    GameObject* cover = nullptr;
    qb::Button* control = nullptr;
    TapFixture() {
        button = &engine.createObject("Play");
        // At scale 0.5 this is 200 x 100 pixels about the middle of the window, 270, 480, so x
        // runs from 170 to 370.
        rectOn(*button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});   // 200..340 x 430..530 at 540x960
        button->add<qb::UIImage>();
        control = &button->add<qb::Button>();
        control->control = "Play";
        control->action = [] {};
        label = &engine.createObject("Label", button);
        // Stretched with no size of its own, the label covers the button exactly, so a tap on the
        // button meets the label first.
        rectOn(*label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        label->add<qb::UIImage>();
        cover = &engine.createObject("Cover");   // drawn over the button
        // Its centre is 50 pixels right of the middle, at 320, and it is 100 wide, so x runs from
        // 270 to 370. A tap at x 300 is on both, one at 220 on the button alone.
        rectOn(*cover, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200});   // 295..395
        cover->add<qb::UIImage>();
    }
};

TEST(UITaps, TheTopmostShownThingUnderThePointDecides) {
    const struct {
        const char* what;
        glm::vec2 at;
        float coverAlpha;
        bool coverShown, buttonEnabled;
        bool hitsButton;
    } rows[] = {
        {"the button's own label", {220, 480}, 1.0f, true, true, true},
        {"a panel drawn over the button", {300, 480}, 1.0f, true, true, false},
        {"a fully clear image over it", {300, 480}, 0.0f, true, true, true},
        {"a hidden image over it", {300, 480}, 1.0f, false, true, true},
        {"a disabled button", {220, 480}, 1.0f, true, false, false},
        {"beside everything", {20, 20}, 1.0f, true, true, false},
    };
    for (const auto& r : rows) {
        // A new fixture for each row, so no alpha or enabled flag carries over to the next.
        TapFixture f;
        f.cover->get<qb::UIImage>()->color.a = r.coverAlpha;
        f.cover->get<qb::UIImage>()->setEnabled(r.coverShown);
        f.control->setEnabled(r.buttonEnabled);
        // The label has no Button, so a hit on it has to be passed up to its parent. A disabled
        // button gives null even though its label is still drawn there.
        qb::Button* hit = qb::buttonAt(qb::layoutUI(f.engine, 540, 960), r.at);
        EXPECT_EQ(hit, r.hitsButton ? f.control : nullptr) << r.what;
    }
}

TEST(UITaps, APressedButtonShrinksAboutItsCentreAndDarkensWhatIsOnIt) {
    TapFixture f;
    // The look is set directly, so no tap is needed to get it.
    f.control->pressedLook = true;
    const auto els = qb::layoutUI(f.engine, 540, 960);
    ASSERT_GE(els.size(), 2u);
    const glm::vec4 r = els[0].rect, label = els[1].rect;
    // The button is 200 pixels wide at rest and 190 when pressed. The centre checks below show
    // that the 10 pixels come off both sides evenly.
    EXPECT_NEAR(r.z, 200 * 0.95f, 1e-3f);
    EXPECT_NEAR(r.x + r.z / 2, 270, 1e-3f);
    EXPECT_NEAR(r.y + r.w / 2, 480, 1e-3f);
    EXPECT_NEAR(label.z, r.z, 1e-3f);   // the child shrinks with it
    EXPECT_LT(els[1].shade, 1.0f);
    EXPECT_EQ(els[2].shade, 1.0f);      // the cover is not on the button
}

}  // namespace
