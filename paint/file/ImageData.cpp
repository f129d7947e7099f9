/*
 * Converts the picture metadata record to and from JSON text. Writing uses ordered_json, which
 * keeps keys in the order they are assigned; reading looks each key up by name, so order in the
 * text does not matter and unknown keys are ignored. Reading returns a whole record or throws, so
 * a caller never receives a half-filled one.
 */
#include "ImageData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

#include "runtime/JsonHelper.h"

namespace Tintwork {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// A missing key keeps the default; a present key of the wrong type, or a number that does not
// fit the field, throws.
template <class T>
void ReadField(const json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it != object.end()) {
        // std::string also has a value_type, so it is excluded here to be read as one value and
        // not as a list of characters.
        if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
            // A value that is not an array skips the element checks and makes get throw below.
            if (it->is_array()) {
                for (const json& element : *it) {
                    JsonUtil::RequireNumberFits<json, typename T::value_type>(element, key);
                }
            }
        } else {
            JsonUtil::RequireNumberFits<json, T>(*it, key);
        }
        // The checks above must come first, because get narrows silently: 4294967297 would become
        // 1 in a 32-bit int.
        out = it->get<T>();
    }
}

RoomData RoomFromJson(const json& j) {
    // Without this test an entry such as 5 would pass as a default room with id 0, since find on a
    // non-object simply finds nothing.
    if (!j.is_object()) {
        throw std::invalid_argument("roomDatas entry is not an object");
    }
    RoomData r;
    ReadField(j, "id", r.id);
    ReadField(j, "valid", r.valid);
    ReadField(j, "notPaintCol", r.notPaintCol);
    ReadField(j, "px", r.px);
    ReadField(j, "py", r.py);
    ReadField(j, "pr", r.pr);
    ReadField(j, "R", r.R);
    ReadField(j, "G", r.G);
    ReadField(j, "B", r.B);
    return r;
}

ImageItemData ItemFromJson(const json& j) {
    if (!j.is_object()) {
        throw std::invalid_argument("itemDatas entry is not an object");
    }
    ImageItemData item;
    ReadField(j, "itemName", item.itemName);
    ReadField(j, "itemType", item.itemType);
    ReadField(j, "roomdIds", item.roomdIds);
    ReadField(j, "cx", item.cx);
    ReadField(j, "cy", item.cy);
    return item;
}

}  // namespace

std::string ImageMetaData::ToJson() const {
    ordered_json rooms = ordered_json::array();
    for (const RoomData& r : roomDatas) {
        ordered_json o;
        o["id"] = r.id;
        o["valid"] = r.valid;
        o["notPaintCol"] = r.notPaintCol;
        o["px"] = r.px;
        o["py"] = r.py;
        o["pr"] = r.pr;
        o["R"] = r.R;
        o["G"] = r.G;
        o["B"] = r.B;
        rooms.push_back(std::move(o));
    }
    ordered_json items = ordered_json::array();
    for (const ImageItemData& item : itemDatas) {
        ordered_json o;
        o["itemName"] = item.itemName;
        o["itemType"] = item.itemType;
        o["roomdIds"] = item.roomdIds;
        o["cx"] = item.cx;
        o["cy"] = item.cy;
        items.push_back(std::move(o));
    }
    ordered_json root;
    root["roomDatas"] = std::move(rooms);
    root["itemDatas"] = std::move(items);
    root["colorDiff"] = colorDiff;
    root["lineFactorDiff"] = lineFactorDiff;
    root["size"] = size;
    root["useOriginLineColor"] = useOriginLineColor;
    root["useOriginPicColor"] = useOriginPicColor;
    // dump throws when a string, such as an item name, is not valid UTF-8.
    return root.dump();
}

ImageMetaData ImageMetaData::FromJson(const std::string& text) {
    const json root = json::parse(text);
    // A wrong shape here or in a list entry raises std::invalid_argument, whereas malformed text
    // raises a json exception; std::exception covers both.
    if (!root.is_object()) {
        throw std::invalid_argument("metadata is not a JSON object");
    }
    ImageMetaData meta;
    // A null list counts as missing and leaves the vector empty, unlike a null number, which makes
    // ReadField throw.
    if (auto it = root.find("roomDatas"); it != root.end() && !it->is_null()) {
        // get_ref throws unless the value is an array; iterating the json value directly would
        // also accept an object and walk its members.
        for (const json& r : it->get_ref<const json::array_t&>()) {
            meta.roomDatas.push_back(RoomFromJson(r));
        }
    }
    if (auto it = root.find("itemDatas"); it != root.end() && !it->is_null()) {
        for (const json& item : it->get_ref<const json::array_t&>()) {
            meta.itemDatas.push_back(ItemFromJson(item));
        }
    }
    ReadField(root, "colorDiff", meta.colorDiff);
    ReadField(root, "lineFactorDiff", meta.lineFactorDiff);
    ReadField(root, "size", meta.size);
    ReadField(root, "useOriginLineColor", meta.useOriginLineColor);
    ReadField(root, "useOriginPicColor", meta.useOriginPicColor);
    return meta;
}

}  // namespace Tintwork
