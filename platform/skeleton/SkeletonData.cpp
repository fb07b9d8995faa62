/*
 * Builds the description of a skeleton from JSON text, with an optional atlas supplying attachment
 * sizes the text leaves out. The reading order matters: bones come first, then slots, which refer
 * to bones, then skins and animations, which refer to what was read before. Names of bones and
 * slots become indices here, so later code need not search for them. Distances are multiplied by
 * the scale; angles, scale factors and times are not. Bad input gives an empty or partial skeleton
 * rather than a null pointer.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/skeleton/SkeletonAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <cstdlib>

namespace eng {

using nlohmann::json;

namespace {

// Field readers that take a wrongly typed value as absent, so one odd field
// never costs the whole skeleton.
float num(const json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string str(const json& obj, const char* key, const std::string& fallback = {}) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A curve given as numbers, or no curve at all, counts as not stepped.
bool stepped(const json& key) {
    auto it = key.find("curve");
    return it != key.end() && it->is_string() && *it == "stepped";
}

// Takes RRGGBB or RRGGBBAA; six digits mean full alpha. "ff000080" gives red 1 and alpha 128/255,
// about 0.5. On failure `out` is left as it was, and the callers rely on that to keep their
// default colour.
bool parseColor(const std::string& hex, Color4F& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // strtoul accepts signs and spaces and stops quietly at a bad character, so the digits are
    // checked beforehand.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto channel = [&](size_t i) { return float(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = Color4F{channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
    return true;
}

// The latest key time anywhere below `v`: every timeline kind counts, played or not.
float latestTime(const json& v) {
    // Starting at 0 means that an animation without any key times has duration 0, not an undefined
    // one.
    float latest = 0;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() == "time" && it->is_number()) latest = std::max(latest, it->get<float>());
            else latest = std::max(latest, latestTime(*it));
        }
    } else if (v.is_array()) {
        for (const json& e : v) latest = std::max(latest, latestTime(e));
    }
    return latest;
}

template <class Key>
void sortByTime(std::vector<Key>& keys) {
    // Stable, so keys with equal times stay in the order they were added.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

// Looks up the slot first, then the name within it. The pointer refers to the skin's own map, so
// it lasts no longer than the skin's entry.
const SkeletonData::Attachment* SkeletonData::Skin::find(int slot, const std::string& name) const {
    auto s = attachments.find(slot);
    if (s == attachments.end()) return nullptr;
    auto a = s->second.find(name);
    return a == s->second.end() ? nullptr : &a->second;
}

std::shared_ptr<SkeletonData> SkeletonData::load(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale) {
    std::optional<SkeletonAtlas> atlas;
    // An empty atlas name skips the atlas without logging. A failed load leaves `atlas` empty as
    // well, and sizes then come from the JSON alone.
    if (!atlasFile.empty()) atlas = SkeletonAtlas::load(atlasFile);
    const std::optional<std::string> text = FileUtils::instance().readText(jsonFile);
    if (!text) {
        logError("SkeletonData: cannot read skeleton '%s'; the skeleton stays empty", jsonFile.c_str());
        auto empty = std::make_shared<SkeletonData>();
        // The source name is kept even for an empty skeleton, because later log messages print it.
        empty->source_ = jsonFile;
        return empty;
    }
    // The atlas is needed only during parsing: its sizes are copied into the attachments, so it
    // may end with this function.
    return parse(*text, atlas ? &*atlas : nullptr, scale, jsonFile);
}

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view text, const SkeletonAtlas* atlas, float scale,
                                                  const std::string& source) {
    auto data = std::make_shared<SkeletonData>();
    data->source_ = source;
    // The final false turns exceptions off; malformed text comes back as a discarded value, tested
    // next.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        logError("SkeletonData: '%s' is not a JSON object; the skeleton stays empty", source.c_str());
        return data;
    }
    auto bonesIt = root.find("bones");
    if (bonesIt == root.end() || !bonesIt->is_array() || bonesIt->empty()) {
        logError("SkeletonData: '%s' has no \"bones\" list; the skeleton stays empty", source.c_str());
        return data;
    }
    SkeletonData& d = *data;

    if (auto sk = root.find("skeleton"); sk != root.end() && sk->is_object()) {
        const float w = num(*sk, "width", 0) * scale;
        const float h = num(*sk, "height", 0) * scale;
        // Without a lower-left corner, the root stands at the middle of the bottom edge.
        const float x = sk->contains("x") ? num(*sk, "x", 0) * scale : -w / 2;
        // A width of 100 at scale 2 with no "x" gives w 200 and x -100. The value of x in the
        // other case is scaled just once, like y.
        d.bounds_ = Rect(x, num(*sk, "y", 0) * scale, w, h);
    }

    for (const json& b : *bonesIt) {
        // Skipped items take no index: bone indices count the bones kept, not positions in the
        // JSON list.
        if (!b.is_object()) continue;
        Bone bone;
        bone.name = str(b, "name");
        const std::string parent = str(b, "parent");
        if (!parent.empty()) {
            // Only the bones read so far are searched, so a parent found here has a lower index
            // than its child. Skeleton::updateWorldTransform() depends on that for its single
            // pass. A parent listed later counts as unknown and leaves -1.
            bone.parent = d.findBone(parent);
            if (bone.parent < 0)
                logError("SkeletonData: '%s': bone '%s' names an unknown parent '%s'; it hangs from the origin",
                         source.c_str(), bone.name.c_str(), parent.c_str());
        }
        bone.x = num(b, "x", 0) * scale;
        bone.y = num(b, "y", 0) * scale;
        bone.rotation = num(b, "rotation", 0);
        bone.scaleX = num(b, "scaleX", 1);
        bone.scaleY = num(b, "scaleY", 1);
        bone.length = num(b, "length", 0) * scale;
        d.bones_.push_back(std::move(bone));
    }

    if (auto slots = root.find("slots"); slots != root.end() && slots->is_array()) {
        for (const json& s : *slots) {
            if (!s.is_object()) continue;
            Slot slot;
            slot.name = str(s, "name");
            const std::string bone = str(s, "bone");
            slot.bone = d.findBone(bone);
            // Dropping the slot keeps the rule that a stored slot has a valid bone index, which
            // drawing uses unchecked. Later slots move up one index but keep their order, which is
            // also the drawing order.
            if (slot.bone < 0) {
                logError("SkeletonData: '%s': slot '%s' names an unknown bone '%s'; slot dropped", source.c_str(),
                         slot.name.c_str(), bone.c_str());
                continue;
            }
            slot.attachment = str(s, "attachment");
            const std::string colour = str(s, "color");
            // An unreadable colour is only logged; the slot keeps its default colour.
            if (!colour.empty() && !parseColor(colour, slot.color))
                logError("SkeletonData: '%s': slot '%s' has an unreadable colour '%s'", source.c_str(),
                         slot.name.c_str(), colour.c_str());
            d.slots_.push_back(std::move(slot));
        }
    }

    // Serves both layouts of "skins". The object maps slot name to attachment name to attachment,
    // and slot names are resolved through findSlot(), so the slots must be loaded already.
    auto readSkin = [&](const std::string& name, const json& slotsObj) {
        Skin skin;
        skin.name = name;
        if (slotsObj.is_object()) {
            for (auto s = slotsObj.begin(); s != slotsObj.end(); ++s) {
                const int slot = d.findSlot(s.key());
                // An attachment for an unknown or dropped slot could not be shown, so it is passed
                // over without a log line.
                if (slot < 0 || !s->is_object()) continue;
                for (auto a = s->begin(); a != s->end(); ++a) {
                    if (!a->is_object()) continue;
                    Attachment att;
                    att.name = a.key();
                    // The region name comes from "path", else "name", else the key. The key itself
                    // stays the name that slots and skins use, so one attachment name can stand
                    // for different regions in different skins.
                    att.region = str(*a, "path", str(*a, "name", a.key()));
                    const std::string type = str(*a, "type", "region");
                    // A missing type counts as "region". Attachments of other types are still
                    // stored, so a lookup finds them, but they are marked as not drawn.
                    att.drawn = type == "region" || type == "mesh" || type == "linkedmesh" || type == "skinnedmesh";
                    att.x = num(*a, "x", 0) * scale;
                    att.y = num(*a, "y", 0) * scale;
                    att.rotation = num(*a, "rotation", 0);
                    att.scaleX = num(*a, "scaleX", 1);
                    att.scaleY = num(*a, "scaleY", 1);
                    const SkeletonAtlas::Region* region = atlas ? atlas->find(att.region) : nullptr;
                    // A size in the JSON wins over the atlas, and without either it is 0, which
                    // draw() skips. The scale applies to both sources: a region 120 wide at scale
                    // 0.5 gives 60.
                    att.width = num(*a, "width", region ? float(region->width) : 0) * scale;
                    att.height = num(*a, "height", region ? float(region->height) : 0) * scale;
                    skin.attachments[slot].emplace(att.name, std::move(att));
                }
            }
        }
        d.skins_.push_back(std::move(skin));
    };
    if (auto skins = root.find("skins"); skins != root.end()) {
        // Two layouts are read: an object keyed by skin name, or a list whose items carry "name"
        // and "attachments".
        if (skins->is_object()) {
            for (auto s = skins->begin(); s != skins->end(); ++s) readSkin(s.key(), *s);
        } else if (skins->is_array()) {
            for (const json& s : *skins)
                if (s.is_object()) readSkin(str(s, "name"), s.value("attachments", json::object()));
        }
    }

    if (auto anims = root.find("animations"); anims != root.end() && anims->is_object()) {
        for (auto a = anims->begin(); a != anims->end(); ++a) {
            Animation anim;
            anim.name = a.key();
            // Measured before any timeline is filtered out: with the last bone key at 0.5 and an
            // event at 1.2, the animation lasts 1.2.
            anim.duration = latestTime(*a);
            if (!a->is_object()) {
                // Kept without timelines, so the name can still be found and played.
                d.animations_.push_back(std::move(anim));
                continue;
            }
            if (auto bones = a->find("bones"); bones != a->end() && bones->is_object()) {
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    const int bone = d.findBone(b.key());
                    // Only this bone's timelines are lost; the rest of the animation still loads.
                    if (bone < 0) {
                        logError("SkeletonData: '%s': animation '%s' moves an unknown bone '%s'", source.c_str(),
                                 anim.name.c_str(), b.key().c_str());
                        continue;
                    }
                    if (!b->is_object()) continue;
                    for (auto t = b->begin(); t != b->end(); ++t) {
                        // Each kind of movement gets its own timeline, so a bone that both turns
                        // and shifts yields two entries with the same bone index.
                        BoneTimeline tl;
                        tl.bone = bone;
                        if (t.key() == "rotate") tl.kind = BoneTimeline::Kind::Rotate;
                        else if (t.key() == "translate") tl.kind = BoneTimeline::Kind::Translate;
                        else if (t.key() == "scale") tl.kind = BoneTimeline::Kind::Scale;
                        else continue;
                        if (!t->is_array()) continue;
                        for (const json& k : *t) {
                            if (!k.is_object()) continue;
                            BoneKey key;
                            key.time = num(k, "time", 0);
                            key.stepped = stepped(k);
                            // `a` holds the angle or x, `b` holds y. Missing values become 0 for
                            // rotation and translation and 1 for scale. Only translation is a
                            // distance, so only it is multiplied by the skeleton's scale.
                            switch (tl.kind) {
                            // Both spellings of the angle are read, and "value" wins when both are
                            // present.
                            case BoneTimeline::Kind::Rotate: key.a = num(k, "value", num(k, "angle", 0)); break;
                            case BoneTimeline::Kind::Translate:
                                key.a = num(k, "x", 0) * scale;
                                key.b = num(k, "y", 0) * scale;
                                break;
                            case BoneTimeline::Kind::Scale:
                                key.a = num(k, "x", 1);
                                key.b = num(k, "y", 1);
                                break;
                            }
                            tl.keys.push_back(key);
                        }
                        sortByTime(tl.keys);
                        // Timelines without keys are not stored, so a stored one has at least a
                        // first and a last key, possibly the same.
                        if (!tl.keys.empty()) anim.bones.push_back(std::move(tl));
                    }
                }
            }
            if (auto slots = a->find("slots"); slots != a->end() && slots->is_object()) {
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    const int slot = d.findSlot(s.key());
                    if (slot < 0) {
                        logError("SkeletonData: '%s': animation '%s' keys an unknown slot '%s'", source.c_str(),
                                 anim.name.c_str(), s.key().c_str());
                        continue;
                    }
                    if (!s->is_object()) continue;
                    // Unlike bones, a slot gets one timeline that holds both its attachment
                    // changes and its colours; either list may be empty, but not both.
                    SlotTimeline tl;
                    tl.slot = slot;
                    // A key whose "name" is null or missing is stored with "", the value a slot
                    // pose uses for showing nothing.
                    if (auto att = s->find("attachment"); att != s->end() && att->is_array()) {
                        for (const json& k : *att)
                            if (k.is_object()) tl.attachments.push_back({num(k, "time", 0), str(k, "name")});
                    }
                    // Both spellings feed the same list. If a slot has both, their keys are mixed
                    // together, and the sort below puts them in time order.
                    for (const char* name : {"color", "rgba"}) {
                        auto col = s->find(name);
                        if (col == s->end() || !col->is_array()) continue;
                        for (const json& k : *col) {
                            if (!k.is_object()) continue;
                            ColorKey key;
                            key.time = num(k, "time", 0);
                            key.stepped = stepped(k);
                            // Set before parsing, because a missing or unreadable colour leaves
                            // the key as it is: opaque white.
                            key.color = Color4F{1, 1, 1, 1};
                            parseColor(str(k, "color"), key.color);
                            tl.colors.push_back(key);
                        }
                    }
                    sortByTime(tl.attachments);
                    sortByTime(tl.colors);
                    if (!tl.attachments.empty() || !tl.colors.empty()) anim.slots.push_back(std::move(tl));
                }
            }
            // Of each event only the time and the name are kept; an event without a time is placed
            // at 0.
            if (auto events = a->find("events"); events != a->end() && events->is_array()) {
                for (const json& e : *events)
                    if (e.is_object()) anim.events.push_back({num(e, "time", 0), str(e, "name")});
                sortByTime(anim.events);
            }
            d.animations_.push_back(std::move(anim));
        }
    }
    return data;
}

// A linear search in which the first of several equal names wins. parse() also calls it while
// bones_ is still filling, and then it sees only the bones added so far.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return int(i);
    return -1;
}

// The pointer leads into skins_, and Skeleton holds on to it, so the list must not change once a
// skeleton uses this data.
const SkeletonData::Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const Skin& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

// Track entries keep such a pointer while they play or wait, so animations_ must likewise stay
// unchanged after loading.
const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

} // namespace eng
