/*
 * Loads shader files, parses them into passes and compiles a GL program for each combination of
 * pass and keywords on first use. Find reads and caches a Shader; KeywordMask turns the enabled
 * keywords into a bit mask, and GetProgram uses that mask to look up or build the variant.
 * Property names become process-wide integer ids, which link the uniforms of a program to stored
 * values. Global values and keywords sit in one shared state beside this. A shutdown hook drops
 * the compiled programs while the Shader objects stay cached, so pointers to them remain valid.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderInternal.h"

namespace engine {
namespace {

// Maps property names to ids and back. An id is the position of its name in names, so entries are
// only ever added; removing one would shift the ids that programs and stored values already hold.
struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyTable& Props() {
    static PropertyTable* table = new PropertyTable();
    return *table;
}

// Owns the loaded shaders for the life of the process. Each sits behind its own pointer, so what
// Find returns stays valid as the map grows, and std::less<> allows lookups by string_view without
// building a string.
struct ShaderCache {
    std::vector<std::string> searchPaths{HUEBERRY_DEFAULT_SHADERS_DIR};
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    bool hooked = false;
};
ShaderCache& Cache() {
    // Never destroyed: the device's exit-time shutdown still reaches it.
    static ShaderCache* cache = new ShaderCache();
    return *cache;
}

// Splits on any whitespace, so indentation is ignored and a carriage return at the end of a line
// does not stick to the last word. A blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) {
        out.push_back(w);
    }
    return out;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The name becomes part of a file path, so its characters are limited before the relative-path
// check. A slash is allowed, which lets names address subfolders.
bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > 200) {
        return false;
    }
    for (char c : name) {
        // The cast matters: std::isalnum is undefined for negative values, which a plain char can
        // hold.
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
                  c == '/' || c == ' ';
        if (!ok) {
            return false;
        }
    }
    return Files::IsSafeRelativePath(name);
}

// Accepts the factor names in any letter case; an unknown word gives nullopt, so the parser can
// report the line.
std::optional<BlendFactor> ParseFactor(const std::string& w) {
    static const std::pair<const char*, BlendFactor> kFactors[] = {
        {"zero", BlendFactor::Zero},         {"one", BlendFactor::One},
        {"srccolor", BlendFactor::SrcColor}, {"oneminussrccolor", BlendFactor::OneMinusSrcColor},
        {"srcalpha", BlendFactor::SrcAlpha}, {"oneminussrcalpha", BlendFactor::OneMinusSrcAlpha},
        {"dstcolor", BlendFactor::DstColor}, {"oneminusdstcolor", BlendFactor::OneMinusDstColor},
        {"dstalpha", BlendFactor::DstAlpha}, {"oneminusdstalpha", BlendFactor::OneMinusDstAlpha}};
    for (auto& [n, f] : kFactors) {
        if (Lower(w) == n) {
            return f;
        }
    }
    return std::nullopt;
}

GLenum ToGL(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

GLenum ToGL(BlendOp op) {
    switch (op) {
        case BlendOp::Add:
            return GL_FUNC_ADD;
        case BlendOp::Subtract:
            return GL_FUNC_SUBTRACT;
        case BlendOp::ReverseSubtract:
            return GL_FUNC_REVERSE_SUBTRACT;
        case BlendOp::Min:
            return GL_MIN;
        case BlendOp::Max:
            return GL_MAX;
    }
    return GL_FUNC_ADD;
}

// Registers the hook once until it has run. Dropping the programs then happens while the context
// is still current, as their destructors need it to delete the GL objects.
void HookShutdown() {
    ShaderCache& c = Cache();
    if (c.hooked) {
        return;
    }
    c.hooked = true;
    render_internal::AddShutdownHook([] {
        ShaderCache& cache = Cache();
        for (auto& [name, shader] : cache.shaders) {
            // Programs die with the context; the shader objects stay for materials.
            shader->GetProgram(-1, 0);
        }
        cache.hooked = false;
    });
}

// Placed in front of both stages of every program. The matrix names must match the ones GetProgram
// looks for, and the same default precision in both stages matters because GLSL ES wants a uniform
// shared by two stages to have one precision.
const char* kPreludeCommon =
    "precision highp float;\n"
    "precision highp int;\n"
    "uniform mat4 _MatrixMVP;\n"
    "uniform mat4 _MatrixM;\n"
    "uniform mat4 _MatrixV;\n"
    "uniform mat4 _MatrixP;\n"
    "uniform mat4 _MatrixVP;\n";

}  // namespace

// Builds a Shader from file text; errors name the file and line.
struct ShaderParser {
    // Reads the text line by line with two pieces of state: the pass being filled and the section
    // receiving code. Directives before the first #pass set defaults, and later ones change the
    // current pass only. Known directives are recognised even inside a code section; every other
    // line there, such as #define or #ifdef, goes to GLSL untouched. The first error ends the
    // parse, and the half-built shader is dropped with its unique_ptr.
    static std::unique_ptr<Shader> Parse(const std::string& text, std::string_view name,
                                         const std::string& path) {
        std::unique_ptr<Shader> shader(new Shader());
        shader->SetName(std::string(name));
        RenderState defaultState;
        std::string defVertex, defFragment;
        int defVertexLine = 1, defFragmentLine = 1;
        std::vector<std::unique_ptr<ShaderPass>> passes;
        ShaderPass* pass = nullptr;
        // Points at the string that receives code lines, or null when code is not allowed. Passes
        // are held by pointer, so adding one does not move the strings this may refer to.
        std::string* section = nullptr;
        std::istringstream in(text);
        std::string line;
        int lineNo = 0;
        // Logs and returns nullptr in one go, so an error can end the parse in a single statement.
        // It captures lineNo by reference and so reports the line being read at that moment.
        auto fail = [&](const std::string& why) {
            Log::Error("Shader: '" + path + "' line " + std::to_string(lineNo) + ": " + why);
            return nullptr;
        };
        while (std::getline(in, line)) {
            ++lineNo;
            std::vector<std::string> w = Words(line);
            const std::string first = w.empty() ? "" : w[0];
            RenderState& state = pass ? pass->state : defaultState;
            if (first == "#shader") {
                if (w.size() < 2 || line.substr(line.find("#shader") + 7).find_first_not_of(' ') ==
                                        std::string::npos) {
                    return fail("#shader needs a name");
                }
                // Takes the rest of the line rather than the second word, since a name may contain
                // spaces. It must equal the name asked for: a file found as UI/Glow.shader has to
                // declare UI/Glow.
                const std::string declared(
                    TrimSpace(std::string_view(line).substr(line.find("#shader") + 7)));
                if (declared != name) {
                    return fail("declares the name '" + declared + "'");
                }
                continue;
            }
            // Several #keywords lines add up. The position of a keyword in the list is its bit in
            // the variant mask.
            if (first == "#keywords") {
                for (size_t i = 1; i < w.size(); ++i) {
                    shader->m_keywords.push_back(w[i]);
                }
                // The mask has 64 bits, one for each keyword.
                if (shader->m_keywords.size() > 64) {
                    return fail("more than 64 keywords");
                }
                continue;
            }
            if (first == "#queue") {
                if (w.size() != 2) {
                    return fail("#queue needs one number");
                }
                // std::stoi throws when there is no number to read or it does not fit an int; both
                // become a parse error.
                try {
                    shader->m_renderQueue = std::stoi(w[1]);
                } catch (...) {
                    return fail("bad #queue '" + w[1] + "'");
                }
                continue;
            }
            if (first == "#texture") {
                static const char* kDefaults[] = {"white", "black", "clear", "grey", "bump"};
                if (w.size() != 3 || std::find(std::begin(kDefaults), std::end(kDefaults), w[2]) ==
                                         std::end(kDefaults)) {
                    return fail("#texture needs a name and white, black, clear, grey or bump");
                }
                // Stored under the property id, which is how defaultTextureName looks it up.
                shader->m_textureDefaults.emplace_back(Shader::PropertyToID(w[1]), w[2]);
                continue;
            }
            if (first == "#common") {
                // Common code goes into every stage of every pass, so it may not look as if it
                // belonged to one.
                if (pass) {
                    return fail("#common must come before the first #pass");
                }
                section = &shader->m_common;
                continue;
            }
            if (first == "#vertex" || first == "#fragment") {
                bool vertex = first == "#vertex";
                if (pass) {
                    section = vertex ? &pass->vertex : &pass->fragment;
                    (vertex ? pass->vertexLine : pass->fragmentLine) = lineNo + 1;
                } else {
                    section = vertex ? &defVertex : &defFragment;
                    (vertex ? defVertexLine : defFragmentLine) = lineNo + 1;
                }
                continue;
            }
            if (first == "#pass") {
                passes.push_back(std::make_unique<ShaderPass>());
                pass = passes.back().get();
                pass->name = w.size() > 1 ? w[1] : "";
                // The pass starts from a copy of the defaults. From here on state refers to the
                // pass, so one pass cannot change the defaults or another pass.
                pass->state = defaultState;
                // Code must not run on into the section of the previous pass, so a new #vertex or
                // #fragment is needed.
                section = nullptr;
                continue;
            }
            if (first == "#blend") {
                // One word picks a preset. Each preset writes the enable flag, both factors and
                // the operation, so nothing is left from an earlier #blend or from the copied
                // defaults.
                if (w.size() == 2) {
                    std::string mode = Lower(w[1]);
                    state.op = BlendOp::Add;
                    state.blend = true;
                    if (mode == "off") {
                        state.blend = false;
                        state.src = BlendFactor::One;
                        state.dst = BlendFactor::Zero;
                    } else if (mode == "alpha") {
                        // Source over destination: with source alpha 0.25, source 0.8 and
                        // destination 0.4 the result is 0.2 + 0.3 = 0.5.
                        state.src = BlendFactor::SrcAlpha;
                        state.dst = BlendFactor::OneMinusSrcAlpha;
                    } else if (mode == "premultiplied") {
                        // The source colour already carries its alpha, so only the destination is
                        // scaled.
                        state.src = BlendFactor::One;
                        state.dst = BlendFactor::OneMinusSrcAlpha;
                    } else if (mode == "additive") {
                        state.src = state.dst = BlendFactor::One;
                    } else if (mode == "max" || mode == "min") {
                        // GL ignores the factors for min and max.
                        state.src = state.dst = BlendFactor::One;
                        state.op = mode == "max" ? BlendOp::Max : BlendOp::Min;
                    } else if (mode == "multiply") {
                        // Source times destination plus zero: 0.5 over 0.4 gives 0.2.
                        state.src = BlendFactor::DstColor;
                        state.dst = BlendFactor::Zero;
                    } else {
                        return fail("unknown blend mode '" + w[1] + "'");
                    }
                    continue;
                }
                // Two words give the source and destination factors; an optional third gives the
                // operation, which is add when left out.
                if (w.size() == 3 || w.size() == 4) {
                    auto src = ParseFactor(w[1]);
                    auto dst = ParseFactor(w[2]);
                    if (!src || !dst) {
                        return fail("unknown blend factor");
                    }
                    state.blend = true;
                    state.src = *src;
                    state.dst = *dst;
                    state.op = BlendOp::Add;
                    if (w.size() == 4) {
                        static const std::pair<const char*, BlendOp> kOps[] = {
                            {"add", BlendOp::Add},
                            {"sub", BlendOp::Subtract},
                            {"revsub", BlendOp::ReverseSubtract},
                            {"min", BlendOp::Min},
                            {"max", BlendOp::Max}};
                        bool found = false;
                        for (auto& [n, op] : kOps) {
                            if (Lower(w[3]) == n) {
                                state.op = op;
                                found = true;
                            }
                        }
                        if (!found) {
                            return fail("unknown blend operation '" + w[3] + "'");
                        }
                    }
                    continue;
                }
                return fail("bad #blend");
            }
            if (first == "#colormask") {
                if (w.size() != 2) {
                    return fail("#colormask needs one mask");
                }
                std::string m = w[1];
                // The letters are a set, so their order and case do not matter. A channel not
                // named is switched off: RGB keeps alpha unwritten, and a lone 0 turns all four
                // off.
                if (m.find_first_not_of("RGBArgba0") != std::string::npos) {
                    return fail("bad colour mask '" + m + "'");
                }
                m = Lower(m);
                state.writeR = m.find('r') != std::string::npos;
                state.writeG = m.find('g') != std::string::npos;
                state.writeB = m.find('b') != std::string::npos;
                state.writeA = m.find('a') != std::string::npos;
                continue;
            }
            if (first == "#ztest") {
                static const std::pair<const char*, CompareFunc> kTests[] = {
                    {"off", CompareFunc::Disabled},    {"less", CompareFunc::Less},
                    {"lequal", CompareFunc::LEqual},   {"equal", CompareFunc::Equal},
                    {"greater", CompareFunc::Greater}, {"always", CompareFunc::Always}};
                bool found = false;
                for (auto& [n, f] : kTests) {
                    // The word count is tested inside the loop, so a missing or extra word ends in
                    // the same error as an unknown one.
                    if (w.size() == 2 && Lower(w[1]) == n) {
                        state.zTest = f;
                        found = true;
                    }
                }
                if (!found) {
                    return fail("bad #ztest");
                }
                continue;
            }
            if (first == "#zwrite") {
                if (w.size() != 2 || (Lower(w[1]) != "on" && Lower(w[1]) != "off")) {
                    return fail("bad #zwrite");
                }
                state.zWrite = Lower(w[1]) == "on";
                continue;
            }
            if (first == "#cull") {
                // A wrong word count becomes an empty string, which matches no mode and reaches
                // the error branch.
                std::string m = w.size() == 2 ? Lower(w[1]) : "";
                if (m == "off") {
                    state.cull = CullMode::Off;
                } else if (m == "back") {
                    state.cull = CullMode::Back;
                } else if (m == "front") {
                    state.cull = CullMode::Front;
                } else {
                    return fail("bad #cull");
                }
                continue;
            }
            // Until a section is open, only blank lines and comment lines pass. Anything else is
            // refused, which also catches misspelt directives there; inside a section an unknown
            // one is left to the GLSL compiler.
            if (!section) {
                if (w.empty() || first.rfind("//", 0) == 0) {
                    continue;  // blank lines and comments between directives
                }
                return fail("code outside #common, #vertex or #fragment");
            }
            // std::getline removed the line break. Putting it back keeps one line of code for each
            // line of the file, which the #line numbers rely on.
            section->append(line).append("\n");
        }
        // A file without #pass still has one pass, made wholly from the defaults.
        if (passes.empty()) {
            passes.push_back(std::make_unique<ShaderPass>());
            passes.back()->state = defaultState;
        }
        for (size_t i = 0; i < passes.size(); ++i) {
            ShaderPass& p = *passes[i];
            // A pass may give just one stage and share the other. The line number is copied along
            // with the code, so errors point at the place where the shared code stands.
            if (p.vertex.empty()) {
                p.vertex = defVertex;
                p.vertexLine = defVertexLine;
            }
            if (p.fragment.empty()) {
                p.fragment = defFragment;
                p.fragmentLine = defFragmentLine;
            }
            if (p.vertex.empty() || p.fragment.empty()) {
                lineNo = 0;
                return fail("pass " + std::to_string(i) + " has no " +
                            (p.vertex.empty() ? "vertex" : "fragment") + " code");
            }
        }
        // Uniform names the code declares, for HasProperty.
        std::regex uniformRe(R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?\w+\s+(\w+))");
        // The search works on the source text and so needs no device or compiled program, and it
        // also finds uniforms that a linked program would drop as unused. For a line such as
        // uniform highp vec4 _Tint; it captures _Tint. Default code shared by several passes
        // yields repeated names, which do not disturb the lookup in HasProperty.
        std::string all = shader->m_common;
        for (auto& p : passes) {
            all += p->vertex + p->fragment;
        }
        for (std::sregex_iterator it(all.begin(), all.end(), uniformRe), end; it != end; ++it) {
            shader->m_uniformNames.push_back((*it)[1]);
        }
        shader->m_passes = std::move(passes);
        return shader;
    }
};

// With no ready device there is no context to delete from, so the name is just let go.
ShaderProgram::~ShaderProgram() {
    if (program && GraphicsDevice::IsReady()) {
        glDeleteProgram(program);
    }
}

GlobalShaderState& Globals() {
    static GlobalShaderState* state = new GlobalShaderState();
    return *state;
}

namespace render_internal {

DrawMatrices& CurrentMatrices() {
    static DrawMatrices m;
    return m;
}

// Returns a reference to the pointer, so callers can replace the current program as well as read
// it.
ShaderProgram*& CurrentProgram() {
    static ShaderProgram* program = nullptr;
    return program;
}

// Sends only the matrices that have a location in this program. glUniform calls act on the program
// in use, so p must already be bound. Vectors multiply on the right, so model applies first, then
// view, then projection; no transpose is asked for, so GL reads m column by column.
void UploadMatrices(const ShaderProgram& p) {
    const DrawMatrices& d = CurrentMatrices();
    Matrix4x4 vp = d.projection * d.view;
    if (p.locMVP >= 0) {
        Matrix4x4 mvp = vp * d.model;
        glUniformMatrix4fv(p.locMVP, 1, GL_FALSE, mvp.m);
    }
    if (p.locM >= 0) {
        glUniformMatrix4fv(p.locM, 1, GL_FALSE, d.model.m);
    }
    if (p.locV >= 0) {
        glUniformMatrix4fv(p.locV, 1, GL_FALSE, d.view.m);
    }
    if (p.locP >= 0) {
        glUniformMatrix4fv(p.locP, 1, GL_FALSE, d.projection.m);
    }
    if (p.locVP >= 0) {
        glUniformMatrix4fv(p.locVP, 1, GL_FALSE, vp.m);
    }
}

// Sets blend, colour mask, depth and cull state in full on each call, so a pass does not depend on
// what the one before it left. The blend factors are left alone while blending is off, as they
// then have no effect. The colour and depth masks also limit later glClear calls.
void ApplyRenderState(const RenderState& s) {
    if (s.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(ToGL(s.src), ToGL(s.dst));
        glBlendEquation(ToGL(s.op));
    } else {
        glDisable(GL_BLEND);
    }
    glColorMask(s.writeR, s.writeG, s.writeB, s.writeA);
    if (s.zTest == CompareFunc::Disabled) {
        // GL writes no depth while the test is disabled, even with zWrite on. A pass that should
        // write depth without comparing needs Always instead.
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        // Always keeps this starting value through the default branch.
        GLenum f = GL_ALWAYS;
        switch (s.zTest) {
            case CompareFunc::Less:
                f = GL_LESS;
                break;
            case CompareFunc::LEqual:
                f = GL_LEQUAL;
                break;
            case CompareFunc::Equal:
                f = GL_EQUAL;
                break;
            case CompareFunc::Greater:
                f = GL_GREATER;
                break;
            default:
                break;
        }
        glDepthFunc(f);
    }
    glDepthMask(s.zWrite);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

}  // namespace render_internal

// Gives a name its id, adding it on first sight. Ids count up from 0 in the order names arrive, so
// they hold for this run only and should not be stored. On an empty table _A becomes 0 and _B
// becomes 1, and asking for _A again gives 0.
int Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = Props();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) {
        return it->second;
    }
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToProperty(int id) {
    static const std::string kEmpty;
    PropertyTable& t = Props();
    // An id that was never handed out, including a negative one, gives an empty string.
    return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : kEmpty;
}

void Shader::SetSearchPath(std::string directory) {
    // Replaces the whole list. Shaders already cached are still returned by name and are not
    // looked up again in the new folder.
    Cache().searchPaths = {std::move(directory)};
}
void Shader::AddSearchPath(std::string directory) {
    Cache().searchPaths.push_back(std::move(directory));
}
const std::vector<std::string>& Shader::searchPaths() {
    return Cache().searchPaths;
}

// Looks in the cache first, then tries the search folders in order, where the first file that
// opens wins. Only a shader that parsed is cached, so a missing or broken file is tried again by
// the next call. No GL work happens here: programs are compiled later in GetProgram, so a shader
// can load before the device is ready.
Shader* Shader::Find(std::string_view name) {
    ShaderCache& cache = Cache();
    auto it = cache.shaders.find(name);
    if (it != cache.shaders.end()) {
        return it->second.get();
    }
    if (!ValidName(name)) {
        Log::Error("Shader: Find(): '" + std::string(name) + "' is not a valid shader name");
        return nullptr;
    }
    std::string path;
    std::ifstream in;
    for (const std::string& dir : cache.searchPaths) {
        path = dir + "/" + std::string(name) + ".shader";
        in.open(path, std::ios::binary);
        if (in) {
            break;
        }
        in.clear();
    }
    if (!in.is_open()) {
        Log::Error("Shader: Find(): no shader '" + std::string(name) + "' in " +
                   std::to_string(cache.searchPaths.size()) + " search folder(s)");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // After the loop path holds the file that opened, which lets parse errors name it.
    std::unique_ptr<Shader> shader = ShaderParser::Parse(text.str(), name, path);
    if (!shader) {
        return nullptr;
    }
    HookShutdown();
    Shader* raw = shader.get();
    cache.shaders.emplace(std::string(name), std::move(shader));
    return raw;
}

Shader::~Shader() = default;

// Clears failed entries along with compiled ones, so each variant is built afresh when next asked
// for.
void Shader::DropPrograms() {
    for (auto& p : m_passes) {
        p->variants.clear();
    }
}

// The first match wins. Passes without a name hold an empty string, so an empty name finds the
// first of them.
int Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < m_passes.size(); ++i) {
        if (m_passes[i]->name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Answers from the names found in the source text, whether or not a program has been compiled.
bool Shader::HasProperty(std::string_view name) const {
    return std::find(m_uniformNames.begin(), m_uniformNames.end(), name) != m_uniformNames.end();
}

const RenderState& Shader::passState(int pass) const {
    static const RenderState kDefault;
    // An index out of range gives a default state, so the result can be used without a check.
    return pass >= 0 && pass < passCount() ? m_passes[pass]->state : kDefault;
}

int Shader::compiledVariantCount() const {
    int n = 0;
    for (auto& p : m_passes) {
        for (auto& [mask, program] : p->variants) {
            // Null entries stand for variants that failed to build and are not counted.
            n += program ? 1 : 0;
        }
    }
    return n;
}

// Sets bit i when keyword i of this shader is enabled globally or on the material. With keywords
// A, B, C, where A is global and C is on the material, the mask is 1 + 4 = 5. Keywords the shader
// does not declare are ignored, so they cause no extra variants.
uint64_t Shader::KeywordMask(const std::vector<std::string>& materialKeywords) const {
    uint64_t mask = 0;
    const auto& globals = Globals().keywords;
    for (size_t i = 0; i < m_keywords.size(); ++i) {
        const std::string& k = m_keywords[i];
        if (globals.count(k) || std::find(materialKeywords.begin(), materialKeywords.end(), k) !=
                                    materialKeywords.end()) {
            mask |= uint64_t{1} << i;
        }
    }
    return mask;
}

const std::string& Shader::defaultTextureName(int propertyId) const {
    static const std::string kWhite = "white";
    for (auto& [id, def] : m_textureDefaults) {
        if (id == propertyId) {
            return def;
        }
    }
    // Textures without a #texture line default to white.
    return kWhite;
}

namespace {

// Returns the GL shader, or 0 after logging the driver's message and deleting the failed object.
// The caller owns a non-zero result.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& what) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        Log::Error("Shader: " + what + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Returns the program for a pass and keyword mask, building it on first use. The Shader owns the
// result, which lives until DropPrograms runs. Index -1 drops all programs; any other bad index,
// or no ready device, gives nullptr and caches nothing, so the call can succeed later.
ShaderProgram* Shader::GetProgram(int passIndex, uint64_t keywordMask) {
    if (passIndex == -1) {
        DropPrograms();  // the shutdown hook's way in
        return nullptr;
    }
    if (passIndex < 0 || passIndex >= passCount() || !GraphicsDevice::IsReady()) {
        return nullptr;
    }
    ShaderPass& pass = *m_passes[passIndex];
    auto it = pass.variants.find(keywordMask);
    // A hit may hold null: that variant failed before, and returning it avoids compiling and
    // logging again at every draw.
    if (it != pass.variants.end()) {
        return it->second.get();
    }
    std::string defines;
    std::string variantName;
    for (size_t i = 0; i < m_keywords.size(); ++i) {
        // Bit i brings in keyword i, the reverse of KeywordMask: mask 5 defines the first and
        // third keywords.
        if (keywordMask & (uint64_t{1} << i)) {
            defines += "#define " + m_keywords[i] + " 1\n";
            variantName += " " + m_keywords[i];
        }
    }
    const std::string what = "'" + GetName() + "' pass " + std::to_string(passIndex) +
                             (variantName.empty() ? "" : " with" + variantName);
    // GLSL ES wants #version on the very first line, so it leads. The keyword defines come before
    // the common and stage code so that #ifdef there can see them. Attribute locations are fixed
    // in the text, so one vertex layout fits every program, and #line comes right before the stage
    // code to restore the numbering of the file.
    std::string vs = "#version 300 es\n#define SHADER_STAGE_VERTEX 1\n" + defines + kPreludeCommon +
                     "layout(location = 0) in vec3 in_Position;\n"
                     "layout(location = 1) in vec2 in_TexCoord;\n"
                     "layout(location = 2) in vec4 in_Color;\n"
                     "layout(location = 3) in vec4 in_Tangent;\n" +
                     m_common + "#line " + std::to_string(pass.vertexLine) + "\n" + pass.vertex;
    std::string fs = "#version 300 es\n#define SHADER_STAGE_FRAGMENT 1\n" + defines +
                     kPreludeCommon + "layout(location = 0) out vec4 out_Color;\n" + m_common +
                     "#line " + std::to_string(pass.fragmentLine) + "\n" + pass.fragment;
    GLuint v = CompileStage(GL_VERTEX_SHADER, vs, what + " (vertex)");
    // The fragment stage is skipped when the vertex stage failed, so one broken variant logs one
    // compile error.
    GLuint f = v ? CompileStage(GL_FRAGMENT_SHADER, fs, what + " (fragment)") : 0;
    std::unique_ptr<ShaderProgram> program;
    if (v && f) {
        GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
            Log::Error("Shader: " + what + " does not link: " + log);
            glDeleteProgram(p);
        } else {
            program = std::make_unique<ShaderProgram>();
            program->program = p;
            GLint count = 0;
            glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
            // Lists the uniforms that survived linking, so values are later sent only to ones the
            // program really uses.
            for (GLint i = 0; i < count; ++i) {
                char name[256] = {};
                GLint size = 0;
                GLenum type = 0;
                glGetActiveUniform(p, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size,
                                   &type, name);
                std::string n = name;
                // GL reports an array as name[0]; cutting at the bracket gives the plain property
                // name, so _Weights[0] becomes _Weights.
                if (auto b = n.find('['); b != std::string::npos) {
                    n.resize(b);
                }
                GLint loc = glGetUniformLocation(p, n.c_str());
                // The built-in matrices get their own fields because UploadMatrices fills them
                // from the draw state; every other uniform goes into the list matched by property
                // id.
                if (n == "_MatrixMVP") {
                    program->locMVP = loc;
                } else if (n == "_MatrixM") {
                    program->locM = loc;
                } else if (n == "_MatrixV") {
                    program->locV = loc;
                } else if (n == "_MatrixP") {
                    program->locP = loc;
                } else if (n == "_MatrixVP") {
                    program->locVP = loc;
                } else {
                    UniformInfo u;
                    u.id = PropertyToID(n);
                    u.location = loc;
                    u.type = type;
                    auto endsWith = [&](const char* suffix) {
                        size_t len = std::char_traits<char>::length(suffix);
                        // The name must be longer than the suffix, so a uniform called just _ST is
                        // not tied to an empty texture name.
                        return n.size() > len && n.compare(n.size() - len, len, suffix) == 0;
                    };
                    // These uniforms describe a texture, so the id of that texture is kept with
                    // them. _MainTex_ST has 11 characters and loses 3, and _MainTex_TexelSize has
                    // 18 and loses 10; both leave _MainTex.
                    if (endsWith("_ST")) {
                        u.stOf = PropertyToID(n.substr(0, n.size() - 3));
                    } else if (endsWith("_TexelSize")) {
                        u.texelSizeOf = PropertyToID(n.substr(0, n.size() - 10));
                    }
                    program->uniforms.push_back(u);
                }
            }
        }
    }
    // A linked program no longer needs its stage objects. GL only flags an attached shader for
    // deletion and frees it along with the program, and a stage left over from a failed build goes
    // at once.
    if (v) {
        glDeleteShader(v);
    }
    if (f) {
        glDeleteShader(f);
    }
    // Taken before the move below empties program. The entry is stored even when it is null, which
    // is how a failed build is remembered.
    ShaderProgram* raw = program.get();
    pass.variants.emplace(keywordMask, std::move(program));
    return raw;
}

// Globals.

namespace {
// Replaces the whole value, kind included: setting a vector under an id that held a float makes
// the float getter return its fallback.
void SetGlobal(int id, PropertyValue value) {
    Globals().values[id] = std::move(value);
}
// Gives nullptr when the name is unset or holds another kind; values are not converted. Asking for
// an unknown name still gives it an id, but creates no value.
const PropertyValue* GetGlobal(std::string_view name, PropertyValue::Kind kind) {
    auto& values = Globals().values;
    auto it = values.find(Shader::PropertyToID(name));
    return it != values.end() && it->second.kind == kind ? &it->second : nullptr;
}
}  // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
}
void Shader::SetGlobalFloat(int id, float value) {
    PropertyValue v;
    v.kind = PropertyValue::Kind::Float;
    v.f = value;
    SetGlobal(id, v);
}
void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    SetGlobalVector(PropertyToID(name), value);
}
void Shader::SetGlobalVector(int id, Vector4 value) {
    PropertyValue v;
    v.kind = PropertyValue::Kind::Vector;
    v.v = value;
    SetGlobal(id, v);
}
void Shader::SetGlobalColor(std::string_view name, Color value) {
    SetGlobalVector(name, value.ToVector4());
}
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
    SetGlobalMatrix(PropertyToID(name), value);
}
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
    PropertyValue v;
    v.kind = PropertyValue::Kind::Matrix;
    v.m = value;
    SetGlobal(id, v);
}
void Shader::SetGlobalTexture(std::string_view name, Texture* value) {
    SetGlobalTexture(PropertyToID(name), value);
}
void Shader::SetGlobalTexture(int id, Texture* value) {
    PropertyValue v;
    v.kind = PropertyValue::Kind::Texture;
    // Held weakly, so a global does not keep a texture alive; once it is destroyed,
    // GetGlobalTexture returns nullptr.
    v.tex = WeakRef<Texture>(value);
    SetGlobal(id, v);
}
float Shader::GetGlobalFloat(std::string_view name) {
    const PropertyValue* v = GetGlobal(name, PropertyValue::Kind::Float);
    return v ? v->f : 0.0f;
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    const PropertyValue* v = GetGlobal(name, PropertyValue::Kind::Vector);
    return v ? v->v : Vector4{};
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) {
    const PropertyValue* v = GetGlobal(name, PropertyValue::Kind::Matrix);
    // An unset matrix reads as identity rather than zero, so multiplying by it changes nothing.
    return v ? v->m : Matrix4x4::Identity();
}
Texture* Shader::GetGlobalTexture(std::string_view name) {
    const PropertyValue* v = GetGlobal(name, PropertyValue::Kind::Texture);
    return v ? v->tex.Get() : nullptr;
}
// Applies to every shader that declares the keyword, through KeywordMask. The set ignores repeats,
// so one DisableKeyword undoes any number of enables; a material that enables the keyword itself
// still keeps it on.
void Shader::EnableKeyword(std::string_view keyword) {
    Globals().keywords.insert(std::string(keyword));
}
void Shader::DisableKeyword(std::string_view keyword) {
    Globals().keywords.erase(std::string(keyword));
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return Globals().keywords.count(std::string(keyword)) > 0;
}
// Clears values and keywords but not the property ids, so ids held by programs and materials stay
// valid.
void Shader::ResetGlobalsForTests() {
    Globals().values.clear();
    Globals().keywords.clear();
}

}  // namespace engine
