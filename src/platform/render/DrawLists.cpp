#include "platform/render/DrawLists.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace qb {
namespace {

// Takes the six clip planes from the matrix: its last row plus or minus each of the other three.
// Normals point inward, and dividing by their length makes a dot product a distance in world
// units, comparable with a radius. An orthographic light matrix gives a box the same way.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        for (int i = 0; i < 3; ++i) {
            planes[i * 2] = row(3) + row(i);
            planes[i * 2 + 1] = row(3) - row(i);
        }
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane, so one just outside a corner may
    // still pass: it costs a draw but loses nothing visible.
    bool sees(glm::vec3 c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

bool isFlat(MeshShape s) { return s == MeshShape::Box || s == MeshShape::Plane || s == MeshShape::Quad; }

// A large plane, or a large thin box, lying level: the ground shadows fall on.
bool isFloor(const DrawItem& d) {
    const bool plane = d.mesh.shape == MeshShape::Plane;
    if (!plane && d.mesh.shape != MeshShape::Box) return false;
    if (d.transparent || d.unlit || d.radius <= kLargeRadius) return false;
    if (!plane && 2.0f * d.halfExtent.y > kFloorThickness) return false;
    const glm::vec3 x(d.model[0]), z(d.model[2]);
    // The model's x and z axes must have almost no height. The tolerance scales with their length,
    // so the size of the floor does not matter.
    return std::abs(x.y) <= 1e-4f * glm::length(x) && std::abs(z.y) <= 1e-4f * glm::length(z);
}

struct Entry {
    int item;
    MeshKey key;
    int features;
    bool large;
};

bool sameBatch(const Entry& a, const Entry& b, const SceneView& view) {
    return a.large == b.large && a.features == b.features && a.key == b.key && view.items[a.item].texture == view.items[b.item].texture;
}

// Within a batch the figures' pieces go near to far: a throng of figures hides much of
// itself, and what is hidden then fails the depth test before it is shaded. Only the figures'
// places in the order change; the rest keep theirs (two faces of a building lying in one
// plane would otherwise swap which one shows).
void nearFiguresFirst(std::vector<Entry>& order, const SceneView& view) {
    std::vector<size_t> slots;
    std::vector<std::pair<float, Entry>> pieces;   // each piece with its distance, worked out once
    for (size_t from = 0; from < order.size();) {
        size_t to = from + 1;
        while (to < order.size() && sameBatch(order[from], order[to], view)) ++to;
        slots.clear();
        pieces.clear();
        for (size_t i = from; i < to; ++i)
            if (const auto& item = view.items[order[i].item]; item.figureRadius > 0.0f) {
                slots.push_back(i);
                pieces.emplace_back(glm::distance(item.centre, view.cameraPosition), order[i]);
            }
        std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t k = 0; k < slots.size(); ++k) order[slots[k]] = pieces[k].second;
        from = to;
    }
}

}  // namespace

DrawLists buildDrawLists(const SceneView& view, const DrawListInput& in) {
    DrawLists out;
    const Frustum frustum(view.projection * view.view);
    const Frustum lightBox(in.lightViewProj);
    // Pixels per metre at one metre away: how big a thing looks.
    const float focal = 0.5f * static_cast<float>(in.screenHeight) * view.projection[1][1];
    const float fogStart = std::min(kFogStart, view.farClip * 0.5f);

    std::vector<int> opaque, casters, clear, hulls, top, floors;
    float farthest = 0.0f;
    for (int i = 0; i < static_cast<int>(view.items.size()); ++i) {
        const DrawItem& d = view.items[i];
        if (d.dropBelowPixels > 0.0f &&
            d.figureRadius / std::max(0.1f, glm::distance(d.centre, view.cameraPosition)) * focal < d.dropBelowPixels)
            continue;
        if (!d.shadowOnly && frustum.sees(d.centre, d.radius)) {
            (d.onTop ? top : d.outline ? hulls : d.transparent ? clear : opaque).push_back(i);
            farthest = std::max(farthest, glm::distance(d.centre, view.cameraPosition) + d.radius);
        }
        // A figure far off keeps only the soft blob at its feet: its cast shadow would be a
        // smudge of a few pixels, for a whole capsule drawn into the map.
        const bool blobOnly = d.shadowOnly && d.figureRadius > 0.0f &&
                              d.figureRadius / std::max(0.1f, glm::distance(d.centre, view.cameraPosition)) * focal < kBlobOnlyPixels;
        if ((in.castShadows || in.floorShadows) && d.castsShadow && !d.transparent && d.mesh.shape != MeshShape::Plane &&
            !blobOnly && lightBox.sees(d.centre, d.radius))
            casters.push_back(i);
    }
    if (in.floorShadows && static_cast<int>(casters.size()) <= kMostLaidCasters) {
        // The ground is the widest floor; floors level with it (the land beyond a fence, a
        // little lower) take the shadows laid at the highest of their tops. Anything else flat
        // (a wall's cap, a roof) keeps the shadow map.
        auto topOf = [&](int i) {
            const DrawItem& d = view.items[i];
            return d.centre.y + (d.mesh.shape == MeshShape::Plane ? 0.0f : d.halfExtent.y);
        };
        auto footprint = [&](int i) { return view.items[i].halfExtent.x * view.items[i].halfExtent.z; };
        int widest = -1;
        for (int i : opaque)
            if (isFloor(view.items[i]) && (widest < 0 || footprint(i) > footprint(widest))) widest = i;
        auto level = [&](int i) {
            return widest >= 0 && isFloor(view.items[i]) && std::abs(topOf(i) - topOf(widest)) <= kFloorBand;
        };
        if (widest >= 0) out.floorHeight = topOf(widest);
        for (int i : opaque)
            if (level(i)) out.floorHeight = std::max(out.floorHeight, topOf(i));
        auto floorsOut = std::stable_partition(opaque.begin(), opaque.end(), [&](int i) { return !level(i); });
        floors.assign(floorsOut, opaque.end());
        opaque.erase(floorsOut, opaque.end());
        // A floor laid on itself would shade all of itself.
        std::erase_if(casters, [&](int i) { return std::find(floors.begin(), floors.end(), i) != floors.end(); });
    }
    if (!in.castShadows && floors.empty()) casters.clear();   // neither the map nor the floors need them
    out.fog = farthest > fogStart;
    out.seen = static_cast<int>(opaque.size() + clear.size() + hulls.size() + top.size() + floors.size());
    out.castersCount = static_cast<int>(casters.size());
    const int frameFeatures = in.shadows ? kShadows : 0;

    auto entries = [&](const std::vector<int>& items, bool casting) {
        std::vector<Entry> e;
        e.reserve(items.size());
        for (int i : items) {
            const DrawItem& d = view.items[i];
            MeshKey k = d.mesh;
            const float dist = std::max(0.1f, glm::distance(d.centre, view.cameraPosition));
            // Shadows are soft and seen from afar: one step coarser than the mesh itself.
            const float pixels = d.radius / dist * focal;
            if (casting || pixels < kLowDetailPixels) k.detail = Detail::Low;
            if (casting ? pixels < kLowDetailPixels : pixels < kTinyDetailPixels) k.detail = Detail::Tiny;
            if (static_cast<int>(k.detail) < static_cast<int>(d.finest)) k.detail = d.finest;
            // Haze only on what reaches into it: the floor under the figures stays clear of it
            // while the land beyond the fence fades into the sky.
            const bool hazy = dist + d.radius > fogStart;
            int f = casting ? 0
                            : frameFeatures | (hazy ? kFog : 0) | (d.texture >= 0 ? kTextured : 0) |
                                  (d.glint > 0.0f || d.rim > 0.0f ? kGlint : 0);
            if (!casting && d.unlit) f = (f & ~(kShadows | kGlint)) | kUnlit;
            if (!casting && d.seeThrough > 0.0f && !view.sightPoints.empty()) f |= kSeeThrough;
            e.push_back({i, k, f, d.radius > kLargeRadius});
        }
        return e;
    };
    std::vector<Entry> o = entries(opaque, false), c = entries(casters, true), t = entries(clear, false);
    std::vector<Entry> h = entries(hulls, false), v = entries(top, false), fl = entries(floors, false);
    for (Entry& e : fl) e.features &= ~kShadows;   // their shadows are laid on them instead
    std::sort(o.begin(), o.end(), [&](const Entry& a, const Entry& b) {
        return std::tuple(a.large, a.features, a.key.index(), view.items[a.item].texture) <
               std::tuple(b.large, b.features, b.key.index(), view.items[b.item].texture);
    });
    nearFiguresFirst(o, view);
    std::sort(c.begin(), c.end(), [](const Entry& a, const Entry& b) { return a.key.index() < b.key.index(); });
    std::stable_sort(t.begin(), t.end(), [&](const Entry& a, const Entry& b) {
        return glm::distance(view.items[a.item].centre, view.cameraPosition) >
               glm::distance(view.items[b.item].centre, view.cameraPosition);
    });

    auto batches = [&](const std::vector<Entry>& order, bool casting) {
        std::vector<Batch> list;
        for (const Entry& e : order) {
            const DrawItem& d = view.items[e.item];
            const int texture = casting ? -1 : d.texture;
            if (list.empty() || !(list.back().mesh == e.key) || list.back().features != e.features ||
                list.back().texture != texture)
                list.push_back({e.key, texture, e.features, out.instances.size(), 0});
            InstanceData inst;
            for (int k = 0; k < 4; ++k) inst.model[k] = d.model[k];
            inst.color = d.color;
            const bool tiled = d.texture >= 0 && isFlat(d.mesh.shape) && d.texture < static_cast<int>(in.tileMetres.size());
            inst.sizeTile = glm::vec4(d.worldSize, tiled ? in.tileMetres[d.texture] : 0.0f);
            inst.misc = glm::vec4(d.glint, d.rim, d.seeThrough, 0.0f);
            out.instances.push_back(inst);
            ++list.back().count;
            list.back().reach = std::max(list.back().reach, glm::distance(d.centre, view.cameraPosition) + d.radius);
            // A metre to spare: the map is read a little off the surface.
            if (!list.back().inShadowBox) list.back().inShadowBox = lightBox.sees(d.centre, d.radius + 1.0f);
        }
        return list;
    };
    out.opaque = batches(o, false);
    out.casters = batches(c, true);
    out.transparent = batches(t, false);
    out.outlines = batches(h, false);
    out.overlay = batches(v, false);
    out.floors = batches(fl, false);
    return out;
}

}  // namespace qb
