#pragma once
// Shader internals shared by Shader.cpp, Material.cpp and the draw code.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/RenderInternal.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

struct UniformInfo {
    int id = 0;  // property id of the uniform's name
    GLint location = -1;
    GLenum type = 0;
    // For "<tex>_ST" and "<tex>_TexelSize": the texture's property id; else -1.
    int stOf = -1;
    int texelSizeOf = -1;
};

struct ShaderProgram {
    GLuint program = 0;
    std::vector<UniformInfo> uniforms;
    GLint locMVP = -1, locM = -1, locV = -1, locP = -1, locVP = -1;
    ~ShaderProgram();
};

struct ShaderPass {
    std::string name;
    std::string vertex;
    std::string fragment;
    int vertexLine = 1;
    int fragmentLine = 1;
    RenderState state;
    // Keyword mask -> program (nullptr once a compile failed, so it is not retried).
    std::unordered_map<uint64_t, std::unique_ptr<ShaderProgram>> variants;
};

// A property value of any kind (materials and globals).
struct PropertyValue {
    enum class Kind { Float, Vector, Matrix, Texture } kind = Kind::Float;
    float f = 0;
    Vector4 v;
    Matrix4x4 m;
    WeakRef<Texture> tex;
};

struct GlobalShaderState {
    std::unordered_map<int, PropertyValue> values;
    std::unordered_set<std::string> keywords;
};
GlobalShaderState& Globals();

namespace render_internal {

// The matrices of the draw in progress: camera draws and immediate mode set them.
struct DrawMatrices {
    Matrix4x4 model;
    Matrix4x4 view;
    Matrix4x4 projection;
};
DrawMatrices& CurrentMatrices();
// Uploads the built-in matrices to the program in use.
void UploadMatrices(const ShaderProgram& program);
// Applies a pass's fixed-function state.
void ApplyRenderState(const RenderState& state);
// The program last made current by Material::SetPass (immediate mode draws with it).
ShaderProgram*& CurrentProgram();

}  // namespace render_internal
}  // namespace engine
