/*
 * Derives a block figure from a width and height and writes it out as a skeleton description,
 * atlas text and a painted page. The constructor sizes five regions and packs them at once;
 * nothing changes after that, so skeleton(), atlas() and page() may be called in any order and
 * read the same regions_. The skeleton refers to regions by name, the atlas gives their places and
 * the page paints them there, so a renamed region must be renamed in all the lookups too.
 */
#include "tools/datagen/SkeletonRig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace datagen {

using json = nlohmann::ordered_json;

namespace {

// Key times and values are written rounded, so the files read cleanly and a
// last key lands exactly on the duration as written in the manifest.
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// Only the name is lowered, so `word` must be given in lower case. It matches anywhere inside the
// name: "SideWalk2" has "walk".
bool nameHas(const std::string& name, const char* word) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// Smallest power of two not below v: 64 stays 64, 68 gives 128, and zero or less gives 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

json rotateKeys(const std::vector<std::pair<double, double>>& keys) {
    json out = json::array();
    for (auto [t, angle] : keys) out.push_back({{"time", round4(t)}, {"angle", round4(angle)}});
    return out;
}

json translateKeys(const std::vector<std::pair<double, double>>& keys) {
    json out = json::array();
    for (auto [t, y] : keys) out.push_back({{"time", round4(t)}, {"x", 0}, {"y", round4(y)}});
    return out;
}

} // namespace

// Leg, body and head take 0.35, 0.42 and 0.23 of the height, which add up to 1, so the stacked
// parts fill the bounds. For 100 x 200 they are 16 x 70, 60 x 84 and 56 x 46, with eyes of 36 x 10
// open and 36 x 3 closed. The minimums keep tiny bounds from giving empty regions.
SkeletonRig::SkeletonRig(int width, int height) : width_(width), height_(height) {
    auto part = [](double v, int least) { return std::max(least, int(std::lround(v))); };
    const int eyesW = part(0.36 * width, 4);
    const int eyesH = part(0.05 * height, 3);
    regions_ = {
        {"leg", part(0.16 * width, 4), part(0.35 * height, 4)},
        {"body", part(0.60 * width, 4), part(0.42 * height, 4)},
        {"head", part(0.56 * width, 4), part(0.23 * height, 4)},
        {"eyes_open", eyesW, eyesH},
        {"eyes_closed", eyesW, std::max(2, eyesH / 3)},
    };
    // Needs the finished sizes, and sets both the regions' places and the page size.
    pack();
}

// For bounds of 100 x 200 the widest region is 60, so the first try is 64 wide; it needs 225 rows,
// hence a height of 256, which is over 2 * 64. At 128 wide the body and a leg share the first
// shelf, 141 rows are needed, and 128 x 256 is accepted.
void SkeletonRig::pack() {
    // Shelves, tallest regions first, on a power-of-two page that is never
    // more than twice as tall as it is wide.
    std::vector<RigRegion*> order;
    // `order` points into regions_, so that vector must not grow or be reordered while packing.
    int widest = 0;
    for (RigRegion& r : regions_) {
        order.push_back(&r);
        widest = std::max(widest, r.width);
    }
    // Stable, so regions of equal height keep their list order and the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [](const RigRegion* a, const RigRegion* b) {
        return a->height > b->height;
    });
    const int pad = 2;
    // Starting from the widest region plus padding on both sides means each region fits on a shelf
    // of its own.
    for (int pageW = nextPow2(std::max(64, widest + 2 * pad));; pageW *= 2) {
        int x = pad, y = pad, shelf = 0;
        for (RigRegion* r : order) {
            if (x + r->width + pad > pageW) {
                x = pad;
                y += shelf + pad;
                shelf = 0;
            }
            // A rejected width leaves its places here, and the next try overwrites them all.
            r->pageX = x;
            r->pageY = y;
            x += r->width + pad;
            shelf = std::max(shelf, r->height);
        }
        const int pageH = nextPow2(y + shelf + pad);
        if (pageH <= 2 * pageW) {
            pageWidth_ = pageW;
            pageHeight_ = pageH;
            return;
        }
    }
}

// An unknown name falls back to the first region, the leg, so the list must not be empty. The
// reference points into regions_.
const RigRegion& SkeletonRig::region(const std::string& name) const {
    for (const RigRegion& r : regions_)
        if (r.name == name) return r;
    return regions_.front();
}

json SkeletonRig::skeleton(const std::vector<Animation>& animations) const {
    const RigRegion& leg = region("leg");
    const RigRegion& body = region("body");
    const RigRegion& head = region("head");
    const RigRegion& eyesOpen = region("eyes_open");
    const RigRegion& eyesClosed = region("eyes_closed");
    // The hip sits one leg length above the root, which puts the soles at y = 0.
    const double hipY = leg.height;
    const double legX = round4(0.12 * width_);

    json doc;
    doc["skeleton"] = {{"hash", ""}, {"x", -width_ / 2.0}, {"y", 0}, {"width", width_}, {"height", height_},
                       {"images", ""}};
    doc["bones"] = json::array({
        {{"name", "root"}},
        {{"name", "hip"}, {"parent", "root"}, {"y", hipY}},
        {{"name", "leg_left"}, {"parent", "hip"}, {"x", -legX}},
        {{"name", "leg_right"}, {"parent", "hip"}, {"x", legX}},
        {{"name", "body"}, {"parent", "hip"}},
        {{"name", "head"}, {"parent", "body"}, {"y", body.height}},
    });
    // Drawing order: legs behind the body, the eyes on top of the head.
    doc["slots"] = json::array({
        {{"name", "leg_left"}, {"bone", "leg_left"}, {"attachment", "leg"}},
        {{"name", "leg_right"}, {"bone", "leg_right"}, {"attachment", "leg"}},
        {{"name", "body"}, {"bone", "body"}, {"attachment", "body"}},
        {{"name", "head"}, {"bone", "head"}, {"attachment", "head"}},
        {{"name", "eyes"}, {"bone", "head"}, {"attachment", "eyes_open"}},
    });
    // `y` is the picture's centre relative to its bone. A leg 70 high hangs at -35 from a hip at
    // 70 and so spans 0 to 70; body and head use plus half their height to stand on their bones.
    auto attachment = [](const RigRegion& r, double y) {
        return json{{"x", 0}, {"y", round4(y)}, {"width", r.width}, {"height", r.height}};
    };
    const double eyesY = head.height * 0.55;
    doc["skins"] = {{"default",
                     {
                         {"leg_left", {{"leg", attachment(leg, -leg.height / 2.0)}}},
                         {"leg_right", {{"leg", attachment(leg, -leg.height / 2.0)}}},
                         {"body", {{"body", attachment(body, body.height / 2.0)}}},
                         {"head", {{"head", attachment(head, head.height / 2.0)}}},
                         {"eyes",
                          {{"eyes_open", attachment(eyesOpen, eyesY)}, {"eyes_closed", attachment(eyesClosed, eyesY)}}},
                     }}};
    // Starts as an object, so an empty list is written as {} and not null. A repeated name keeps
    // the last duration.
    json anims = json::object();
    for (const Animation& a : animations) anims[a.name] = animation(a.name, a.duration);
    doc["animations"] = anims;
    return doc;
}

// The tests run in order and the first match wins, so a name with both "walk" and "happy" walks.
// Each bone timeline starts and ends at zero, which lets a loop join without a jump.
json SkeletonRig::animation(const std::string& name, double d) const {
    json bones = json::object();
    json slots = json::object();
    const bool blink = nameHas(name, "blink");
    // Every animation keys the eyes, so one that follows a blink opens them.
    slots["eyes"]["attachment"] = json::array({{{"time", 0}, {"name", blink ? "eyes_closed" : "eyes_open"}},
                                               {{"time", round4(d)}, {"name", "eyes_open"}}});
    if (blink) {
        bones["head"]["rotate"] = rotateKeys({{0, 0}, {d / 2, -2}, {d, 0}});
    } else if (nameHas(name, "walk") || nameHas(name, "run")) {
        // The hip rises twice per cycle, when the legs are furthest apart. With d = 0.8 and height
        // 200 it is 6 up at 0.2 and 0.6, while the legs stand at 25 and -25 degrees, then swapped.
        const double bob = 0.03 * height_;
        bones["leg_left"]["rotate"] = rotateKeys({{0, 0}, {d / 4, 25}, {d / 2, 0}, {3 * d / 4, -25}, {d, 0}});
        bones["leg_right"]["rotate"] = rotateKeys({{0, 0}, {d / 4, -25}, {d / 2, 0}, {3 * d / 4, 25}, {d, 0}});
        bones["hip"]["translate"] = translateKeys({{0, 0}, {d / 4, bob}, {d / 2, 0}, {3 * d / 4, bob}, {d, 0}});
    } else if (nameHas(name, "happy")) {
        bones["hip"]["translate"] = translateKeys({{0, 0}, {d / 2, 0.08 * height_}, {d, 0}});
        bones["head"]["rotate"] = rotateKeys({{0, 0}, {d / 2, 5}, {d, 0}});
    } else {
        // The head is a child of the body, so its -3 against the body's 2 leaves a net tilt of -1
        // at mid-sway.
        bones["body"]["rotate"] = rotateKeys({{0, 0}, {d / 2, 2}, {d, 0}});
        bones["head"]["rotate"] = rotateKeys({{0, 0}, {d / 2, -3}, {d, 0}});
    }
    return {{"bones", bones}, {"slots", slots}};
}

std::string SkeletonRig::atlas(const std::string& pageName) const {
    std::ostringstream out;
    out << "\n"
        << pageName << "\n"
        << "size: " << pageWidth_ << "," << pageHeight_ << "\n"
        << "format: RGBA8888\n"
        << "filter: Linear,Linear\n"
        << "repeat: none\n";
    // Regions are neither turned nor trimmed, so "orig" repeats "size" and the offset is zero.
    for (const RigRegion& r : regions_) {
        out << r.name << "\n"
            << "  rotate: false\n"
            << "  xy: " << r.pageX << ", " << r.pageY << "\n"
            << "  size: " << r.width << ", " << r.height << "\n"
            << "  orig: " << r.width << ", " << r.height << "\n"
            << "  offset: 0, 0\n"
            << "  index: -1\n";
    }
    return out.str();
}

eng::Image SkeletonRig::page(const PlaceholderPainter& painter, const std::string& character) const {
    eng::Image image(pageWidth_, pageHeight_);
    const eng::Color4B base = PlaceholderPainter::colourFor(character);
    // Clamps before narrowing to a byte: 230 * 1.25 is 287.5 and becomes 255 where it would
    // otherwise not fit. Alpha stays opaque.
    auto shade = [&](float f) {
        return eng::Color4B{uint8_t(std::min(255.0f, base.r * f)), uint8_t(std::min(255.0f, base.g * f)),
                            uint8_t(std::min(255.0f, base.b * f)), 255};
    };
    for (const RigRegion& r : regions_) {
        eng::Color4B colour = base;
        std::string label = r.name;
        if (r.name == "body") label = character;
        else if (r.name == "leg") colour = shade(0.7f);
        else if (r.name == "head") colour = shade(1.25f);
        else if (r.name == "eyes_open") colour = {250, 250, 250, 255};
        else if (r.name == "eyes_closed") colour = {30, 30, 30, 255};
        painter.paintBlock(image, r.pageX, r.pageY, r.width, r.height, colour, label);
    }
    return image;
}

} // namespace datagen
