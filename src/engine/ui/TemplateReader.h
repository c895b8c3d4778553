#pragma once
// What a component sees while its template entry is read: typed access to its fields with errors
// that name the template and the node, sprites by folder and index or by name, and translated
// terms. A bad value is logged and leaves the component's default in place.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Node;

class TemplateReader {
  public:
    TemplateReader(std::string templateName) : mTemplateName(std::move(templateName)) {}

    const std::string& TemplateName() const { return mTemplateName; }
    // The node whose entry is being read, for error messages.
    void SetNodePath(std::string path) { mNodePath = std::move(path); }
    const std::string& NodePath() const { return mNodePath; }

    // Logs "Template <name>: <node path>: <message>" and counts it.
    void Error(std::string_view message);
    int ErrorCount() const { return mErrors; }

    // Each Read leaves `out` untouched when the key is absent, and logs when it has the wrong type.
    bool Read(const nlohmann::json& fields, const char* key, float& out);
    bool Read(const nlohmann::json& fields, const char* key, double& out);
    bool Read(const nlohmann::json& fields, const char* key, int& out);
    bool Read(const nlohmann::json& fields, const char* key, bool& out);
    bool Read(const nlohmann::json& fields, const char* key, std::string& out);
    // [x, y] or one number for both.
    bool Read(const nlohmann::json& fields, const char* key, Vec2& out);
    // [x, y] or [x, y, z] (z stays) or one number for all three.
    bool Read(const nlohmann::json& fields, const char* key, Vec3& out);
    // "#rrggbb", "#rrggbbaa", a colour name, or [r, g, b(, a)] in 0..1.
    bool Read(const nlohmann::json& fields, const char* key, Color& out);

    // A sprite: "Folder/name", {"folder": "Bg", "index": 3} or {"name": "UI/btn_ok"}.
    bool ReadSprite(const nlohmann::json& fields, const char* key, Sprite& out);
    // The shown text of a label entry: {"term": "KEY"} translated, or {"text": "literal"}.
    std::string Translate(const std::string& term) const;

    bool ParseVec2(const nlohmann::json& value, Vec2& out);
    bool ParseColor(const nlohmann::json& value, Color& out);

  private:
    std::string mTemplateName;
    std::string mNodePath;
    int mErrors = 0;
};

}  // namespace engine
