/*
 * Prepares the engine and the GL device before a test body runs, and offers helpers to make a
 * material, read a render texture back and compare colours. The base fixture is set up first, then
 * the screen size, the device and the shader state. State that outlives a test, such as shader
 * globals and the active render texture, is reset each time.
 */
#pragma once
// A fresh scene plus a headless GL device (EGL surfaceless on Mesa) for every test.
// A machine without EGL fails these tests loudly instead of skipping them.

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "EngineFixture.h"

namespace render_tests {

inline std::string TestShaderDir() {
    // Built from the path the compiler was given for this header, so the shaders are read from the
    // source tree: a/support/X.h gives a/support/shaders.
    std::string file = __FILE__;
    return file.substr(0, file.rfind('/')) + "/shaders";
}

class RenderTest : public testing_support::EngineTest {
protected:
    static constexpr int kScreen = 64;
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetScreenSize(kScreen, kScreen);
        // A failed ASSERT in SetUp makes the test fail and its body is not run, so no test draws
        // without a device.
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kScreen, kScreen))
            << "EGL surfaceless (Mesa) must be available for the renderer tests";
        // SetUp runs for every test but the search path lasts for the process, so it is added
        // once.
        static bool pathAdded = false;
        if (!pathAdded) {
            engine::Shader::AddSearchPath(TestShaderDir());
            pathAdded = true;
        }
        engine::Shader::ResetGlobalsForTests();
        engine::RenderTexture::SetActive(nullptr);
    }

    // Every pixel of a render texture, bottom row first.
    static std::vector<engine::Color32> ReadBack(engine::RenderTexture* rt) {
        // ReadPixels takes its pixels from the active render texture. The caller's target is
        // remembered here and put back after the copy.
        engine::RenderTexture* previous = engine::RenderTexture::active();
        engine::Texture2D* tex = engine::Texture2D::Create(rt->width(), rt->height(),
                                                           engine::TextureFormat::RGBA32, false);
        engine::RenderTexture::SetActive(rt);
        tex->ReadPixels(
            engine::Rect(0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())),
            0, 0);
        engine::RenderTexture::SetActive(previous);
        std::vector<engine::Color32> px = tex->GetPixels32();
        engine::DestroyImmediate(tex);
        return px;
    }

    static engine::Material* MaterialOf(const char* shader) {
        engine::Shader* s = engine::Shader::Find(shader);
        // ASSERT cannot be used in a function that returns a value, so a missing shader is
        // recorded as a failure and the caller gets null.
        EXPECT_NE(s, nullptr) << shader;
        return s ? engine::Material::Create(s) : nullptr;
    }
};

// Near-equality of 8-bit colours (GPU rounding may differ by one).
inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected,
                                       int tol = 1) {
    // Subtracts the smaller from the larger, so the difference is never negative. With tol 1, 127
    // against 128 passes and 126 against 128 fails.
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tol && d(actual.g, expected.g) <= tol &&
        d(actual.b, expected.b) <= tol && d(actual.a, expected.a) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") want (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
}

}  // namespace render_tests
