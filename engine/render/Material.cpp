/*
 * Stores shader property values by id and turns them into GL state when a pass is bound. The
 * setters only change the stored values; BindPass picks the program for the enabled keywords,
 * walks its uniforms and looks for a value in the material, then among the shader globals, then
 * falls back to a default. SetPass is the checked way into BindPass. Values are read at bind time,
 * so a change made after SetPass shows only after the next bind.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderInternal.h"

namespace engine {
namespace {

// Tags for Value::kind. A stored value is found only under the type it was set with.
enum Kind { kFloat = 0, kVector = 1, kMatrix = 2, kTexture = 3 };

// Null when the id has no global value or has one of another type.
const PropertyValue* GlobalOf(int id, PropertyValue::Kind kind) {
    auto& values = Globals().values;
    auto it = values.find(id);
    return it != values.end() && it->second.kind == kind ? &it->second : nullptr;
}

// A name that matches none of the cases, the empty one included, gives white.
GLuint DefaultFor(const std::string& name) {
    using render_internal::DefaultTex;
    if (name == "black") {
        return render_internal::DefaultTexture(DefaultTex::Black);
    }
    if (name == "clear") {
        return render_internal::DefaultTexture(DefaultTex::Clear);
    }
    if (name == "grey") {
        return render_internal::DefaultTexture(DefaultTex::Grey);
    }
    if (name == "bump") {
        return render_internal::DefaultTexture(DefaultTex::Bump);
    }
    return render_internal::DefaultTexture(DefaultTex::White);
}

}  // namespace

// The registry owns the new material, and the caller gets a raw pointer. An empty name is replaced
// by the shader's.
Material* Material::Create(Shader* shader, std::string name) {
    if (!shader) {
        Log::Error("Material: Create(): no shader for '" + name + "'");
        return nullptr;
    }
    std::unique_ptr<Material> m(new Material());
    m->m_shader = shader;
    m->SetName(name.empty() ? shader->GetName() : std::move(name));
    return GraphicsDevice::Adopt(std::move(m));
}

// Later setters on one material do not affect the other, but both refer to the same shader and
// textures, since textures are held by weak reference.
Material* Material::Create(const Material& source) {
    std::unique_ptr<Material> m(new Material());
    m->m_shader = source.m_shader;
    m->m_renderQueue = source.m_renderQueue;
    m->m_keywords = source.m_keywords;
    m->m_values = source.m_values;
    m->m_textureST = source.m_textureST;
    m->SetName(source.GetName());
    return GraphicsDevice::Adopt(std::move(m));
}

// Drops the stored values at once, while Bury passes the object itself to the scene's graveyard,
// so its memory is not freed here.
void Material::ReleaseResources() {
    m_values.clear();
    GraphicsDevice::Bury(this);
}

// Null is ignored. Values are stored by property id, not per shader, so they carry over to the new
// shader wherever it uses the same ids.
void Material::SetShader(Shader* shader) {
    if (shader) {
        m_shader = shader;
    }
}

int Material::passCount() const {
    return m_shader ? m_shader->passCount() : 0;
}

// A queue of 0 or more set on the material overrides the shader's; a negative one means not set.
int Material::renderQueue() const {
    if (m_renderQueue >= 0) {
        return m_renderQueue;
    }
    return m_shader ? m_shader->renderQueue() : 2000;
}

bool Material::HasProperty(std::string_view name) const {
    return m_shader && m_shader->HasProperty(name);
}

// A value stored under the id with another type counts as not set, so GetFloat after SetVector on
// one name returns 0.
const Material::Value* Material::Find(int id, int kind) const {
    auto it = m_values.find(id);
    return it != m_values.end() && it->second.kind == kind ? &it->second : nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void Material::SetFloat(int id, float value) {
    Value& v = m_values[id];
    // Clears the whole entry first, so that a texture reference or other data from an earlier type
    // does not linger when the id is reused. The other setters do the same.
    v = Value{};
    v.kind = kFloat;
    v.f = value;
}
// Looks only at this material. Shader globals, which BindPass would fall back to, are not
// consulted, and the same holds for the other getters.
float Material::GetFloat(std::string_view name) const {
    const Value* v = Find(Shader::PropertyToID(name), kFloat);
    return v ? v->f : 0.0f;
}

void Material::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void Material::SetVector(int id, Vector4 value) {
    Value& v = m_values[id];
    v = Value{};
    v.kind = kVector;
    v.v = value;
}
Vector4 Material::GetVector(std::string_view name) const {
    const Value* v = Find(Shader::PropertyToID(name), kVector);
    return v ? v->v : Vector4{};
}
// Colours have no type of their own: they share the vector slot, with x, y, z, w read as the four
// channels.
Color Material::GetColor(std::string_view name) const {
    const Value* v = Find(Shader::PropertyToID(name), kVector);
    return v ? Color{v->v.x, v->v.y, v->v.z, v->v.w} : Color::Clear();
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
}
void Material::SetMatrix(int id, const Matrix4x4& value) {
    Value& v = m_values[id];
    v = Value{};
    v.kind = kMatrix;
    v.m = value;
}
Matrix4x4 Material::GetMatrix(std::string_view name) const {
    const Value* v = Find(Shader::PropertyToID(name), kMatrix);
    return v ? v->m : Matrix4x4::Identity();
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    SetTexture(Shader::PropertyToID(name), texture);
}
void Material::SetTexture(int id, Texture* texture) {
    // Null removes the entry whatever its type, so the next bind falls back to a global texture or
    // the shader's default.
    if (!texture) {
        m_values.erase(id);
        return;
    }
    Value& v = m_values[id];
    v = Value{};
    v.kind = kTexture;
    v.tex = WeakRef<Texture>(texture);
}
Texture* Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
Texture* Material::GetTexture(int id) const {
    const Value* v = Find(id, kTexture);
    // The weak reference gives null once the texture is gone, even though the entry is still
    // there.
    return v ? v->tex.Get() : nullptr;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    // One vector holds scale in x, y and offset in z, w. try_emplace adds the neutral value only
    // if there is no entry, so the two setters keep each other's half: scale (2, 2) and then
    // offset (0.5, 0) gives (2, 2, 0.5, 0).
    auto [it, inserted] = m_textureST.try_emplace(Shader::PropertyToID(name), Vector4{1, 1, 0, 0});
    it->second.x = scale.x;
    it->second.y = scale.y;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    auto [it, inserted] = m_textureST.try_emplace(Shader::PropertyToID(name), Vector4{1, 1, 0, 0});
    it->second.z = offset.x;
    it->second.w = offset.y;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = m_textureST.find(Shader::PropertyToID(name));
    return it == m_textureST.end() ? Vector2{1, 1} : Vector2{it->second.x, it->second.y};
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = m_textureST.find(Shader::PropertyToID(name));
    return it == m_textureST.end() ? Vector2{0, 0} : Vector2{it->second.z, it->second.w};
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps the list free of duplicates, however often a keyword is enabled.
    if (!IsKeywordEnabled(keyword)) {
        m_keywords.emplace_back(keyword);
    }
}
void Material::DisableKeyword(std::string_view keyword) {
    std::erase(m_keywords, std::string(keyword));
}
void Material::SetKeyword(std::string_view keyword, bool enabled) {
    enabled ? EnableKeyword(keyword) : DisableKeyword(keyword);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
}

// Refuses a bad pass index or a missing device with an error line before any GL call is made. True
// means the pass is now in effect for the draws that follow.
bool Material::SetPass(int pass) {
    if (!m_shader || pass < 0 || pass >= m_shader->passCount()) {
        Log::Error("Material: SetPass(): '" + GetName() + "' has no pass " + std::to_string(pass));
        return false;
    }
    if (!GraphicsDevice::IsReady()) {
        Log::Error("Material: SetPass(): no graphics device");
        return false;
    }
    return BindPass(pass) != nullptr;
}

ShaderProgram* Material::BindPass(int pass) {
    if (!m_shader || !IsAlive()) {
        return nullptr;
    }
    // The keyword list becomes a mask that selects the program variant, so enabling a keyword
    // takes effect here, not when it is set.
    ShaderProgram* program = m_shader->GetProgram(pass, m_shader->KeywordMask(m_keywords));
    // Recorded even when null, so that the program of an earlier bind does not remain the current
    // one after this lookup fails.
    render_internal::CurrentProgram() = program;
    if (!program) {
        return nullptr;
    }
    glUseProgram(program->program);
    // Counts the samplers met so far; each gets its own texture unit in the order of the uniform
    // list.
    GLint unit = 0;
    // A texture that was set but has since been destroyed falls through to the global one, just as
    // if it had not been set.
    auto textureOf = [&](int id) -> Texture* {
        if (const Value* v = Find(id, kTexture)) {
            if (Texture* t = v->tex.Get()) {
                return t;
            }
        }
        if (const PropertyValue* g = GlobalOf(id, PropertyValue::Kind::Texture)) {
            return g->tex.Get();
        }
        return nullptr;
    };
    auto vectorOf = [&](int id, Vector4 fallback) {
        if (const Value* v = Find(id, kVector)) {
            return v->v;
        }
        if (const PropertyValue* g = GlobalOf(id, PropertyValue::Kind::Vector)) {
            return g->v;
        }
        return fallback;
    };
    for (const UniformInfo& u : program->uniforms) {
        // This uniform carries the scale and offset of the texture with id stOf. Values from
        // SetTextureScale or SetTextureOffset come before a vector set under the uniform's own
        // name, and (1, 1, 0, 0) leaves UVs unchanged.
        if (u.stOf >= 0) {
            auto it = m_textureST.find(u.stOf);
            Vector4 st = it != m_textureST.end() ? it->second : vectorOf(u.id, Vector4{1, 1, 0, 0});
            glUniform4f(u.location, st.x, st.y, st.z, st.w);
            continue;
        }
        // Taken from the texture that the sampler lookup would find, so the two agree. All ones
        // suits the 1x1 default textures used when there is none.
        if (u.texelSizeOf >= 0) {
            Texture* t = textureOf(u.texelSizeOf);
            Vector4 ts = t ? t->texelSize() : vectorOf(u.id, Vector4{1, 1, 1, 1});
            glUniform4f(u.location, ts.x, ts.y, ts.z, ts.w);
            continue;
        }
        switch (u.type) {
            case GL_FLOAT:
            case GL_INT:
            case GL_BOOL: {
                float f = 0;
                if (const Value* v = Find(u.id, kFloat)) {
                    f = v->f;
                } else if (const PropertyValue* g = GlobalOf(u.id, PropertyValue::Kind::Float)) {
                    f = g->f;
                }
                if (u.type == GL_FLOAT) {
                    glUniform1f(u.location, f);
                } else {
                    // Integers and booleans are stored as floats and truncated toward zero here:
                    // 1.9 becomes 1, and 0.5 becomes 0, which a bool uniform reads as false.
                    glUniform1i(u.location, static_cast<GLint>(f));
                }
                break;
            }
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                Vector4 v = vectorOf(u.id, Vector4{});
                if (u.type == GL_FLOAT_VEC2) {
                    glUniform2f(u.location, v.x, v.y);
                } else if (u.type == GL_FLOAT_VEC3) {
                    glUniform3f(u.location, v.x, v.y, v.z);
                } else {
                    glUniform4f(u.location, v.x, v.y, v.z, v.w);
                }
                break;
            }
            case GL_FLOAT_MAT4: {
                Matrix4x4 m;  // identity unless set: a zero matrix would collapse geometry
                if (const Value* v = Find(u.id, kMatrix)) {
                    m = v->m;
                } else if (const PropertyValue* g = GlobalOf(u.id, PropertyValue::Kind::Matrix)) {
                    m = g->m;
                }
                // GL_FALSE hands the array over untransposed, so GL reads it column by column.
                glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m);
                break;
            }
            case GL_SAMPLER_2D: {
                Texture* t = textureOf(u.id);
                GLuint name = t ? t->nativeHandle() : 0;
                // Covers both a missing texture and one that has no GL object at the moment. The
                // shader names the default for each property.
                if (!name) {
                    name = DefaultFor(m_shader->defaultTextureName(u.id));
                }
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, name);
                // A sampler uniform takes the unit's number, not the texture's name.
                glUniform1i(u.location, unit);
                ++unit;
                break;
            }
            default:
                break;
        }
    }
    // The loop leaves the last unit used active. Going back to unit 0 keeps later glBindTexture
    // calls from replacing a texture bound for this pass on a higher unit.
    glActiveTexture(GL_TEXTURE0);
    render_internal::UploadMatrices(*program);
    // Render state is looked up by pass alone, so all keyword variants of a pass share it.
    render_internal::ApplyRenderState(m_shader->passState(pass));
    return program;
}

}  // namespace engine
