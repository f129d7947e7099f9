#pragma once
// Shaders found by name at run time, and the global shader state.
//
// Shader::Find("Tintwork/PaintTexSave") reads "<search path>/Tintwork/PaintTexSave.shader"
// (search folders: shaders/ of the source tree by default; SetSearchPath / AddSearchPath).
// Found shaders are cached for the life of the process; a name is only letters, digits,
// spaces and "_-./", and never holds an empty, "." or ".." component.
//
// File format: GLSL ES 3.00 split by directive lines. A directive is a line whose first
// word is one of the words below; every other line (including #define, #if...) is GLSL.
//
//   #shader <name>            optional; when present it must equal the name looked up
//   #keywords A B C           the keywords this shader reacts to (at most 64). A program
//                             variant is compiled on first use for each combination that
//                             is enabled on the material or globally, with "#define A 1"
//                             lines in front of the code. Other keywords are ignored.
//   #queue <int>              render queue of materials made from it (default 2000)
//   #texture <name> <default> what an unset sampler reads: white (default), black, clear
//                             (0,0,0,0), grey or bump
//   #common                   GLSL put in front of both stages of every pass
//   #vertex / #fragment       a stage's code; before the first #pass they are the defaults
//                             that passes without their own stage use
//   #pass [name]              starts a pass; state lines after it belong to that pass,
//                             state lines before the first #pass are every pass's default
//   #blend off | alpha | premultiplied | additive | max | min | multiply
//   #blend <src> <dst> [add|sub|revsub|min|max]   factors: zero one srccolor
//                             oneminussrccolor srcalpha oneminussrcalpha dstcolor
//                             oneminusdstcolor dstalpha oneminusdstalpha
//   #colormask <RGBA subset>  e.g. RGBA (default), G, RB, 0 (none)
//   #ztest off | less | lequal | equal | greater | always (default off)
//   #zwrite on | off (default off)
//   #cull off | back | front (default off)
// A file without #pass has one pass made of the defaults.
//
// Declared by the host in front of each stage (do not declare them again):
//   both:     uniform mat4 _MatrixMVP, _MatrixM, _MatrixV, _MatrixP, _MatrixVP;
//   vertex:   in vec3 in_Position; in vec2 in_TexCoord; in vec4 in_Color; in vec4 in_Tangent
//             (the tangent of interface vertices; zero for other geometry);
//   fragment: out vec4 out_Color;
//   "#define SHADER_STAGE_VERTEX 1" / "#define SHADER_STAGE_FRAGMENT 1"; precision highp.
// Every other uniform is set by name from the material, else from the globals, else its
// default: textures as above; "<tex>_ST" (scale.xy, offset.zw) from SetTextureScale/Offset,
// default (1,1,0,0); "<tex>_TexelSize" (1/w, 1/h, w, h) of the bound texture; matrices the
// identity; floats and vectors zero.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Texture;
struct ShaderPass;
struct ShaderProgram;

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha
};
enum class BlendOp { Add, Subtract, ReverseSubtract, Min, Max };
enum class CompareFunc { Disabled, Less, LEqual, Equal, Greater, Always };
enum class CullMode { Off, Back, Front };

// Fixed-function state of one pass.
struct RenderState {
    bool blend = false;
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    BlendOp op = BlendOp::Add;
    bool writeR = true, writeG = true, writeB = true, writeA = true;
    CompareFunc zTest = CompareFunc::Disabled;
    bool zWrite = false;
    CullMode cull = CullMode::Off;
};

class Shader : public Object {
public:
    // The cached or newly read shader; nullptr with an error line when the name is bad, the
    // file is missing or it does not parse. Compiling happens on first use of a variant.
    static Shader* Find(std::string_view name);
    // Folders searched in order (the first holds the shipped shaders).
    static void SetSearchPath(std::string directory);
    static void AddSearchPath(std::string directory);
    static const std::vector<std::string>& searchPaths();

    static int PropertyToID(std::string_view name);
    static const std::string& IDToProperty(int id);

    // Global values, read by every material that does not set the property itself.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    static void SetGlobalTexture(std::string_view name, Texture* value);
    static void SetGlobalTexture(int id, Texture* value);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    // The identity when never set.
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static Texture* GetGlobalTexture(std::string_view name);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    // Forgets every global value and keyword (tests).
    static void ResetGlobalsForTests();

    int passCount() const { return static_cast<int>(m_passes.size()); }
    // -1 when no pass has that name.
    int FindPass(std::string_view name) const;
    const std::vector<std::string>& keywords() const { return m_keywords; }
    int renderQueue() const { return m_renderQueue; }
    // Whether the code declares a uniform of that name (textures, floats, vectors...).
    bool HasProperty(std::string_view name) const;
    const RenderState& passState(int pass) const;
    // Number of program variants compiled so far (tests).
    int compiledVariantCount() const;

    // Internal: the linked program of a pass for a keyword set (bit i = keywords()[i]);
    // nullptr when it does not compile (the error is logged once).
    ShaderProgram* GetProgram(int pass, uint64_t keywordMask);
    uint64_t KeywordMask(const std::vector<std::string>& materialKeywords) const;
    const std::string& defaultTextureName(int propertyId) const;

    ~Shader() override;

private:
    friend struct ShaderParser;
    Shader() = default;
    void DropPrograms();

    std::vector<std::string> m_keywords;
    int m_renderQueue = 2000;
    std::string m_common;
    std::vector<std::unique_ptr<ShaderPass>> m_passes;
    std::vector<std::string> m_uniformNames;
    std::vector<std::pair<int, std::string>> m_textureDefaults;
};

}  // namespace engine
