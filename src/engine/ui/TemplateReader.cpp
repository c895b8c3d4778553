/*
 * Reads typed values out of a template's JSON for nodes and components. Each Read looks its key up
 * through Field, checks the JSON type and writes to `out` only once the whole value has proved
 * good, so callers can pass in their current value as the default. The result is true only when a
 * value was written; an absent key gives false silently, a wrong type gives false and goes through
 * Error. Errors are counted and logged here, but they do not by themselves make a template fail:
 * Templates::Build decides that with its own flag.
 */
#include "engine/ui/TemplateReader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/ColorText.h"
#include "engine/ui/Terms.h"

namespace engine {

using nlohmann::json;

void TemplateReader::Error(std::string_view message) {
    ++mErrors;
    Log::Errorf("Template ", mTemplateName, ": ", mNodePath.empty() ? "(root)" : mNodePath, ": ", message);
}

namespace {
// The pointer leads into `fields` and lasts only as long as that does. Anything but an object
// counts as having no keys, since find is meant for objects.
const json* Field(const json& fields, const char* key) {
    if (!fields.is_object()) return nullptr;
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : &*it;
}
}  // namespace

bool TemplateReader::Read(const json& fields, const char* key, float& out) {
    const json* v = Field(fields, key);
    if (!v) return false;
    // Whole numbers pass as well, so 5 and 5.0 read the same here.
    if (!v->is_number()) {
        Error(std::string("\"") + key + "\" must be a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool TemplateReader::Read(const json& fields, const char* key, double& out) {
    // The float only serves to reuse the check and the error message above; the value itself is
    // fetched again as a double, so no precision is lost.
    float f = static_cast<float>(out);
    const json* v = Field(fields, key);
    if (!Read(fields, key, f)) return false;
    out = v->get<double>();
    return true;
}

bool TemplateReader::Read(const json& fields, const char* key, int& out) {
    const json* v = Field(fields, key);
    if (!v) return false;
    // Goes by how the number is written: 3 is accepted, 3.0 is refused.
    if (!v->is_number_integer()) {
        Error(std::string("\"") + key + "\" must be a whole number");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool TemplateReader::Read(const json& fields, const char* key, bool& out) {
    const json* v = Field(fields, key);
    if (!v) return false;
    // No conversion from numbers: 0 and 1 are refused.
    if (!v->is_boolean()) {
        Error(std::string("\"") + key + "\" must be true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool TemplateReader::Read(const json& fields, const char* key, std::string& out) {
    const json* v = Field(fields, key);
    if (!v) return false;
    if (!v->is_string()) {
        Error(std::string("\"") + key + "\" must be a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// Returns false without logging, as it does not know the key; Read adds the message that names it.
bool TemplateReader::ParseVec2(const json& v, Vec2& out) {
    if (v.is_number()) {
        out = {v.get<float>(), v.get<float>()};
        return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    return false;
}

bool TemplateReader::Read(const json& fields, const char* key, Vec2& out) {
    const json* v = Field(fields, key);
    if (!v) return false;
    if (!ParseVec2(*v, out)) {
        Error(std::string("\"") + key + "\" must be [x, y] or a number");
        return false;
    }
    return true;
}

bool TemplateReader::Read(const json& fields, const char* key, Vec3& out) {
    const json* v = Field(fields, key);
    if (!v) return false;
    if (v->is_number()) {
        float f = v->get<float>();
        out = {f, f, f};
        return true;
    }
    if (v->is_array() && (v->size() == 2 || v->size() == 3)) {
        // Every element is checked before the first write, so [1, "a"] does not leave x changed
        // and y old.
        bool numbers = true;
        for (auto& e : *v) numbers = numbers && e.is_number();
        if (numbers) {
            out.x = (*v)[0].get<float>();
            out.y = (*v)[1].get<float>();
            // With two numbers z keeps the caller's value: [2, 3] read over a scale of (1, 1, 1)
            // gives (2, 3, 1).
            if (v->size() == 3) out.z = (*v)[2].get<float>();
            return true;
        }
    }
    Error(std::string("\"") + key + "\" must be [x, y], [x, y, z] or a number");
    return false;
}

bool TemplateReader::ParseColor(const json& v, Color& out) {
    if (v.is_string()) {
        // The qualifier is needed: a plain ParseColor would find this member function instead of
        // the free one that parses text.
        auto c = engine::ParseColor(v.get<std::string>());
        if (!c) return false;
        out = *c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). The channels are collected
        // here first, so a bad element leaves `out` as it was. They are not clamped to 0..1.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            ch[i] = v[i].get<float>();
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    return false;
}

bool TemplateReader::Read(const json& fields, const char* key, Color& out) {
    const json* v = Field(fields, key);
    if (!v) return false;
    if (!ParseColor(*v, out)) {
        Error(std::string("\"") + key +
              "\" must be \"#rrggbb\", \"#rrggbbaa\", a colour name or [r, g, b, a]");
        return false;
    }
    return true;
}

bool TemplateReader::ReadSprite(const json& fields, const char* key, Sprite& out) {
    const json* v = Field(fields, key);
    if (!v) return false;
    // A separate sprite, so that a failed lookup leaves the caller's one in place.
    Sprite found;
    if (v->is_string()) {
        found = Assets::Instance().SpriteNamed(v->get<std::string>());
    } else if (v->is_object() && v->contains("folder") && (*v)["folder"].is_string() &&
               v->contains("index") && (*v)["index"].is_number_integer()) {
        // This form is tested before the name, so an object with a valid folder and index ignores
        // its "name". The contains checks must precede the [] lookups, because [] on a const json
        // requires the key to exist.
        found = Assets::Instance().SpriteAt((*v)["folder"].get<std::string>(), (*v)["index"].get<int>());
    } else if (v->is_object() && v->contains("name") && (*v)["name"].is_string()) {
        found = Assets::Instance().SpriteNamed((*v)["name"].get<std::string>());
    } else {
        Error(std::string("\"") + key +
              "\" must be \"Folder/name\", {\"folder\": F, \"index\": N} or {\"name\": N}");
        return false;
    }
    if (!found) {
        // Well formed but unknown: the value is printed as JSON, which shows whichever of the
        // three forms was used.
        Error("sprite " + v->dump() + " not found");
        return false;
    }
    out = std::move(found);
    return true;
}

std::string TemplateReader::Translate(const std::string& term) const {
    return Terms::Instance().Translate(term);
}

}  // namespace engine
