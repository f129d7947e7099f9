#pragma once
// A shader plus the values of its properties, its keywords and its render queue.
//
// Values set here win over the globals (Shader::SetGlobal*); unset ones fall back to the
// globals, then to the defaults described in Shader.h. Textures are held by weak handle:
// a destroyed texture reads as none. SetPass(n) applies pass n at that moment (program,
// every property value, blend / mask / depth state): immediate-mode draws (GL.h) that
// follow use it; later changes to the material need another SetPass.
//
// Created through Create (owned by the graphics device, see GraphicsDevice.h).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Shader;
class Texture;
struct ShaderProgram;

class Material : public Object {
public:
    // nullptr (with an error line) without a shader.
    static Material* Create(Shader* shader, std::string name = "");
    // A copy of another material: shader, values, keywords, queue.
    static Material* Create(const Material& source);

    Shader* shader() const { return m_shader; }
    void SetShader(Shader* shader);
    int passCount() const;
    // The shader's queue unless set here (-1 goes back to the shader's).
    int renderQueue() const;
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

    bool HasProperty(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetColor(std::string_view name, Color value) { SetVector(name, value.ToVector4()); }
    void SetColor(int id, Color value) { SetVector(id, value.ToVector4()); }
    Color GetColor(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetMatrix(int id, const Matrix4x4& value);
    Matrix4x4 GetMatrix(std::string_view name) const;
    // nullptr clears the texture (the shader's default is sampled).
    void SetTexture(std::string_view name, Texture* texture);
    void SetTexture(int id, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    Texture* GetTexture(int id) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    // "_MainTex" and "_Color" shortcuts.
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return m_keywords; }

    // Applies pass n for the draws that follow; false (with an error line) when there is
    // no such pass or its program does not compile.
    bool SetPass(int pass);

    // Internal: binds the program of a pass and every property value; nullptr on failure.
    ShaderProgram* BindPass(int pass);

protected:
    Material() = default;
    void ReleaseResources() override;

private:
    struct Value;
    const Value* Find(int id, int kind) const;

    Shader* m_shader = nullptr;
    int m_renderQueue = -1;
    std::vector<std::string> m_keywords;
    struct Value {
        int kind = 0;  // 0 float, 1 vector, 2 matrix, 3 texture
        float f = 0;
        Vector4 v;
        Matrix4x4 m;
        WeakRef<Texture> tex;
    };
    std::unordered_map<int, Value> m_values;
    // Texture id -> (scale.x, scale.y, offset.x, offset.y).
    std::unordered_map<int, Vector4> m_textureST;
};

}  // namespace engine
